/*
 * Reads models from JSON and answers questions about their colours, part poses and bounds. Read
 * fills the root part first, then the slots, the scale and the child parts, and checks slot use
 * once everything is known. Problems are recorded on the reader and the model is still returned,
 * so the caller has to look at the reader's errors. Parts refer to their parents by name, and
 * FindPart resolves those names both while reading and when PartRestMatrix climbs the hierarchy
 * for RestBounds.
 */
#include "engine/render/Model.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"

namespace {
const EnumNames<PrimitiveShape> kShapeNames{
    "primitive shape (box, cylinder, sphere, capsule, cone, plane, fan)", ParsePrimitiveShape, nullptr};

std::vector<ModelPrimitive> ReadPrimitives(JsonReader& reader, const char* member,
                                           const TextureCheck& checkTexture) {
    std::vector<ModelPrimitive> out;
    reader.OptionalObjects(
        member, [&](JsonReader& item) { out.push_back(Model::ReadPrimitive(item, checkTexture)); });
    return out;
}

void AddCorners(Bounds& b, const Mat4& m, const Vec3& half) {
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs: i = 5 gives +x, -y, +z. All eight corners are
        // needed, since after a rotation any of them may be the extreme one.
        const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        b.Encapsulate(Vec3(m * Vec4(corner, 1.f)));
    }
}
}  // namespace

Mat4 ModelPrimitive::LocalMatrix() const {
    // The rotation applies first, so the primitive turns about its own centre and not about the
    // part's origin.
    return glm::translate(Mat4(1.f), offset) * glm::mat4_cast(Quaternion::Euler(rotation));
}

