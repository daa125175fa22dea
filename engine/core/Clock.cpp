/*
 * Answers time queries from one static state: an optional frozen instant, an optional fixed zone
 * offset and a shift. Readings use the overrides where set and otherwise ask the system.
 */
#include "engine/core/Clock.h"

#include <ctime>
#include <optional>

namespace {
struct ClockState {
    std::optional<Clock::TimePoint> fixedNow;
    std::optional<int> fixedOffset;
    std::chrono::seconds offset{0};
};
ClockState& State() {
    static ClockState s;
    return s;
}
}  // namespace

Clock::TimePoint Clock::Now() {
    const TimePoint base = State().fixedNow ? *State().fixedNow : std::chrono::system_clock::now();
    return base + State().offset;
}
void Clock::Set(TimePoint now) { State().fixedNow = now; }
void Clock::Advance(std::chrono::seconds delta) {
    // Does nothing while the system clock is in use; that one can only be shifted through the
    // offset.
    if (State().fixedNow) *State().fixedNow += delta;
}
void Clock::UseSystemClock() {
    State().fixedNow.reset();
    // The offset goes too, so SetOffset has to come after this call.
    State().offset = std::chrono::seconds(0);
}
void Clock::SetOffset(std::chrono::seconds offset) { State().offset = offset; }
std::chrono::seconds Clock::Offset() { return State().offset; }
bool Clock::IsSet() { return State().fixedNow.has_value(); }

int Clock::LocalOffsetMinutes(TimePoint at) {
    if (State().fixedOffset) return *State().fixedOffset;
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 becomes 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}
void Clock::SetLocalOffsetMinutes(int minutes) { State().fixedOffset = minutes; }
void Clock::UseSystemTimeZone() { State().fixedOffset.reset(); }
