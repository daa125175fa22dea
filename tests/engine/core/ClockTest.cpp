/*
 * Checks that an offset is added to a set time and to the running system clock alike, and that
 * returning to the system clock clears it.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(ClockTest, AnOffsetMovesTheSetAndTheSystemClockUntilTheSystemClockIsTakenBack) {
    const Clock::TimePoint noon{seconds(1'700'000'000)};
    Clock::Set(noon);
    Clock::SetOffset(hours(24));
    EXPECT_EQ(Clock::Now(), noon + hours(24));
    Clock::Advance(seconds(5));
    EXPECT_EQ(Clock::Now(), noon + hours(24) + seconds(5));

    Clock::UseSystemClock();
    EXPECT_EQ(Clock::Offset(), seconds(0));
    Clock::SetOffset(hours(-48));
    const auto moved = Clock::Now();
    const auto system = system_clock::now();
    // The two clock reads happen at slightly different moments, so the 48-hour gap is compared
    // with a 60-second tolerance.
    EXPECT_NEAR(duration_cast<seconds>(system - moved).count(), 48 * 3600, 60);
    // The clock state is static, so the offset is dropped before other tests run.
    Clock::UseSystemClock();
}

}  // namespace
