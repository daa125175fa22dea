#include "game/core/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

class DateTimeTest : public ::testing::Test {
protected:
    void TearDown() override {
        Clock::UseSystemClock();
        Clock::UseSystemTimeZone();
    }
};

TEST_F(DateTimeTest, TextRoundTripsLocalTimesAndTheMinimumDate) {
    struct Case {
        int offsetMinutes;  // the machine's local offset while writing and reading
        const char* text;
    };
    const Case cases[] = {
        {120, "2024-05-01T10:20:30.1234567+02:00"},
        {120, "2024-05-01T10:20:30.5+02:00"},      // trailing zeros dropped
        {120, "2024-05-01T10:20:30+02:00"},        // no fraction, no dot
        {0, "2024-12-31T23:59:59.0000001+00:00"},  // a zero offset is still written
        {-330, "2024-02-29T00:00:00.01-05:30"},    // negative half-hour offset, leap day
        {0, "0001-01-01T00:00:00"},                // the minimum date carries no offset
        {0, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        Clock::SetLocalOffsetMinutes(c.offsetMinutes);
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToString(), c.text);
    }
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00");
    EXPECT_FALSE(DateTime::MinValue().HasOffset());
}

TEST_F(DateTimeTest, OffsetTimesComeBackAsLocalTimesOfTheSameInstant) {
    Clock::SetLocalOffsetMinutes(-300);
    const auto fromPlusTwo = DateTime::Parse("2024-05-01T10:20:30.5+02:00");
    ASSERT_TRUE(fromPlusTwo);
    EXPECT_EQ(fromPlusTwo->ToString(), "2024-05-01T03:20:30.5-05:00");
    const auto fromUtc = DateTime::Parse("2024-05-01T08:20:30.5Z");
    ASSERT_TRUE(fromUtc);
    EXPECT_EQ(*fromUtc, *fromPlusTwo);
    // Without an offset the wall clock is kept as written.
    EXPECT_EQ(DateTime::Parse("2024-05-01T10:20:30")->ToString(), "2024-05-01T10:20:30");
}

TEST_F(DateTimeTest, NowIsTheClockInLocalTime) {
    Clock::Set(Clock::TimePoint(duration_cast<system_clock::duration>(
        sys_days(2024y / 5 / 1).time_since_epoch() + 8h + 20min + 30s + 1234567 * 100ns)));
    Clock::SetLocalOffsetMinutes(120);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.ToString(), "2024-05-01T10:20:30.1234567+02:00");
    EXPECT_EQ(now.Year(), 2024);
    EXPECT_EQ(now.Month(), 5);
    EXPECT_EQ(now.Day(), 1);
    EXPECT_EQ(now.Hour(), 10);
    EXPECT_EQ(now.Date().ToString(), "2024-05-01T00:00:00+02:00");
    // A local-time change of offset does not change the elapsed time between two instants.
    const DateTime later = *DateTime::Parse("2024-05-01T09:20:30.1234567+01:00");
    EXPECT_EQ(later - now, DateTime::Duration::zero());
    // "Never" lies further back than any 32-bit count of seconds.
    EXPECT_GT(duration_cast<seconds>(now - DateTime::MinValue()).count(), int64_t{INT32_MAX});
}

TEST_F(DateTimeTest, RefusesTextThatIsNotARoundTripDate) {
    for (const char* text :
         {"", "2024-05-01", "2024-05-01 10:20:30", "2024-13-01T00:00:00", "2024-02-30T00:00:00",
          "2023-02-29T00:00:00", "2024-05-01T24:00:00", "2024-05-01T10:20:30.", "2024-05-01T10:20:30+2:00",
          "2024-05-01T10:20:30+02:00x", "0000-01-01T00:00:00", "2024-05-01T10:20:30+15:00"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

}  // namespace
