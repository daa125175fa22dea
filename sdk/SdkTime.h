#pragma once
// Time stamps as the stand-in services record them: the engine's wall clock (tests and runs can
// set it) written in UTC.
#include <string>

#include "engine/core/Clock.h"

class SdkTime {
public:
    static std::string Iso(Clock::TimePoint at);  // "2026-12-25T14:03:07Z"
    static std::string Now() { return Iso(Clock::Now()); }
};
