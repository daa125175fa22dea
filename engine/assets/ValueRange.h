#pragma once
// The bounds a designer value must stay within, as checked by JsonReader and printed in its error
// lines ("expected an integer >= 1", "expected a number in [0, 1]"). Unbounded by default.
#include <limits>
#include <string>

struct ValueRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;  // "> min" rather than ">= min"

    static ValueRange AtLeast(double min) { return {min}; }
    static ValueRange Above(double min) { return {min, std::numeric_limits<double>::infinity(), true}; }
    static ValueRange AtMost(double max) { return {-std::numeric_limits<double>::infinity(), max}; }
    static ValueRange Between(double min, double max) { return {min, max}; }  // both ends included
    static ValueRange Unit() { return {0.0, 1.0}; }                           // [0, 1], rates and chances

    bool Contains(double value) const;
    // "" when unbounded, else with a leading space: " >= 1", " > 0", " <= 5", " in [0, 1]".
    std::string Describe() const;

    // Shortest text that reads back as the same double: 1, 0.5, -3, 1e+39.
    static std::string FormatNumber(double value);
};
