#pragma once
// The shapes a model is built from. Sizes are full extents in metres (a box of size [1, 2, 1] is
// two metres tall); round shapes take their diameters from x and z and their height from y.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class PrimitiveShape : int32_t {
    Box = 0,
    Cylinder = 1,  // axis along y
    Sphere = 2,    // an ellipsoid when the diameters differ
    Capsule = 3,   // axis along y; height includes both caps, radius from the smaller of x and z
    Cone = 4,      // base down, tip up
    Plane = 5,     // one-sided, facing +y; y size ignored
    Fan = 6,       // flat circle sector facing +y, apex at the origin, centred on +z; x = radius
};

std::string ToString(PrimitiveShape shape);
std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name);  // "box", "Box", ...
bool IsClosedShape(PrimitiveShape shape);  // true when the surface encloses a volume
