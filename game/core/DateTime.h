#pragma once
// A calendar date and time as the saved record keeps it: wall-clock ticks of 100 ns from
// 0001-01-01T00:00:00 (proleptic Gregorian), plus the UTC offset of a local time. A time without
// an offset (the minimum date, "never") is just a wall-clock reading.
//
// Text form (round trip): 2024-05-01T10:20:30.1234567+02:00, with up to seven fraction digits,
// trailing zeros dropped (no dot when the fraction is zero), and no offset for a time without one.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

class DateTime {
public:
    using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;  // 100 ns ticks

    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

    DateTime() = default;  // the minimum date
    static DateTime MinValue() { return {}; }
    // The current local time, from Clock (settable in tests) and its local offset.
    static DateTime Now();
    // The local time of a UTC instant, with the offset Clock gives for that instant.
    static DateTime FromUtc(Clock::TimePoint instant);
    // A wall-clock reading; with an offset it is a local time. Ticks are clamped to the range.
    static DateTime FromTicks(int64_t ticks, std::optional<int> offsetMinutes = std::nullopt);
    // From civil fields (month 1-12, day 1-31); absent when a field is out of range.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int64_t fractionTicks = 0,
                                             std::optional<int> offsetMinutes = std::nullopt);

    // Reads the round-trip text ('Z' counts as offset +00:00). A time with an offset comes back as
    // a local time: the same instant, shown with the local offset Clock gives for it. Absent for
    // anything else.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToString() const;

    int64_t Ticks() const { return _ticks; }  // wall clock
    bool HasOffset() const { return _hasOffset; }
    int OffsetMinutes() const { return _hasOffset ? _offsetMinutes : 0; }
    // The instant as UTC ticks; a time without an offset is taken as UTC.
    int64_t UtcTicks() const;

    int Year() const;
    int Month() const;  // 1-12
    int Day() const;    // 1-31
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same wall-clock day, keeping the offset.
    DateTime Date() const;

    // Moves the wall clock (clamped to the range); the offset stays.
    DateTime operator+(Duration delta) const;
    DateTime operator-(Duration delta) const { return *this + (-delta); }
    // Elapsed time: between two local times by their instants (a change of offset in between does
    // not count), otherwise by wall clock.
    Duration operator-(const DateTime& other) const;

    bool operator==(const DateTime& other) const = default;

private:
    int64_t _ticks = 0;
    bool _hasOffset = false;
    int _offsetMinutes = 0;
};
