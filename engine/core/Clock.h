#pragma once
// The wall clock (dates for daily rewards, offline time, log-out stamps). Tests and the
// headless runner can set it; otherwise it reads the system clock. An offset moves whichever
// it reads (--clock-offset: a designer's look at tomorrow).
#include <chrono>

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();                           // UTC instant
    static void Set(TimePoint now);                   // freeze at `now` (tests)
    static void Advance(std::chrono::seconds delta);  // move a set clock on
    static void UseSystemClock();
    static bool IsSet();
    // Added to every reading, set clock or system clock; zero unless asked.
    static void SetOffset(std::chrono::seconds offset);
    static std::chrono::seconds Offset();

    // Offset of local time from UTC at `at`, in minutes. Settable for tests.
    static int LocalOffsetMinutes(TimePoint at);
    static int LocalOffsetMinutes() { return LocalOffsetMinutes(Now()); }
    static void SetLocalOffsetMinutes(int minutes);
    static void UseSystemTimeZone();
};
