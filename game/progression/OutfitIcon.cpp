#include "game/progression/OutfitIcon.h"

#include <array>

#include "engine/assets/AssetErrors.h"
#include "engine/core/GameObject.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/characters/ModelCache.h"

namespace {
// One piece of the figure, in a 100 x 100 box centred on the icon (y up).
struct Piece {
    const char* name;
    const char* slot;
    Vec2 size, centre;
    float roundness;  // share of the smaller side used as the corner radius
};
constexpr std::array<Piece, 9> kPieces = {{
    {"LegL", "pants", {15.f, 30.f}, {-9.f, -30.f}, 0.3f},
    {"LegR", "pants", {15.f, 30.f}, {9.f, -30.f}, 0.3f},
    {"ShoeL", "shoes", {19.f, 9.f}, {-10.f, -46.f}, 0.45f},
    {"ShoeR", "shoes", {19.f, 9.f}, {10.f, -46.f}, 0.45f},
    {"ArmL", "shirt", {11.f, 32.f}, {-27.f, -1.f}, 0.5f},
    {"ArmR", "shirt", {11.f, 32.f}, {27.f, -1.f}, 0.5f},
    {"Torso", "shirt", {40.f, 38.f}, {0.f, -2.f}, 0.3f},
    {"Head", "skin", {32.f, 32.f}, {0.f, 32.f}, 0.5f},
    {"Hair", "hair", {34.f, 14.f}, {0.f, 44.f}, 0.5f},
}};
const Color kUnknown = Colors::FromHex(0x8a8fb8);

Color SlotColour(const Model* model, const char* slot) {
    if (!model) return kUnknown;
    auto it = model->slots().find(slot);
    return it == model->slots().end() ? kUnknown : it->second;
}
}  // namespace

RectTransform* OutfitIcon::Build(Transform* parent, const std::string& modelAddress, Vec2 size,
                                 Vec2 position) {
    RectTransform* icon = UiFactory::CreateRect("Icon", parent);
    icon->SetSizeDelta(size);
    icon->SetAnchoredPosition(position);
    const float unit = std::min(size.x, size.y) / 100.f;
    for (const Piece& piece : kPieces) {
        Image* image = UiFactory::CreateImage(piece.name, icon->transform());
        image->rectTransform()->SetSizeDelta(piece.size * unit);
        image->rectTransform()->SetAnchoredPosition(piece.centre * unit);
        image->SetCornerRadius(std::min(piece.size.x, piece.size.y) * unit * piece.roundness);
        image->SetRaycastTarget(false);
    }
    Paint(icon, modelAddress);
    return icon;
}

void OutfitIcon::Paint(RectTransform* icon, const std::string& modelAddress) {
    if (!icon) return;
    AssetErrors errors;
    std::shared_ptr<const Model> model = ModelCache::Library().Load(modelAddress, errors);
    Transform* t = icon->transform();
    for (const Piece& piece : kPieces) {
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* child = t->GetChild(i)->gameObject();
            if (child->name() != piece.name) continue;
            if (auto* image = child->GetComponent<Image>())
                image->SetColor(SlotColour(model.get(), piece.slot));
        }
    }
}
