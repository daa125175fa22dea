/*
 * Does the rewards' time sums in 64 bits, with ClampToInt to narrow a result for 32-bit use.
 */
#include "game/progression/RewardClock.h"

#include <chrono>
#include <limits>

int64_t RewardClock::SecondsBetween(const DateTime& from, const DateTime& to) {
    return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

int64_t RewardClock::SecondsToMidnight(const DateTime& now) {
    // The start of today plus 24 hours: 23:59:30 leaves 30 seconds, and midnight itself leaves
    // 86400, not 0.
    const DateTime midnight =
        now.Date() + std::chrono::duration_cast<DateTime::Duration>(std::chrono::hours(24));
    return SecondsBetween(now, midnight);
}

int32_t RewardClock::ClampToInt(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
