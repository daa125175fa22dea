/*
 * Checks the numeric side of easing: EaseEval against independently written formulas, the ToString
 * and ParseEase name mapping, and TweenCurve evaluation. Reference() pairs each named Ease with a
 * double-precision lambda, and the first test walks that table and compares the two at five sample
 * times. OutBounce and Tri are shared by several rows of the table, so an error in either would
 * show up in more than one curve. The remaining tests cover what the table does not: the optional
 * third argument of EaseEval, values outside 0 to 1, the enum numbering, and curves built from
 * keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCurve.h"

namespace {
// The textbook formulas, written out again in double precision and in their usual published
// shape (the engine writes several differently), so a slip in either shows up.
constexpr double kPi = 3.14159265358979323846;
// c3 = c1 + 1 is what lets InBack end at 1: at x = 1 it gives c3 - c1 = 1. c4 and c5 are angles
// per unit of the scaled time in the elastic sines: a third of a turn, and a turn over 4.5.
constexpr double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1.0, c4 = 2.0 * kPi / 3.0, c5 = 2.0 * kPi / 4.5;

// Four parabolas with the same steepness, joined where they touch 1. At x = 1 / 2.75 the first
// gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1, so there is no jump. Change an
// offset and its added constant together or the pieces come apart.
double OutBounce(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1.0 / d1) return n1 * x * x;
    if (x < 2.0 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

double Tri(double x, int n) {  // the flash wave with n strokes
    // At x = 1 the clamp keeps k on the last stroke: with n = 3, floor gives 3, k becomes 2 and f
    // becomes 1, so the wave ends at its peak.
    int k = std::min(static_cast<int>(std::floor(x * n)), n - 1);
    double f = x * n - k;
    // Even strokes rise and odd ones fall. Tri(0.5, 3) has k = 1 and f = 0.5, halfway down the
    // second stroke.
    return k % 2 == 0 ? f : 1.0 - f;
}

struct Curve {
    Ease ease;
    std::function<double(double)> f;
};

const std::vector<Curve>& Reference() {
    using std::pow, std::sin, std::cos, std::sqrt;
    // Built once, on the first call, and handed out by reference, so the loop in the test does not
    // rebuild the lambdas.
    static const std::vector<Curve> curves = {
        {Ease::Linear, [](double x) { return x; }},
        {Ease::InSine, [](double x) { return 1 - cos(x * kPi / 2); }},
        {Ease::OutSine, [](double x) { return sin(x * kPi / 2); }},
        {Ease::InOutSine, [](double x) { return -(cos(kPi * x) - 1) / 2; }},
        {Ease::InQuad, [](double x) { return x * x; }},
        {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - pow(-2 * x + 2, 2) / 2; }},
        {Ease::InCubic, [](double x) { return x * x * x; }},
        {Ease::OutCubic, [](double x) { return 1 - pow(1 - x, 3); }},
        {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - pow(-2 * x + 2, 3) / 2; }},
        {Ease::InQuart, [](double x) { return pow(x, 4); }},
        {Ease::OutQuart, [](double x) { return 1 - pow(1 - x, 4); }},
        {Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * pow(x, 4) : 1 - pow(-2 * x + 2, 4) / 2; }},
        {Ease::InQuint, [](double x) { return pow(x, 5); }},
        {Ease::OutQuint, [](double x) { return 1 - pow(1 - x, 5); }},
        {Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * pow(x, 5) : 1 - pow(-2 * x + 2, 5) / 2; }},
        {Ease::InExpo, [](double x) { return x == 0 ? 0 : pow(2, 10 * x - 10); }},
        {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - pow(2, -10 * x); }},
        {Ease::InOutExpo,
         [](double x) {
             // The ends are special cases because the power never reaches them: at x = 0 it would
             // give 2^-10 / 2, about 0.0005, well outside the test's tolerance.
             return x == 0    ? 0
                    : x == 1  ? 1
                    : x < 0.5 ? pow(2, 20 * x - 10) / 2
                              : (2 - pow(2, -20 * x + 10)) / 2;
         }},
        {Ease::InCirc, [](double x) { return 1 - sqrt(1 - pow(x, 2)); }},
        {Ease::OutCirc, [](double x) { return sqrt(1 - pow(x - 1, 2)); }},
        {Ease::InOutCirc,
         [](double x) {
             return x < 0.5 ? (1 - sqrt(1 - pow(2 * x, 2))) / 2 : (sqrt(1 - pow(-2 * x + 2, 2)) + 1) / 2;
         }},
        {Ease::InElastic,
         [](double x) {
             // Without the x == 0 case the result would be about -0.0005, since 2^-10 is
             // multiplied by a sine of 0.5 there.
             return x == 0 ? 0 : x == 1 ? 1 : -pow(2, 10 * x - 10) * sin((x * 10 - 10.75) * c4);
         }},
        {Ease::OutElastic,
         [](double x) { return x == 0   ? 0
                               : x == 1 ? 1
                                        : pow(2, -10 * x) * sin((x * 10 - 0.75) * c4) + 1; }},
        {Ease::InOutElastic,
         [](double x) {
             // The halves meet at 0.5: at x = 0.5 the sine's argument is -1.125 * c5, a quarter
             // turn back, so the second half gives -1 / 2 + 1.
             return x == 0    ? 0
                    : x == 1  ? 1
                    : x < 0.5 ? -(pow(2, 20 * x - 10) * sin((20 * x - 11.125) * c5)) / 2
                              : (pow(2, -20 * x + 10) * sin((20 * x - 11.125) * c5)) / 2 + 1;
         }},
        {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
        {Ease::OutBack, [](double x) { return 1 + c3 * pow(x - 1, 3) + c1 * pow(x - 1, 2); }},
        {Ease::InOutBack,
         [](double x) {
             // At x = 0.5 the second half gives (1 * (-(c2 + 1) + c2) + 2) / 2 = 0.5, the same
             // value the first half approaches.
             return x < 0.5 ? (pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InBounce, [](double x) { return 1 - OutBounce(1 - x); }},
        {Ease::OutBounce, [](double x) { return OutBounce(x); }},
        {Ease::InOutBounce,
         [](double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }},
        {Ease::Flash, [](double x) { return Tri(x, 3); }},
        {Ease::InFlash, [](double x) { return Tri(x, 3) * x; }},
        {Ease::OutFlash, [](double x) { return 1 - (1 - Tri(x, 3)) * (1 - x); }},
        {Ease::InOutFlash,
         [](double x) { return x < 0.5 ? Tri(x, 3) * 2 * x : 1 - (1 - Tri(x, 3)) * (2 - 2 * x); }},
    };
    return curves;
}
}  // namespace

TEST(EaseTest, EveryNamedCurveMatchesItsFormulaAtSamplePoints) {
    // A fatal check, because a curve missing from the table would otherwise go untested without a
    // failure. Custom has no row, as it has no fixed formula.
    ASSERT_EQ(Reference().size(), 35u) << "one row per named curve";
    for (const Curve& c : Reference()) {
        // These times are exact in binary, so the cast to float below changes nothing and the
        // tolerance covers only the evaluation itself.
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            EXPECT_NEAR(EaseEval(c.ease, static_cast<float>(t)), c.f(t), 2e-5)
                << ToString(c.ease) << " at t = " << t;
        }
        // The ends get a tighter bound than the samples, since a tween that finishes must land on
        // its end value.
        EXPECT_NEAR(EaseEval(c.ease, 0.f), 0.0, 1e-6) << ToString(c.ease) << " starts at 0";
        EXPECT_NEAR(EaseEval(c.ease, 1.f), 1.0, 1e-6) << ToString(c.ease) << " ends at 1";
    }
}

TEST(EaseTest, BackAndElasticLeaveTheUnitRange) {
    float peak = 0.f, dip = 0.f;
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, EaseEval(Ease::OutBack, i / 100.f));
        dip = std::min(dip, EaseEval(Ease::InBack, i / 100.f));
    }
    // OutBack peaks where x - 1 = -2 * c1 / (3 * c3), about -0.42, so near x = 0.58, with a value
    // of 1.1. InBack is its mirror image and dips to -0.1 near x = 0.42.
    EXPECT_NEAR(peak, 1.1, 0.01) << "overshoot 1.70158 peaks about 10 % past the end";
    EXPECT_NEAR(dip, -0.1, 0.01);
    // By the reference formula this is 2^-1 * sin(0.25 * c4) + 1 = 0.5 * 0.5 + 1 = 1.25.
    EXPECT_GT(EaseEval(Ease::OutElastic, 0.1f), 1.f);
    EXPECT_GT(EaseEval(Ease::OutBack, 0.7f, 3.f), EaseEval(Ease::OutBack, 0.7f)) << "a bigger overshoot";
}

TEST(EaseTest, FlashStrokeCountIsOddAndEndsAtOne) {
    EXPECT_NEAR(EaseEval(Ease::Flash, 0.2f, 5.f), 1.0, 1e-5) << "five strokes: the first peak at 1/5";
    EXPECT_NEAR(EaseEval(Ease::Flash, 0.4f, 5.f), 0.0, 1e-5);
    // Four strokes taken literally would finish on a falling one, at 0, and leave the target at
    // its start value.
    EXPECT_NEAR(EaseEval(Ease::Flash, 1.f, 4.f), 1.0, 1e-6) << "an even count is rounded up to stay at 1";
}

TEST(EaseTest, NamesMatchTheUiEnumerationOneToOne) {
    // The order here is the enum's numbering: index i stands for value i + 1, so Linear is 1 and
    // Custom is 36. Reordering the enum breaks this test on purpose.
    const std::vector<std::string> names = {
        "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",     "OutQuad",
        "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",    "OutQuart",
        "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",     "OutExpo",
        "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",  "OutElastic",
        "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",   "OutBounce",
        "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash", "Custom"};
    for (size_t i = 0; i < names.size(); ++i) {
        const auto ease = static_cast<Ease>(static_cast<int>(i) + 1);
        EXPECT_EQ(ToString(ease), names[i]) << "value " << i + 1;
        // ParseEase returns an optional, and an empty one never equals a value, so an unknown name
        // fails here too.
        EXPECT_EQ(ParseEase(names[i]), ease);
    }
    EXPECT_FALSE(ParseEase("outquad").has_value()) << "member names only";
}

TEST(EaseTest, KeyframeCurves) {
    const TweenCurve inOut = TweenCurve::EaseInOut();
    EXPECT_FLOAT_EQ(inOut.Evaluate(0.f), 0.f);
    EXPECT_FLOAT_EQ(inOut.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(inOut.Evaluate(1.f), 1.f);
    // 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(inOut.Evaluate(0.25f), 3 * 0.0625 - 2 * 0.015625, 1e-6) << "flat ends: smoothstep";
    EXPECT_NEAR(TweenCurve::Linear().Evaluate(0.3f), 0.3f, 1e-6);

    // The first number of a key is its time and the second its value. The key at 0.5 is given
    // last, so the curve has to order keys by time before it can find it between the other two.
    TweenCurve hump{{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}, {0.5f, 2.f, 0.f, 0.f}};  // keys out of order
    EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 2.f);
    EXPECT_FLOAT_EQ(hump.Evaluate(-1.f), 0.f) << "holds the end values outside";
    EXPECT_FLOAT_EQ(hump.Evaluate(2.f), 1.f);
    EXPECT_FLOAT_EQ(TweenCurve().Evaluate(0.7f), 0.7f) << "no keys: identity";
}
