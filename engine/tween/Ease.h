#pragma once
// The standard Penner easing curves. Evaluate maps normalised time 0..1 to progress;
// every curve gives exactly 0 at t=0 and exactly 1 at t=1.
#include <string_view>

namespace engine {

enum class Ease {
    Unset,  // the default of the tween it is set on (OutQuad for tweeners, Linear for sequences)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshootOrAmplitude` is the overshoot of the Back curves and the amplitude of the
// Elastic ones; `period` (Elastic only) defaults to 0.3 when 0. Unset evaluates as OutQuad.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

// Accepts "OutBack", "outback", "out-back", "out_back", "easeOutBack". False for anything else.
bool TryParseEase(std::string_view text, Ease& out);
// Like TryParseEase; logs a warning and returns Unset for unknown names.
Ease ParseEase(std::string_view text);
// "OutBack" for Ease::OutBack.
std::string_view EaseName(Ease ease);

}  // namespace engine
