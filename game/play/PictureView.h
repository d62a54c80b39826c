#pragma once
// The level picture's enlarged view: a tap on the picture (PictrueClick) shows it big over
// the screen (PicSize lays the view out for the screen's shape); a tap anywhere, OK being
// the whole view, or the back key closes it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace emblemix {

// On a picture: a press does nothing; on release the enlarged view takes this picture and
// shows.
class PictrueClick : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::GameObject* shower = nullptr;  // the enlarged view (its PicSize)

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

// The enlarged view's frame: sizes and places its parts for the screen's shape when it
// becomes active. Widths and the text places follow the frame of the design; the heights
// hold a square picture, which is what this game's pictures are.
class PicSize : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::RectTransform* whiteback = nullptr;
    engine::RectTransform* framework = nullptr;
    engine::RectTransform* pics = nullptr;
    engine::RectTransform* lefttext = nullptr;
    engine::RectTransform* righttext = nullptr;
    float ratio = 0;
    // The enlarged picture, and the level it belongs to (the left text says which).
    engine::Image* picture = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* mask = nullptr;

    void OnEnable() override;
    void OnDestroy() override;
    // A tap on the view closes it.
    void OnPointerClick(engine::PointerEventData& data) override;
    // Shows `sprite` enlarged (the view opens over the screen).
    void Show(const std::shared_ptr<engine::Sprite>& sprite);
    void Close();
    bool isOpen() const;
    // Lays the parts out for a screen of height / width `r` (what OnEnable does).
    void Apply(float r);
};

}  // namespace emblemix
