/*
 * Turns normalised time into eased progress, and converts between curves and their names. Evaluate
 * answers times at or beyond either end itself and leaves the rest to Curve, which holds one
 * formula per curve and calls the bounce and elastic helpers. Name lookup folds both the caller's
 * text and the table's entries the same way, so spelling variants compare equal. Nothing here
 * keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kHalfPi = Mathf::PI / 2;
constexpr float kTwoPi = Mathf::PI * 2;

// Four parabolas of equal steepness, each moved to its own centre and raised so that neighbours
// meet at 1. At t = 1/2.75 the first gives 7.5625 / 2.75² = 1 and the second gives 0.25 + 0.75 =
// 1. Changing one constant alone opens a jump at a joint.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    // Mirrors OutBounce in both time and value: at 0.25 it is 1 - OutBounce(0.75), about 0.027.
    return 1 - OutBounce(1 - t);
}

// Amplitudes below 1 cannot reach the curve's peaks, so they fall back to 1 (Penner's rule).
void ElasticShape(float& amplitude, float& period, float& shift) {
    // Also keeps a zero period out of the callers' division by p.
    if (period == 0) period = 0.3f;
    if (amplitude < 1) {
        amplitude = 1;
        // A quarter period is what the other branch gives at amplitude 1, since asin(1) is a
        // quarter turn.
        shift = period / 4;
    } else {
        // Makes amplitude times the sine equal -1 at time 0, so OutElastic starts from 0. The asin
        // argument stays within range because amplitude is at least 1 here.
        shift = period / kTwoPi * std::asin(1 / amplitude);
    }
}

// `s` is the overshoot for Back and the amplitude for Elastic; the other curves ignore it. The
// Circ formulas need t within 0..1, or the square root gets a negative argument.
float Curve(Ease ease, float t, float s, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // Doubled time puts the first half in 0..1 and the second in 1..2. At 0.75, t becomes
            // 1.5, then 0.5, and the result is 0.875.
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            // Leaves t in -1..0, so the cube climbs to 0: at 0.75, 0.5 * (-0.125 + 2) = 0.9375.
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            // An even power loses the sign of t, hence the negation that the cubic and quintic
            // forms do not need.
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // Close to time 0 this is still about 0.001 (2^-10); the exact 0 comes from Evaluate.
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            float a = s, p = period, shift = 0;
            ElasticShape(a, p, shift);
            t -= 1;
            return -(a * std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float a = s, p = period, shift = 0;
            ElasticShape(a, p, shift);
            return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            // The default period is 0.45 here, filled in before ElasticShape can apply its own
            // 0.3.
            float a = s, p = period == 0 ? 0.3f * 1.5f : period, shift = 0;
            ElasticShape(a, p, shift);
            // Maps time to -1..1; both halves give 0.5 where they meet at 0.
            t = t * 2 - 1;
            if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / p));
            return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) * 0.5f + 1;
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 with the default overshoot: that
            // is the pull back.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack:
            // Each half is drawn at half height, so the overshoot is enlarged; with the default it
            // still dips about 10% below 0.
            s *= 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2) * 0.5f;
            return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value that is none of the enumerators; it then behaves as linear.
    return t;
}

// Both lookups depend on this table: a curve without an entry cannot be parsed and is named
// "Unset". The size is written out, so a new entry needs it raised.
constexpr std::array<std::pair<Ease, std::string_view>, 32> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

// Lower case without separators, so "Out-Back", "out_back" and "OutBack" meet.
std::string Fold(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '_' || c == ' ' || c == '.') continue;
        // The unsigned cast matters: std::tolower is undefined for negative values other than EOF.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // "easeOutBack" becomes "outback", while a bare "ease" is kept and matches no curve.
    if (out.size() > 4 && out.compare(0, 4, "ease") == 0) out.erase(0, 4);
    return out;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Exact ends, whatever rounding the formulas carry: a tween must land on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Not clamped: Back and Elastic curves may leave 0..1 on the way.
    return Curve(ease, t, overshootOrAmplitude, period);
}

// Leaves `out` untouched on failure, which ParseEase relies on for its Unset result.
bool TryParseEase(std::string_view text, Ease& out) {
    std::string folded = Fold(text);
    // Text made only of separators, such as "--", also ends here.
    if (folded.empty()) return false;
    for (const auto& [ease, name] : kNames) {
        if (Fold(name) == folded) {
            out = ease;
            return true;
        }
    }
    return false;
}

Ease ParseEase(std::string_view text) {
    Ease ease = Ease::Unset;
    if (!TryParseEase(text, ease)) Log::Warningf("unknown ease \"", text, "\", using the default");
    return ease;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : kNames)
        if (e == ease) return name;
    return "Unset";
}

}  // namespace engine