void Bounds::Encapsulate(const Vec3& p) {
    if (empty) {
        // The first point replaces the zero defaults, which would otherwise pull the origin into
        // every box.
        min = max = p;
        empty = false;
    } else {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

ModelPrimitive Model::ReadPrimitive(JsonReader& reader, const TextureCheck& checkTexture) {
    reader.WarnUnknownMembers({"shape", "size", "offset", "rotation", "colour", "alpha", "name", "angle",
                               "texture", "textureTile"});
    ModelPrimitive p;
    p.shape = reader.Enum("shape", kShapeNames);
    p.size = reader.Vec3("size");
    // Planes and fans are flat, so they alone may have a y size of 0.
    if (reader.Has("size") &&
        (p.size.x <= 0.f || p.size.z <= 0.f ||
         (p.size.y <= 0.f && p.shape != PrimitiveShape::Plane && p.shape != PrimitiveShape::Fan)))
        reader.AddError("size", "expected every size above 0 metres");
    p.offset = reader.Vec3Or("offset", Vec3(0.f));
    p.rotation = reader.Vec3Or("rotation", Vec3(0.f));
    JsonReader colour = reader.Member("colour");
    if (colour.Json().is_string() && colour.Json().get_ref<const std::string&>().starts_with("@")) {
        // "@shirt" stores the slot "shirt". The primitive's own colour stays white with alpha 1,
        // which leaves its alpha free to act as a multiplier in ColourOf.
        p.slot = colour.Json().get_ref<const std::string&>().substr(1);
        if (p.slot.empty()) colour.AddError("expected a slot name after @");
    } else {
        p.colour = reader.ColourOr("colour", Colors::white);
    }
    // Falls back to the alpha the colour already has, so an explicit "alpha" replaces it and a
    // missing one keeps it.
    p.colour.w = reader.FloatOr("alpha", p.colour.w, ValueRange::Between(0.f, 1.f));
    p.name = reader.StringOr("name", "");
    p.angle = reader.FloatOr("angle", 90.f, ValueRange::Between(1.f, 360.f));
    p.texture = reader.StringOr("texture", "", TextRule::NonEmpty);
    if (!p.texture.empty()) {
        JsonReader at = reader.Member("texture");
        // Texture names become paths under textures/: the same rules as any address.
        if (const std::string why = AssetDatabase::CheckRelativePath(p.texture); !why.empty()) {
            at.AddError("expected a texture name inside textures/ (" + why + ")");
        } else if (checkTexture) {
            checkTexture(p.texture, at);
        }
    }
    if (reader.Has("textureTile")) {
        // Assigned only when the member is present, because an absent value and 0 mean different
        // things.
        p.textureTile = reader.FloatOr("textureTile", 0.f, ValueRange::AtLeast(0.f));
        if (p.texture.empty()) reader.Member("textureTile").AddWarning("has no effect without a texture");
    }
    return p;
}

Model Model::Read(JsonReader& reader, const TextureCheck& checkTexture) {
    reader.WarnUnknownMembers({"name", "primitives", "slots", "parts", "scale", "notes"});
    Model model;
    model._parts[0].primitives = ReadPrimitives(reader, "primitives", checkTexture);
    reader.OptionalMembers(
        "slots", [&](const std::string& key, JsonReader& value) { model._slots[key] = value.AsColour(); });
    if (reader.Has("scale")) {
        JsonReader s = reader.Member("scale");
        // A single number scales all axes alike: 2 becomes (2, 2, 2).
        model._scale = s.Json().is_number() ? Vec3(s.AsFloat(ValueRange::AtLeast(0.01f))) : s.AsVec3();
    }
    reader.OptionalObjects("parts", [&](JsonReader& item) {
        item.WarnUnknownMembers({"name", "parent", "position", "rotation", "primitives"});
        ModelPart part;
        part.name = item.String("name", TextRule::NonEmpty);
        part.parent = item.StringOr("parent", "");
        part.position = item.Vec3Or("position", Vec3(0.f));
        part.rotation = item.Vec3Or("rotation", Vec3(0.f));
        part.primitives = ReadPrimitives(item, "primitives", checkTexture);
        // The part is appended only after both checks, so FindPart searches earlier parts alone
        // and a part naming itself as its parent is reported.
        if (!part.name.empty() && model.FindPart(part.name) >= 0)
            item.AddError("name", "expected a part name used once, got \"" + part.name + "\" again");
        if (!part.parent.empty() && model.FindPart(part.parent) < 0)
            item.AddError("parent",
                          "expected the name of a part listed before this one, got \"" + part.parent + "\"");
        model._parts.push_back(std::move(part));
    });
    // Slots are checked last: they may be declared after the primitives that use them.
    for (size_t pi = 0; pi < model._parts.size(); ++pi)
        for (const ModelPrimitive& p : model._parts[pi].primitives)
            if (!p.slot.empty() && !model._slots.contains(p.slot))
                reader.AddError("slots",
                                "expected a colour for slot \"" + p.slot + "\", which a primitive uses");
    return model;
}

int Model::FindPart(const std::string& name) const {
    // Starts at 1 because the root has no name of its own; the empty name leads to it through the
    // return below.
    for (size_t i = 1; i < _parts.size(); ++i)
        if (_parts[i].name == name) return static_cast<int>(i);
    return name.empty() ? 0 : -1;
}

Color Model::ColourOf(const ModelPrimitive& primitive) const {
    if (primitive.slot.empty()) return primitive.colour;
    auto it = _slots.find(primitive.slot);
    // An undeclared slot shows as magenta, which stands out on screen.
    Color c = it == _slots.end() ? Color(1.f, 0.f, 1.f, 1.f) : it->second;
    // The two alphas multiply: a slot at 0.8 on a primitive at 0.5 gives 0.4.
    c.w *= primitive.colour.w;
    return c;
}

Mat4 Model::PartRestMatrix(int index) const {
    Mat4 m(1.f);
    // Climbs from the part to the root, putting each parent's transform on the left so that the
    // child's applies first. Both 0 (the root) and -1 (no such parent) end the loop, and index 0
    // gives the identity.
    for (int i = index; i > 0;) {
        const ModelPart& part = _parts[static_cast<size_t>(i)];
        m = glm::translate(Mat4(1.f), part.position) * glm::mat4_cast(Quaternion::Euler(part.rotation)) * m;
        i = FindPart(part.parent);
    }
    return m;
}

Bounds Model::RestBounds() const {
    Bounds b;
    const Mat4 scale = glm::scale(Mat4(1.f), _scale);
    for (size_t i = 0; i < _parts.size(); ++i) {
        // Scale is outermost, so it stretches the distances between parts as well as the
        // primitives.
        const Mat4 part = scale * PartRestMatrix(static_cast<int>(i));
        for (const ModelPrimitive& p : _parts[i].primitives) {
            Vec3 half = p.size * 0.5f;
            // A fan's size.x serves as its radius, not its full width: 2 gives half extents of 2,
            // not 1. The box covers the full circle whatever the opening angle.
            if (p.shape == PrimitiveShape::Fan) half = Vec3(p.size.x, 0.f, p.size.x);
            AddCorners(b, part * p.LocalMatrix(), half);
        }
    }
    return b;
}
