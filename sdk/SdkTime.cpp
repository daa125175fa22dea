/*
 * Formats a wall-clock time point as a UTC text stamp in whole seconds.
 */
#include "sdk/SdkTime.h"

#include <chrono>
#include <cstdio>

std::string SdkTime::Iso(Clock::TimePoint at) {
    using namespace std::chrono;
    // Rounds down rather than towards zero, so a time before 1970 still falls in the right day
    // with hours from 0 to 23.
    const auto seconds = floor<std::chrono::seconds>(at);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}
