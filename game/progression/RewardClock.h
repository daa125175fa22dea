#pragma once
// The time arithmetic of the reward features, on the engine's wall clock (Clock, which tests and
// --clock-offset move) through DateTime's local times.
#include <cstdint>

#include "game/core/DateTime.h"

class RewardClock {
public:
    // Whole seconds from `from` to `to`, truncated towards zero (negative when `to` is earlier).
    static int64_t SecondsBetween(const DateTime& from, const DateTime& to);
    // Whole seconds from now until the next local midnight (1 ... 86400).
    static int64_t SecondsToMidnight(const DateTime& now);
    // Into the 32-bit range: beyond it counts as its end.
    static int32_t ClampToInt(int64_t value);
};
