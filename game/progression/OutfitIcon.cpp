#include "game/progression/OutfitIcon.h"

#include <algorithm>
#include <array>

#include "engine/assets/AssetErrors.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

// The base every outfit model changes; what an outfit adds to it (hats, capes, visors) is drawn
// over the figure, so two outfits in similar colours still look apart on their tiles.
constexpr const char* kBaseModel = "models/characters/humanoid";
// How a part's space maps onto the figure: icon = centre + (point - partCentre) * scale. The
// figure is stylised (a wide torso, a big head), so each part has its own scale.
struct PartFrame {
    const char* part;
    Vec2 partCentre;  // metres, the base model's body piece of this part
    Vec2 iconCentre;  // the figure's piece, in the 100 x 100 box
    Vec2 scale;       // icon units per metre
};
constexpr std::array<PartFrame, 2> kFrames = {{
    {"Head", {0.f, 0.2f}, {0.f, 32.f}, {32.f / 0.42f, 32.f / 0.4f}},
    {"Torso", {0.f, 0.26f}, {0.f, -2.f}, {40.f / 0.44f, 38.f / 0.6f}},
}};
// An added piece this far behind the part's centre (metres) is drawn behind the figure.
constexpr float kBehind = -0.08f;
constexpr const char* kBackLayer = "AddedBack";
constexpr const char* kFrontLayer = "AddedFront";

bool SamePrimitive(const ModelPrimitive& a, const ModelPrimitive& b) {
    return a.shape == b.shape && a.size == b.size && a.offset == b.offset && a.rotation == b.rotation &&
           a.slot == b.slot && a.name == b.name;
}

// The primitives of `part` in `model` that its base does not have.
std::vector<const ModelPrimitive*> Added(const Model& model, const Model* base, const std::string& part) {
    std::vector<const ModelPrimitive*> out;
    const int index = model.FindPart(part);
    if (index < 0) return out;
    const int baseIndex = base ? base->FindPart(part) : -1;
    for (const ModelPrimitive& p : model.parts()[index].primitives) {
        bool inBase = false;
        if (baseIndex >= 0)
            for (const ModelPrimitive& b : base->parts()[baseIndex].primitives) inBase |= SamePrimitive(p, b);
        if (!inBase) out.push_back(&p);
    }
    return out;
}

bool HasNamed(const Model& model, const std::string& part, const std::string& name) {
    const int index = model.FindPart(part);
    if (index < 0) return false;
    const auto& list = model.parts()[index].primitives;
    return std::any_of(list.begin(), list.end(), [&name](const ModelPrimitive& p) { return p.name == name; });
}

// The front view of a primitive: the x/y extent of its rotated bounding box, and whether it
// reads as round from the front.
struct FrontView {
    Vec2 centre, size;
    bool round;
};
FrontView Front(const ModelPrimitive& p) {
    const Quat q = Quaternion::Euler(p.rotation);
    Vec2 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c((corner & 1 ? 0.5f : -0.5f) * p.size.x, (corner & 2 ? 0.5f : -0.5f) * p.size.y,
                     (corner & 4 ? 0.5f : -0.5f) * p.size.z);
        const Vec3 r = q * c;
        lo = glm::min(lo, Vec2(r.x, r.y));
        hi = glm::max(hi, Vec2(r.x, r.y));
    }
    // A cylinder or cone shows its round end when its axis points at the viewer.
    const float facing = std::abs((q * Vec3(0.f, 1.f, 0.f)).z);
    const bool round =
        p.shape == PrimitiveShape::Sphere || p.shape == PrimitiveShape::Capsule ||
        ((p.shape == PrimitiveShape::Cylinder || p.shape == PrimitiveShape::Cone) && facing > 0.7f);
    return {Vec2(p.offset.x, p.offset.y), hi - lo, round};
}

Transform* Layer(Transform* icon, const char* name) {
    for (int i = 0; i < icon->childCount(); ++i)
        if (icon->GetChild(i)->gameObject()->name() == name) return icon->GetChild(i);
    return nullptr;
}

void ClearLayer(Transform* layer) {
    if (!layer) return;
    for (Transform* child : layer->children()) {
        child->gameObject()->SetActive(false);  // gone from this frame on; destroyed at its end
        Destroy(child->gameObject());
    }
}

void DrawAdded(Transform* icon, const Model& model, const Model* base, float unit) {
    Transform* back = Layer(icon, kBackLayer);
    Transform* front = Layer(icon, kFrontLayer);
    ClearLayer(back);
    ClearLayer(front);
    if (!back || !front) return;
    for (const PartFrame& frame : kFrames) {
        std::vector<const ModelPrimitive*> added = Added(model, base, frame.part);
        // Back to front, so a hat's band sits over its crown as it does on the model.
        std::stable_sort(added.begin(), added.end(), [](const ModelPrimitive* a, const ModelPrimitive* b) {
            return a->offset.z < b->offset.z;
        });
        for (const ModelPrimitive* p : added) {
            const FrontView view = Front(*p);
            const Vec2 size = view.size * frame.scale * unit;
            if (size.x < 0.5f || size.y < 0.5f) continue;
            const Vec2 at = (frame.iconCentre + (view.centre - frame.partCentre) * frame.scale) * unit;
            Image* image = UiFactory::CreateImage("Added", p->offset.z < kBehind ? back : front);
            image->rectTransform()->SetSizeDelta(size);
            image->rectTransform()->SetAnchoredPosition(at);
            image->SetCornerRadius(std::min(size.x, size.y) * (view.round ? 0.5f : 0.2f));
            image->SetColor(model.ColourOf(*p));
            image->SetRaycastTarget(false);
        }
    }
}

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
    UiFactory::CreateRect(kBackLayer, icon->transform());
    for (const Piece& piece : kPieces) {
        Image* image = UiFactory::CreateImage(piece.name, icon->transform());
        image->rectTransform()->SetSizeDelta(piece.size * unit);
        image->rectTransform()->SetAnchoredPosition(piece.centre * unit);
        image->SetCornerRadius(std::min(piece.size.x, piece.size.y) * unit * piece.roundness);
        image->SetRaycastTarget(false);
    }
    UiFactory::CreateRect(kFrontLayer, icon->transform());
    Paint(icon, modelAddress);
    return icon;
}

void OutfitIcon::Paint(RectTransform* icon, const std::string& modelAddress) {
    if (!icon) return;
    AssetErrors errors;
    std::shared_ptr<const Model> model = ModelCache::Library().Load(modelAddress, errors);
    Transform* t = icon->transform();
    // An outfit that takes the hair off (a helmet, a mask) draws none.
    const bool hair = !model || HasNamed(*model, "Head", "hair");
    for (const Piece& piece : kPieces) {
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* child = t->GetChild(i)->gameObject();
            if (child->name() != piece.name) continue;
            if (auto* image = child->GetComponent<Image>())
                image->SetColor(SlotColour(model.get(), piece.slot));
            if (std::string_view(piece.name) == "Hair") child->SetActive(hair);
        }
    }
    const float unit = std::min(icon->sizeDelta().x, icon->sizeDelta().y) / 100.f;
    if (model) {
        std::shared_ptr<const Model> base = ModelCache::Library().Load(kBaseModel, errors);
        DrawAdded(t, *model, base.get(), unit);
    } else {
        ClearLayer(Layer(t, kBackLayer));
        ClearLayer(Layer(t, kFrontLayer));
    }
}
