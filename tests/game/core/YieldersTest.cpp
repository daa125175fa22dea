// Cached waits: one object per duration rounded to hundredths, halves to even on the decimal
// value as written.
#include "game/core/Yielders.h"

#include <gtest/gtest.h>

namespace {

TEST(YieldersTest, OneWaitPerRoundedDuration) {
    EXPECT_EQ(&Yielders::Get(1.f), &Yielders::Get(1.f));
    EXPECT_EQ(&Yielders::Get(0.333f), &Yielders::Get(0.334f));
    EXPECT_FLOAT_EQ(Yielders::Get(0.333f).seconds(), 0.33f);
    EXPECT_NE(&Yielders::Get(0.33f), &Yielders::Get(0.34f));
}

TEST(YieldersTest, RoundsHalvesToEvenOnTheWrittenValue) {
    struct Case {
        float seconds;
        int64_t hundredths;
    };
    // 0.125 is exact in binary; 0.135 and 0.165 lie just above their halves as floats and
    // 0.145 just below, yet all four round as the halves they are written as.
    const Case cases[] = {
        {0.125f, 12}, {0.135f, 14},  {0.145f, 14}, {0.165f, 16},  {0.175f, 18}, {0.005f, 0},
        {0.015f, 2},  {0.1251f, 13}, {1.5f, 150},  {2.999f, 300}, {0.f, 0},     {-1.f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Yielders::RoundToHundredths(c.seconds), c.hundredths) << c.seconds;
        EXPECT_FLOAT_EQ(Yielders::Get(c.seconds).seconds(), static_cast<float>(c.hundredths / 100.0))
            << c.seconds;
    }
}

}  // namespace
