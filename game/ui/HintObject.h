#pragma once
// A short message that shows and fades away by itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace emblemix {

class HintObject : public engine::Behaviour {
public:
    engine::Text* hintText = nullptr;
    engine::CanvasGroup* groupCanvas = nullptr;
    engine::TweenPtr tween;

    static constexpr float kFade = 0.5f;

    void SetText(const std::string& text);
    // Shows at full opacity and fades out over 0.5 s after `delay`; when already showing,
    // the fade starts over.
    void Show(float delay);
    void ShowAgain();

private:
    void StartFade(float delay);
    float delay_ = 0;
};

}  // namespace emblemix
