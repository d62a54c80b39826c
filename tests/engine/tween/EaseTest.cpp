/*
 * Checks easing curves as plain functions of progress t from 0 to 1, and the conversion between
 * curves and their text names. The curve tests call Evaluate directly, without a tween or clock,
 * comparing it with a table of known values and with rules that hold for whole groups of curves.
 * The parse tests push spellings through TryParseEase and ParseEase and check that EaseName gives
 * text that can be parsed back. Apart from the log used in the unknown-name test, nothing is
 * shared between tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Both the end-point test and the name round trip loop over this list. A curve added to the enum
// is covered by them only once it is listed here too.
constexpr Ease kAllCurves[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

struct Point {
    Ease ease;
    float t;
    // Take care when deriving a value from its mirror curve. It works for Back, where 1 -
    // 1.0876975 = -0.0876975, but not for Elastic: 1 - OutElastic(0.5) is 0.0216337, while
    // InElastic(0.5) is -0.0528837, because the phase shift does not mirror.
    float expected;
};

// Worked out by hand from the Penner formulas (overshoot / amplitude 1.70158, period 0.3).
constexpr Point kKnownValues[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::OutElastic, 0.25f, 0.7008444f},
    {Ease::OutElastic, 0.5f, 0.9783663f},
    {Ease::OutElastic, 0.75f, 1.0055243f},
    {Ease::InElastic, 0.25f, -0.0055243f},
    {Ease::InElastic, 0.5f, -0.0528837f},
    {Ease::InElastic, 0.75f, -0.1223789f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::OutBounce, 0.25f, 0.4726563f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.75f, 0.9726563f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

TEST(EaseCurves, MatchKnownValues) {
    for (const auto& p : kKnownValues) {
        SCOPED_TRACE(std::string(EaseName(p.ease)) + " at " + std::to_string(p.t));
        // The expected values carry about seven decimals and the curves compute in float, so the
        // tolerance covers rounding only.
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 2e-6f);
    }
}

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAllCurves) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // Exact equality is intended, because a finished tween has to land on its target. A raw
        // formula may miss it: 2^(10(t-1)) for InExpo gives 1/1024 at t = 0, not 0.
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // Just inside the ends the curves stay close to them (no jump to the end value);
        // the Circ curves are steepest there.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
        // For InCirc at t = 0.9999 the value is 1 - sqrt(1 - t^2), about 1 - 0.0141, which is why
        // the tolerance is as wide as 0.02.
        EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1.0f, 0.02f);
    }
}

// The two halves of these curves meet at (0.5, 0.5), so a wrong scale or offset in either half
// shows up as a jump here.
TEST(EaseCurves, InOutCurvesPassThroughTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-6f);
    }
}

TEST(EaseCurves, UnsetMeansTheDefaultOutQuad) {
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, t), Evaluate(Ease::OutQuad, t));
}

TEST(EaseCurves, OvershootShapesTheBackCurves) {
    // With no overshoot OutBack is (t-1)^3 + 1, i.e. OutCubic; a bigger one goes further past 1.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0), Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
    // With u = t - 1 = -0.3, OutBack is u^2 * ((s + 1) * u + s) + 1. That gives about 1.162 for s
    // = 3 and 1.080 for the default 1.70158.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3), Evaluate(Ease::OutBack, 0.7f));
}

TEST(EaseCurves, ElasticAmplitudeBelowOneFallsBackToOne) {
    // Penner's rule: amplitude < 1 becomes 1 with a quarter-period shift.
    // 2^-2.5 * sin((0.25 - 0.075) * 2pi / 0.3) + 1
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 0.5f), 0.9116117f, 2e-6f);
    // At amplitude 1 the computed shift is asin(1) / 2pi of a period, which is already a quarter,
    // so 0.5 and 1.0 have to give the same curve.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 0.5f), Evaluate(Ease::OutElastic, 0.25f, 1.0f), 1e-6f);
}

TEST(EaseParse, AcceptsTheSpellingsGameTextsUse) {
    struct Case {
        const char* text;
        Ease expected;
    };
    // Letter case, '-' and '_' separators and a leading "ease" make no difference to the result.
    const Case cases[] = {
        {"OutBack", Ease::OutBack},      {"outback", Ease::OutBack},           {"out-back", Ease::OutBack},
        {"OUT_BACK", Ease::OutBack},     {"easeOutBack", Ease::OutBack},       {"in-quad", Ease::InQuad},
        {"InQuad", Ease::InQuad},        {"in-out-sine", Ease::InOutSine},     {"Linear", Ease::Linear},
        {"out-bounce", Ease::OutBounce}, {"InOutElastic", Ease::InOutElastic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from Unset, which no case expects, proves that a successful parse writes the
        // result.
        Ease e = Ease::Unset;
        EXPECT_TRUE(TryParseEase(c.text, e));
        EXPECT_EQ(e, c.expected);
        EXPECT_EQ(ParseEase(c.text), c.expected);
    }
}

TEST(EaseParse, EveryNameRoundTrips) {
    for (Ease e : kAllCurves) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // This also fails if two curves share a name, since the text could then lead back to only
        // one of them.
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
}

TEST(EaseParse, UnknownNamesWarnAndGiveTheDefault) {
    LogCapture log;
    Log::SetQuiet(true);
    // "out-" is a direction without a curve, "ease" is the optional prefix alone, and "outbackk"
    // shows that a valid name followed by extra letters is not accepted.
    for (const char* text : {"wobble", "", "out-", "ease", "outbackk"}) {
        SCOPED_TRACE(text);
        Ease e = Ease::Linear;
        EXPECT_FALSE(TryParseEase(text, e));
        // Unset is a usable result: Evaluate treats it as OutQuad, so a misspelt name still gives
        // a working tween.
        EXPECT_EQ(ParseEase(text), Ease::Unset);
    }
    // The quiet flag is global, so it has to be put back for later tests. Failed EXPECT checks do
    // not leave the function, so this line is still reached. Messages logged while quiet do arrive
    // in the capture.
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("unknown ease \"wobble\""));
}
