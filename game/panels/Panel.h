#pragma once
// A pop-up panel's own motion: it grows from nothing and shrinks away, and rests where the
// window and the banner strip leave it room. The panel manager (PanelManager.h) decides when.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace emblemix {

using PanelAction = std::function<void()>;

// On each pop-up's root object.
class Panel : public engine::Behaviour {
public:
    // The back key may close this panel.
    bool easytoClose = true;
    engine::TweenPtr largenTween;
    engine::TweenPtr minifyTween;
    // Destroy the object when its close ends instead of only hiding it.
    bool destroyAfterClose = false;

    // Grows from scale 0 to 1 (out-back) after `delay`; a second open while one runs is
    // ignored, callback included. dt 0 shows it at full size at once.
    void Open(float dt, PanelAction action = {}, float delay = 0);
    // Shrinks to 0 (in-back), then hides (or destroys) it and runs `action`.
    void Close(float dt, PanelAction action = {});

    bool IsOpening() const;
    bool IsClosing() const;

    void OnDestroy() override;
    // A resized window or a banner that comes or goes places an open panel again.
    void Update() override;

    // Where a panel rests: a card of `size` built at `home` (design units from the centre of
    // a parent of `room`) stays there whole while it clears the window's edges and the banner
    // strip (`bannerUnits` high along the bottom); otherwise it sits centred in the room
    // above the strip, shrunk only as far as it must to fit in it.
    struct Fit {
        float scale = 1;
        engine::Vector2 at{};
    };
    static Fit FitFor(engine::Vector2 home, engine::Vector2 size, engine::Vector2 room, float bannerUnits);

private:
    // Places the panel for the current window and banner; returns the scale it rests at.
    float Place();

    engine::Vector2 home_{};
    bool hasHome_ = false;
    float restScale_ = 1;
    int placedVersion_ = -1;
    int placedBanner_ = -1;
};

// A tween that exists and still runs.
inline bool TweenPlaying(const engine::TweenPtr& t) {
    return t && t->IsPlaying();
}
// Kills a tween, if any, and lets go of it.
inline void KillTween(engine::TweenPtr& t) {
    if (t) t->Kill();
    t.reset();
}

}  // namespace emblemix
