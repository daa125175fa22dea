/*
 * Tests a number against a range and words that range for messages. The upper bound is inclusive
 * in both jobs; minExclusive changes only the lower one.
 */
#include "engine/assets/ValueRange.h"

#include <charconv>
#include <cmath>

bool ValueRange::Contains(double value) const {
    // The negated comparisons make NaN fail here, even in an unbounded range, since NaN compares
    // false with everything.
    if (minExclusive ? !(value > min) : !(value >= min)) return false;
    return value <= max;
}

std::string ValueRange::Describe() const {
    const bool hasMin = std::isfinite(min);
    const bool hasMax = std::isfinite(max);
    if (hasMin && hasMax && !minExclusive)
        return " in [" + FormatNumber(min) + ", " + FormatNumber(max) + "]";
    if (hasMin && hasMax) return " in (" + FormatNumber(min) + ", " + FormatNumber(max) + "]";
    if (hasMin) return (minExclusive ? " > " : " >= ") + FormatNumber(min);
    if (hasMax) return " <= " + FormatNumber(max);
    return "";
}

std::string ValueRange::FormatNumber(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "?";
    return std::string(buffer, end);
}
