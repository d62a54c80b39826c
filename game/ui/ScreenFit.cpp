/*
 * Computes the camera half-height and the canvas match from the window's pixel size, and converts
 * points between the two spaces. CameraScript takes its own half-height once on waking and refits
 * it every frame, while CanvasScale hands its canvas a rule function instead of a value. The point
 * conversions are static and work from the same two rules, so they need no live camera object. The
 * banner strip stands apart: one shared callback, asked anew on each height query.
 */
#include "game/ui/ScreenFit.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace emblemix {

// ---------------------------------------------------------------- camera


float CameraScript::FitHalfHeight(float halfHeight, float aspect, float devWidth) {
    // Written as a negation so that a NaN aspect is turned away along with zero and negative ones,
    // before the division below.
    if (!(aspect > 0)) return halfHeight;
    // The visible width is 2 * halfHeight * aspect. At 9.6 and aspect 0.5 that is 9.6, short of
    // 10.8, so the half-height becomes 10.8 / (0.5 * 2) = 10.8.
    if (devWidth > 2 * halfHeight * aspect) return devWidth / (aspect * 2);
    return halfHeight;
}

float CameraScript::FittedHalfHeight() const {
    if (Screen::width() <= 0 || Screen::height() <= 0) return ownHalfHeight_;
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return FitHalfHeight(ownHalfHeight_, aspect, devWidth);
}

namespace {
// The current screen's canvas size and design units per camera unit.
std::pair<Vector2, float> CanvasAndUnit() {
    int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return {{1080, 1920}, 100};
    Vector2 screen{static_cast<float>(w), static_cast<float>(h)};
    float scale = Canvas::ScaleFactorFor(screen, {1080, 1920}, CanvasScale::MatchFor(w, h));
    Vector2 canvas = screen / scale;
    float half = CameraScript::FitHalfHeight(9.6f, screen.x / screen.y);
    // A 1080 x 2160 window gives scale 1, a canvas 2160 high and a half-height of 10.8, so 2160 /
    // 21.6 = 100 units.
    return {canvas, canvas.y / (2 * half)};
}
}  // namespace

Vector2 CameraScript::DesignPoint(Vector2 camera) {
    auto [canvas, unit] = CanvasAndUnit();
    return canvas / 2 + camera * unit;
}

Vector2 CameraScript::CameraPoint(Vector2 design) {
    auto [canvas, unit] = CanvasAndUnit();
    return (design - canvas / 2) / unit;
}

void CameraScript::Awake() {
    ClaimSingleton(instance, this, SingletonRule::NewestWins);
    // Must come before the fit, which reads it. Later changes to devHeight have no effect, whereas
    // devWidth is read on every fit.
    ownHalfHeight_ = devHeight / 2;
    orthographicSize = FittedHalfHeight();
}

void CameraScript::Update() {
    orthographicSize = FittedHalfHeight();
}

void CameraScript::OnDestroy() {
    ReleaseSingleton(instance, this);
}

// ---------------------------------------------------------------- canvas

float CanvasScale::Match(float aspect) {
    return aspect > 0.5625f ? (aspect - 0.5625f) / 0.010416687f : 0.0f;
}

float CanvasScale::MatchFor(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // The clamp leaves a narrow blend: aspects from 0.5625 to about 0.573 give a match between 0
    // and 1, and wider ones give 1.
    return Mathf::Clamp01(Match(static_cast<float>(width) / static_cast<float>(height)));
}

void CanvasScale::Awake() {
    if (!canvasScaler) canvasScaler = GetComponent<Canvas>();
    if (!canvasScaler) {
        Log::Warning("CanvasScale: no canvas to fit");
        return;
    }
    canvasScaler->SetMatchRule(MatchFor);
}

bool WideWindow(int width, int height) {
    // Cross-multiplied in integers, so exactly 4:3 is not wide: 1024 x 768 compares 3072 with
    // 3072.
    return width > 0 && height > 0 && 3 * width > 4 * height;
}

// ---------------------------------------------------------------- banner strip

namespace bannerstrip {
namespace {
std::function<int()>& Source() {
    static constexpr engine::RunValue<std::function<int()>> source{};
    return source.value();
}
}  // namespace

void SetSource(std::function<int()> heightPixels) {
    Source() = std::move(heightPixels);
}

int HeightPixels() {
    // With no callback set the height is 0, as calling an empty std::function would throw;
    // negative answers also become 0.
    return Source() ? std::max(0, Source()()) : 0;
}
}  // namespace bannerstrip

}  // namespace emblemix
