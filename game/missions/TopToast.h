#pragma once
// The toast that drops from the top of the screen when a mission is complete. Its template is
// "toast" for theme 0 and "toast2" for the other theme. It leaves when its life has passed,
// when a touch moves upward by more than 10 units in a frame, or when Y is pressed.
#include "engine/core/RunState.h"
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace emblemix {

class Mission;

class TopToast : public engine::Behaviour {
public:
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kSwipe = 10;

    engine::CanvasGroup* bg = nullptr;
    engine::Image* badge = nullptr;
    engine::Text* text = nullptr;

    // Game time until which the toasts already asked for are on screen: a new one waits for
    // them, so the toasts of two triggers of one solve do not cover each other.
    static constexpr engine::RunValue<float> busyUntil{0};

    // Makes a toast for `mission` under the scene's main canvas after `delay` seconds (later
    // when earlier toasts are still showing).
    static void Show(const Mission& mission, float life, float delay);
    // The template by theme id: "toast" for 0, "toast2" otherwise.
    static const char* TemplateFor(int themeId);

    // Sets the text and the tier badge, slides in and starts the life.
    void Push(const std::string& text, int level, float life);
    // Fades out in `dt`, then destroys the toast and runs `callback`.
    void FadeOut(std::function<void()> callback, float dt);

    void Update() override;

private:
    float life_ = 0;
    float age_ = 0;
    bool leaving_ = false;
    float lastY_ = 0;
    bool touching_ = false;
};

}  // namespace emblemix
