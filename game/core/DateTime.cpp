/*
 * Converts between a single 64-bit count of 100 ns ticks and calendar fields, text and clock
 * instants. The stored count is the wall clock; UTC is derived by subtracting the offset when
 * instants are needed. FromTicks and operator+ keep the count inside the range, so the getters and
 * ToString can divide it without meeting a negative value. Parse collects the fields, FromCivil
 * validates them and turns them into ticks, and a text with an offset then goes through
 * LocalOfUtcTicks to take on the local offset.
 */
#include "game/core/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace std::chrono;

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 1970-01-01 back to 0001-01-01.
constexpr int64_t kEpochDayOfYearOne = -719'162;
// 719'162 days of ticks, or 621'355'968'000'000'000; adding it turns a count from 1970 into a
// count from year one.
constexpr int64_t kUnixEpochTicks = -kEpochDayOfYearOne * kTicksPerDay;

int64_t Clamp(int64_t ticks) { return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

// Needs a count of zero or more: integer division rounds toward zero, so a negative count would
// land on the wrong day. Tick 0 gives day -719'162, which is 0001-01-01.
year_month_day CivilOf(int64_t ticks) {
    return year_month_day(sys_days(days(ticks / kTicksPerDay + kEpochDayOfYearOne)));
}

// The system clock's range is about 1678-2262; the time zone answer for instants outside a
// comfortable part of it is taken at the nearest end.
Clock::TimePoint TimePointOfUtcTicks(int64_t utcTicks) {
    constexpr int64_t lowest = kUnixEpochTicks - 70LL * 365 * kTicksPerDay;    // ~1900
    constexpr int64_t highest = kUnixEpochTicks + 230LL * 365 * kTicksPerDay;  // ~2200
    // Clamped before the cast below, since a clock that counts nanoseconds multiplies these ticks
    // by 100 and would overflow for far dates.
    const int64_t sinceEpoch = std::clamp(utcTicks, lowest, highest) - kUnixEpochTicks;
    return Clock::TimePoint(duration_cast<Clock::TimePoint::duration>(DateTime::Duration(sinceEpoch)));
}

// The offset is looked up for the instant and then added: with +120 minutes, 08:20 UTC becomes
// 10:20. utcTicks may lie a little outside the range, because UtcTicks does not clamp; FromTicks
// brings the result back in.
DateTime LocalOfUtcTicks(int64_t utcTicks) {
    const int offset = Clock::LocalOffsetMinutes(TimePointOfUtcTicks(utcTicks));
    return DateTime::FromTicks(utcTicks + offset * kTicksPerMinute, offset);
}

// Fixed-width decimal field; advances `at`.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Moved only after every digit has passed, so a failed read leaves both `at` and `out` as they
    // were.
    at += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

DateTime DateTime::Now() { return FromUtc(Clock::Now()); }

DateTime DateTime::FromUtc(Clock::TimePoint instant) {
    // Anything finer than a tick is cut off: 250 ns after the epoch becomes 2 ticks.
    const int64_t sinceEpoch = duration_cast<Duration>(instant.time_since_epoch()).count();
    const int offset = Clock::LocalOffsetMinutes(instant);
    return FromTicks(kUnixEpochTicks + sinceEpoch + offset * kTicksPerMinute, offset);
}

DateTime DateTime::FromTicks(int64_t ticks, std::optional<int> offsetMinutes) {
    DateTime date;
    date._ticks = Clamp(ticks);
    date._hasOffset = offsetMinutes.has_value();
    // Zero when there is no offset, so the defaulted operator== finds two such times with equal
    // ticks equal. A time at +00:00 still differs from one without an offset, through _hasOffset.
    date._offsetMinutes = offsetMinutes.value_or(0);
    return date;
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, std::optional<int> offsetMinutes) {
    const year_month_day civil{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                               std::chrono::day(static_cast<unsigned>(day))};
    // ok() checks the day against the month and the leap year: 2024-02-29 passes, 2023-02-29 does
    // not.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !civil.ok()) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;
    if (offsetMinutes && (*offsetMinutes < -14 * 60 || *offsetMinutes > 14 * 60)) return std::nullopt;
    // Counts 0001-01-01 as day 0; 2024-05-01 is 19'844 days after 1970 and so gets 739'006.
    const int64_t dayIndex = sys_days(civil).time_since_epoch().count() - kEpochDayOfYearOne;
    const int64_t ticks =
        dayIndex * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond + fractionTicks;
    return FromTicks(ticks, offsetMinutes);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    size_t at = 0;
    int year, month, day, hour, minute, second;
    // The chain stops at the first mismatch, so the fields are used further down only when all six
    // have been set.
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, second))
        return std::nullopt;

    int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (digits < 7) fraction = fraction * 10 + (text[at] - '0');  // finer digits are dropped
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" is read as 5 and multiplied six times to
        // 5'000'000, half a second.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }

    std::optional<int> offset;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
        offset = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int offsetHours, offsetMinutes;
        if (!ReadDigits(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
            !ReadDigits(text, at, 2, offsetMinutes) || offsetMinutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes together, so "-00:30" gives -30. Hours up to 99 get
        // this far; FromCivil then refuses offsets beyond 14 hours.
        offset = sign * (offsetHours * 60 + offsetMinutes);
    }
    if (at != text.size()) return std::nullopt;

    auto wall = FromCivil(year, month, day, hour, minute, second, fraction, offset);
    if (!wall) return std::nullopt;
    if (!offset) return wall;
    // The offset in the text serves only to find the instant and is then replaced, so ToString may
    // show a different offset from the one that was read.
    return LocalOfUtcTicks(wall->UtcTicks());
}

