/*
 * Checks that Utils::SetCurveLinear turns a three-key curve with flat tangents into straight
 * segments.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenCurve.h"
#include "game/core/Utils.h"

TEST(UtilsCurveTest, SetCurveLinearMakesEachSegmentAStraightLine) {
    TweenCurve curve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    Utils::SetCurveLinear(curve);
    for (float t : {0.1f, 0.25f, 0.4f}) EXPECT_NEAR(curve.Evaluate(t), t * 2.f, 1e-4f) << t;
    for (float t : {0.6f, 0.75f, 0.9f}) EXPECT_NEAR(curve.Evaluate(t), (1.f - t) * 2.f, 1e-4f) << t;
    // Slopes on either side of the middle key: (1 - 0) / 0.5 = 2 and (0 - 1) / 0.5 = -2.
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 2.f);
    EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, -2.f);
}
