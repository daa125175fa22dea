#pragma once
// A small plan of a map seen from above, drawn with plain UI images from the map's own data:
// the ground around it, the floors in their colours, stairs and blocks, the furniture, and the
// walls with their doorways on top. Far edge (+z) at the top, as the overview camera sees it.
//
// Built once per call under `parent` (any earlier plan there is replaced); ~100 images for a
// shipped map. Headless the images exist and nothing draws them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

class MapData;
class RectTransform;
class Transform;

class MapPlan {
public:
    static constexpr const char* kName = "Plan";  // the plan's root under its parent
    static constexpr float kMargin = 18.f;        // UI units kept clear inside the parent's rect
    static constexpr float kMinThickness = 3.f;   // UI units: a wall never thinner than this

    struct Piece {
        Rect rect;  // UI units, origin at the plan's centre, y up
        Color colour;
        float cornerRadius = 0.f;
    };

    // The pieces of `data` fitted into a rect `size` wide and high (centred), back to front.
    // Everything lies inside the rect less its margin: what stands beyond the floors is cut there.
    static std::vector<Piece> Pieces(const MapData& data, Vec2 size);
    // Replaces the plan under `parent` (a rect `size` big, its corners rounded by `cornerRadius`)
    // with one of `data`.
    static RectTransform* Draw(Transform* parent, Vec2 size, const MapData& data, float cornerRadius = 0.f);
    // Removes the plan under `parent`, when there is one.
    static void Clear(Transform* parent);
};
