/*
 * Turns values into the short text used in map error lines; Point builds on Number, so coordinates
 * are rounded the same way as single values.
 */
#include "game/match/MapText.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/ValueRange.h"

namespace MapText {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string Number(float value) {
    // Rounds to three decimals in double: 0.12345 becomes 123.45, then 123, then 0.123.
    return ValueRange::FormatNumber(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

std::string Point(const Vec3& p) { return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")"; }

const char* KindName(MapPieceKind kind) {
    switch (kind) {
        case MapPieceKind::Floor:
            return "floor";
        case MapPieceKind::Wall:
            return "wall";
        case MapPieceKind::Stairs:
            return "stairs";
        case MapPieceKind::Block:
            return "block";
        case MapPieceKind::Decor:
            return "decor";
    }
    // Reached only by a value outside the named kinds.
    return "piece";
}

}  // namespace MapText
