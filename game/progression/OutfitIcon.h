#pragma once
// The picture of an outfit on a shop or hunter tile: a small standing figure drawn in the
// outfit's own colours (hair, skin, shirt, trousers, shoes, read from its model), so every tile
// looks like what it sells. A model that cannot be read draws a grey figure.
#include <string>

#include "engine/core/Math.h"

class RectTransform;
class Transform;

class OutfitIcon {
public:
    // A figure named "Icon" filling a `size` rectangle under `parent`.
    static RectTransform* Build(Transform* parent, const std::string& modelAddress, Vec2 size, Vec2 position);
    // Repaints a figure made by Build with another outfit's colours.
    static void Paint(RectTransform* icon, const std::string& modelAddress);
};
