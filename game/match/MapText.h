#pragma once
// How map error lines write numbers, points and names, so the reader and the layout checks
// read alike ("the Sofa floats 0.50 m above ...", "(40, 0, 0) has no floor under it").
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/match/MapData.h"

namespace MapText {

std::string Quoted(std::string_view text);  // "\"Sofa\""
std::string Metres(float value);            // two decimals: "0.50"
// Millimetres at most, as fine as designers place things; finer digits are float noise.
std::string Number(float value);
std::string Point(const Vec3& p);  // "(40, 0, 0)"
const char* KindName(MapPieceKind kind);

}  // namespace MapText