std::string DateTime::ToString() const {
    const year_month_day civil = CivilOf(_ticks);
    const int64_t ofDay = _ticks % kTicksPerDay;
    const int64_t seconds = ofDay / kTicksPerSecond;
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d",
                               static_cast<int>(civil.year()), static_cast<unsigned>(civil.month()),
                               static_cast<unsigned>(civil.day()), static_cast<int>(seconds / 3600),
                               static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    std::string out(text, static_cast<size_t>(length));

    if (int64_t fraction = ofDay % kTicksPerSecond; fraction != 0) {
        int digits = 7;
        // Ends because the fraction is not zero. 500'000 ticks shrink to 5 with two digits left,
        // and the zero-padded width below prints ".05" rather than ".5".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length = std::snprintf(text, sizeof text, ".%0*lld", digits, static_cast<long long>(fraction));
        out.append(text, static_cast<size_t>(length));
    }
    if (_hasOffset) {
        // Split without the sign, as the remainder of a negative number is negative: -90 must
        // print as "-01:30".
        const int magnitude = _offsetMinutes < 0 ? -_offsetMinutes : _offsetMinutes;
        length = std::snprintf(text, sizeof text, "%c%02d:%02d", _offsetMinutes < 0 ? '-' : '+',
                               magnitude / 60, magnitude % 60);
        out.append(text, static_cast<size_t>(length));
    }
    return out;
}

// Not clamped: 0001-01-01T00:00:00+14:00 gives a negative count.
int64_t DateTime::UtcTicks() const { return _ticks - OffsetMinutes() * kTicksPerMinute; }

int DateTime::Year() const { return static_cast<int>(CivilOf(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(_ticks).day())); }
int DateTime::Hour() const { return static_cast<int>(_ticks % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(_ticks % kTicksPerDay / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(_ticks % kTicksPerDay / kTicksPerSecond % 60); }

// Two midnights with different offsets need not be whole days apart, since operator- compares
// instants: from midnight at +01:00 to the next midnight at +02:00 is 23 hours.
DateTime DateTime::Date() const {
    DateTime date = *this;
    date._ticks = _ticks - _ticks % kTicksPerDay;
    return date;
}

DateTime DateTime::operator+(Duration delta) const {
    DateTime moved = *this;
    const int64_t d = delta.count();
    // Saturate instead of overflowing: the range is far inside int64 on both sides.
    if (d > MaxTicks - _ticks) {
        moved._ticks = MaxTicks;
    } else if (d < MinTicks - _ticks) {
        moved._ticks = MinTicks;
    } else {
        moved._ticks = _ticks + d;
    }
    return moved;
}

// 10:00+02:00 minus 09:00+01:00 on the same day is zero, both being 08:00 UTC. When either side
// lacks an offset, the other side's offset is ignored too.
DateTime::Duration DateTime::operator-(const DateTime& other) const {
    if (_hasOffset && other._hasOffset) return Duration(UtcTicks() - other.UtcTicks());
    return Duration(_ticks - other._ticks);
}
