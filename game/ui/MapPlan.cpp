#include "game/ui/MapPlan.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/match/MapBox.h"
#include "game/match/MapData.h"

// Sections: colours, what each kind of piece covers, fitting, building the images.

namespace {
// Things on the floor that the data gives no colour: furniture and models.
const Color kFurniture(0.18f, 0.16f, 0.2f, 0.55f);
constexpr float kWallShade = 0.55f;       // walls are pale; darkened they read as lines on a plan
constexpr float kFurnitureRound = 0.35f;  // of the smaller side: furniture as soft blobs

Color Darker(const Color& c, float k) { return Color(c.x * k, c.y * k, c.z * k, 1.f); }

// The footprint (x, z) of a box, world metres.
Rect Footprint(const MapBox& box) {
    const Vec3 lo = box.Min(), hi = box.Max();
    return Rect::MinMax(Vec2(lo.x, lo.z), Vec2(hi.x, hi.z));
}

struct WorldPiece {
    Rect footprint;  // world metres, x and z
    Color colour;
    float round = 0.f;  // of the smaller side
    float minThickness = 0.f;
};

// Back to front: the ground around, the floors, what stands on them, the walls over all.
std::vector<WorldPiece> WorldPieces(const MapData& data) {
    std::vector<WorldPiece> ground, floors, things, walls;
    for (const MapPiece& piece : data.geometry) {
        const bool modelled = !piece.model.empty();
        switch (piece.kind) {
            case MapPieceKind::Decor:
                if (modelled)
                    things.push_back({Footprint(MapBox::Placed(piece.modelMin, piece.modelMax, piece.position,
                                                               piece.Rotation())),
                                      kFurniture, 0.5f});
                else
                    ground.push_back(
                        {Footprint(MapBox::Hanging(piece.position, piece.size, piece.Rotation())),
                         piece.colour});
                break;
            case MapPieceKind::Floor:
                for (const MapBox& box : piece.solids) floors.push_back({Footprint(box), piece.colour});
                break;
            case MapPieceKind::Stairs:
                for (const MapBox& box : piece.stepBoxes.empty() ? piece.solids : piece.stepBoxes)
                    floors.push_back({Footprint(box), piece.colour});
                break;
            case MapPieceKind::Block:
                for (const MapBox& box : piece.solids)
                    things.push_back({Footprint(box), modelled ? kFurniture : piece.colour, 0.f});
                break;
            case MapPieceKind::Wall: {
                // Only what stands on the floor: a window's sill is wall on a plan too, a
                // doorway is a gap.
                const Color colour =
                    Darker(piece.capColour.w > 0.f ? piece.capColour : piece.colour, kWallShade);
                for (const MapBox& box : piece.solids)
                    if (box.Min().y <= piece.position.y + 0.05f)
                        walls.push_back({Footprint(box), colour, 0.f, MapPlan::kMinThickness});
                break;
            }
        }
    }
    for (const MapProp& prop : data.props)
        things.push_back({Footprint(prop.Box()), kFurniture, kFurnitureRound});

    std::vector<WorldPiece> all;
    for (auto* list : {&ground, &floors, &things, &walls}) all.insert(all.end(), list->begin(), list->end());
    return all;
}
}  // namespace

std::vector<MapPlan::Piece> MapPlan::Pieces(const MapData& data, Vec2 size) {
    std::vector<Piece> pieces;
    const Vec2 area = size - Vec2(2.f * kMargin);
    const Vec2 extent(data.boundsMax.x - data.boundsMin.x, data.boundsMax.z - data.boundsMin.z);
    if (area.x <= 0.f || area.y <= 0.f || extent.x <= 0.f || extent.y <= 0.f) return pieces;
    // One scale for both axes, so rooms keep their shape; the floors fill the picture.
    const float scale = std::min(area.x / extent.x, area.y / extent.y);
    const Vec2 centre((data.boundsMin.x + data.boundsMax.x) * 0.5f,
                      (data.boundsMin.z + data.boundsMax.z) * 0.5f);
    const Rect inner{-area.x * 0.5f, -area.y * 0.5f, area.x, area.y};

    for (const WorldPiece& w : WorldPieces(data)) {
        Vec2 lo = (w.footprint.min() - centre) * scale;
        Vec2 hi = (w.footprint.max() - centre) * scale;
        for (int axis = 0; axis < 2; ++axis) {
            const float grow = 0.5f * std::max(0.f, w.minThickness - (hi[axis] - lo[axis]));
            lo[axis] -= grow;
            hi[axis] += grow;
        }
        const Rect r = Rect::MinMax(lo, hi).Intersect(inner);
        if (r.width <= 0.f || r.height <= 0.f) continue;
        pieces.push_back({r, w.colour, w.round * std::min(r.width, r.height)});
    }
    return pieces;
}

void MapPlan::Clear(Transform* parent) {
    if (!parent) return;
    for (Transform* child : parent->children()) {
        GameObject* go = child->gameObject();
        if (go->name() != kName || go->IsPendingDestroy()) continue;
        go->SetActive(false);  // gone from view now; the object goes at the end of the frame
        Destroy(go);
    }
}

RectTransform* MapPlan::Draw(Transform* parent, Vec2 size, const MapData& data, float cornerRadius) {
    Clear(parent);
    RectTransform* plan = UiFactory::CreateRect(kName, parent);
    plan->SetSizeDelta(size);
    // The sky around the map: the picture is never empty where the floors stop.
    Image* sky = UiFactory::CreateImage("Sky", plan->transform(), data.lighting.backgroundColor);
    sky->rectTransform()->SetSizeDelta(size);
    sky->SetCornerRadius(cornerRadius);
    sky->SetRaycastTarget(false);
    int index = 0;
    for (const Piece& piece : Pieces(data, size)) {
        Image* image =
            UiFactory::CreateImage("Piece" + std::to_string(index++), plan->transform(), piece.colour);
        image->rectTransform()->SetSizeDelta(piece.rect.size());
        image->rectTransform()->SetAnchoredPosition(piece.rect.center());
        image->SetCornerRadius(piece.cornerRadius);
        image->SetRaycastTarget(false);
    }
    return plan;
}
