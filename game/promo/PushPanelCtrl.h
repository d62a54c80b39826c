#pragma once
// The strip of promotion tiles, the last child of a screen's canvas, and the single
// promotion button a screen may place by itself.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace emblemix::PushUtil {

class PushPanelCtrl : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "PushPanel";

    // Makes the hidden strip on `canvas`, as its last child.
    static PushPanelCtrl* Create(engine::Transform* canvas);

    engine::Transform* canvas = nullptr;
    engine::GridLayoutGroup* grid = nullptr;  // on the child "ContentList"

    engine::Transform* content() const;
    int TileCount() const;
    // Shows the strip (placed below the level complete panel when a level controller exists)
    // and re-lays its grid when the number of tiles changed.
    void Show();
    bool shown() const { return shown_; }
    // Whether the strip is on screen now: shown, and on the level screen only while the level
    // complete panel is up (anywhere else there it would cover the keyboard).
    bool OnScreen() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Place();
    void Relayout(int tiles);
    void SetBannerHidden(bool hidden);

    bool shown_ = false;
    int laidOutFor_ = -1;
    bool bannerHidden_ = false;
};

// A promotion button placed on a screen by itself: opens the store page of its package.
class Push : public engine::Behaviour {
public:
    std::string packageName;
    void OnClick();
};

}  // namespace emblemix::PushUtil
