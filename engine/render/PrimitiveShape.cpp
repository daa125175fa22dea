/*
 * Converts PrimitiveShape values to names and back through one table indexed by the enum's value,
 * and tells closed shapes from flat ones.
 */
#include "engine/render/PrimitiveShape.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
// Order must match the enum's values: both conversions use the position as the value.
constexpr std::array<std::string_view, 7> kNames = {"Box",  "Cylinder", "Sphere", "Capsule",
                                                    "Cone", "Plane",    "Fan"};
}

std::string ToString(PrimitiveShape shape) {
    const auto index = static_cast<size_t>(shape);
    // A value outside the table prints as its number; a negative one casts to a huge index and
    // fails the same test.
    return index < kNames.size() ? std::string(kNames[index]) : std::to_string(static_cast<int>(shape));
}

std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view known = kNames[i];
        // Sizes must match first: std::equal reads as many characters from name as known has.
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<PrimitiveShape>(i);
    }
    return std::nullopt;
}

bool IsClosedShape(PrimitiveShape shape) {
    return shape != PrimitiveShape::Plane && shape != PrimitiveShape::Fan;
}
