#pragma once
// The two rules that fit the design (1080 x 1920 units, 10.8 x 19.2 camera units) to the
// device's screen: the camera always shows the design width, and the canvas fits the width
// on screens as tall as 9:16 or taller and the height on wider ones. Both follow every resize.
#include "engine/core/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>

namespace engine {
class Canvas;
}

namespace emblemix {

// Keeps the design width visible on the camera. The camera's half-height is what the
// world-space pictures (the flying coins, for one) are measured against.
class CameraScript : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<CameraScript> instance{};

    float devWidth = 10.8f;
    float devHeight = 19.2f;
    // The camera's orthographic half-height in camera units (fitted).
    float orthographicSize = 9.6f;

    // The half-height that keeps `devWidth` units visible on a screen of `aspect` (width /
    // height) for a camera of half-height `halfHeight`: widened when the screen is too narrow
    // to show that width, else the camera's own.
    static float FitHalfHeight(float halfHeight, float aspect, float devWidth = 10.8f);

    // The fitted half-height for the current screen.
    float FittedHalfHeight() const;

    // Where a camera point (camera units from the screen's centre) lies on the current
    // screen's canvas (design units from its lower-left corner), and back: the camera looks
    // at the canvas's centre, and one camera unit is the canvas height over the fitted camera
    // height (100 design units whenever the canvas follows CanvasScale).
    static engine::Vector2 DesignPoint(engine::Vector2 camera);
    static engine::Vector2 CameraPoint(engine::Vector2 design);

    void Awake() override;
    // A resized window fits again.
    void Update() override;
    void OnDestroy() override;

private:
    float ownHalfHeight_ = 9.6f;
};

// Chooses between fitting width and height for its canvas.
class CanvasScale : public engine::Behaviour {
public:
    engine::Canvas* canvasScaler = nullptr;

    // The width-or-height match for a screen of `aspect` (width / height): 0 up to 9:16,
    // then growing 1 per 0.0104 of aspect (18 for a 3:4 tablet); 0 fits the width, 1 or more
    // fits the height. Not clamped: the canvas takes anything from 1 up as "fit the height".
    static float Match(float aspect);
    // The same for a screen of width x height pixels, clamped to the canvas's 0..1.
    static float MatchFor(int width, int height);

    // Gives the canvas the rule, so it is chosen again at every resize.
    void Awake() override;
};

// A window wider than 4:3, where the screens that have a wide layout use it.
bool WideWindow(int width, int height);

// The height in pixels of the banner strip shown along the bottom of the window (0 when none
// shows). The ad controller tells it where to ask; screens that must stay clear of the strip
// (the pop-up panels) read it.
namespace bannerstrip {
void SetSource(std::function<int()> heightPixels);
int HeightPixels();
}  // namespace bannerstrip

}  // namespace emblemix
