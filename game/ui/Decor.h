#pragma once
// Small components that decorate widgets: a button's normal and greyed looks, a slowly
// pulsing light, and the two spinners.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Outline;
class Sprite;
}  // namespace engine

namespace emblemix {

// Switches a button between its normal and greyed look.
class ButtonColor : public engine::Behaviour {
public:
    std::vector<engine::Image*> btnImg;
    // One sprite per image.
    std::vector<std::shared_ptr<engine::Sprite>> normalbtn, greybtn;
    // The two outlines of the button's text (either may be missing).
    engine::Outline* btnText[2] = {nullptr, nullptr};
    engine::Color normal{0, 0, 0, 0.25f};
    engine::Color grey{0, 0, 0, 0.55f};
    // An optional grey cover; when there is one it is the whole greyed look.
    engine::GameObject* mask = nullptr;

    void SetGrey();
    void SetNormal();

private:
    void Look(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, engine::Color outline);
};

// A light image that pulses slowly: opaque white fading to 0.55 and back, without end.
class SunLightFade : public engine::Behaviour {
public:
    static constexpr float kLow = 0.55f;
    static constexpr float kSeconds = 3.0f;
    void Start() override;
};

// A spinner turning smoothly (180 degrees a second, clockwise).
class loading : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 180.0f;
    void Update() override;
};

// A spinner turning in 45-degree steps, one every 0.15 s.
class ProgressImg : public engine::Behaviour {
public:
    float rz = 0;  // the angle, 0 to 315
    float dt = 0;  // time since the last step
    static constexpr float kStep = 45.0f;
    static constexpr float kStepSeconds = 0.15f;

    // The loading scene reports its progress here; the spinner does not show it.
    void UpdateProgress(float progress);
    // One frame of `seconds`: steps when 0.15 s have gathered.
    void Advance(float seconds);
    void Update() override;
};

}  // namespace emblemix
