#pragma once
// A model as designers write it (assets/models/**/*.json): primitives grouped into named parts.
// A prop is one list of primitives; a character is a hierarchy of parts (Hips > Torso > Head ...)
// that become separate child objects so an animator can pose them. Colours are literal or name a
// colour slot ("@shirt") that an outfit (ModelVariant) fills in.
//
//   { "primitives": [ { "shape": "box", "size": [1, 0.1, 1], "offset": [0, 0.5, 0],
//                       "rotation": [0, 45, 0], "colour": "#aa7744", "alpha": 1,
//                       "texture": "planks", "textureTile": 0.8 } ],
//     "slots": { "shirt": "#3366cc" },
//     "parts": [ { "name": "Torso", "parent": "Hips", "position": [0, 0.1, 0], "primitives": [...] } ] }
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveShape.h"

class JsonReader;

// Asked for every texture a primitive names, with the reader on its "texture" member, so a
// loader can check that the texture exists and record an error there when it does not.
using TextureCheck = std::function<void(const std::string& name, JsonReader& at)>;

// A primitive's material is its colour, its alpha and optionally a texture. "texture" names a file
// of assets/textures/ without its extension ("planks" -> planks.json, a recipe, or planks.png);
// the texel multiplies the colour, so a pale texture takes the primitive's hue and one texture
// serves every wood. By default the texture repeats every "tile" metres of its recipe (1 m for a
// PNG) over the surface, whatever the primitive's size: floor tiles stay 30 cm on any floor.
// "textureTile" overrides that (metres per repeat; 0 stretches the texture once over each face,
// as a crate's side or a screen wants). Code that builds primitives itself sets the same two
// members: `floor.texture = "tiles"; floor.textureTile = 0.6f;` (ModelLibrary checks the textures
// of model files as they load; one named only in code that cannot be loaded draws white, with a
// warning). Shipped: planks (floor boards), tiles (kitchen and bathroom floors), checker (the
// tutorial floor), wood (furniture grain), crate (a crate's side), staves (a barrel's side).
struct ModelPrimitive {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 size{1.f};                    // metres, full extents
    Vec3 offset{0.f};                  // centre in the part's space, metres
    Vec3 rotation{0.f};                // Euler degrees (z, x, y order)
    Color colour{1.f};                 // alpha < 1 draws in the transparent pass
    std::string slot;                  // non-empty: the colour comes from this slot
    std::string name;                  // optional; an outfit can hide a named primitive
    float angle = 90.f;                // Fan only: opening in degrees
    std::string texture;               // "" = none; a name in assets/textures/
    std::optional<float> textureTile;  // metres per repeat; 0 = once per face; absent = the texture's own

    Mat4 LocalMatrix() const;  // offset and rotation (the size is baked into the mesh)
};

struct ModelPart {
    std::string name;    // "" for the root part
    std::string parent;  // "" = the root
    Vec3 position{0.f};  // of the part's pivot, in its parent's space
    Vec3 rotation{0.f};  // Euler degrees
    std::vector<ModelPrimitive> primitives;
};

struct Bounds {
    Vec3 min{0.f}, max{0.f};
    bool empty = true;
    void Encapsulate(const Vec3& p);
    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

class Model {
public:
    // Reads a model document; problems go to the reader's errors and reading goes on.
    static Model Read(JsonReader& reader, const TextureCheck& checkTexture = {});

    // Part 0 is the root (the top-level "primitives"); the others follow in file order, each
    // after its parent.
    const std::vector<ModelPart>& parts() const { return _parts; }
    std::vector<ModelPart>& parts() { return _parts; }
    const std::unordered_map<std::string, Color>& slots() const { return _slots; }
    std::unordered_map<std::string, Color>& slots() { return _slots; }
    Vec3 scale() const { return _scale; }
    void SetScale(const Vec3& s) { _scale = s; }

    int FindPart(const std::string& name) const;  // -1 when absent
    // The colour a primitive shows: its slot's colour when it names one, else its own.
    Color ColourOf(const ModelPrimitive& primitive) const;
    // Axis-aligned bounds of every primitive with the parts in their rest pose, scale applied.
    Bounds RestBounds() const;
    Mat4 PartRestMatrix(int index) const;  // root space

    // Reads one primitive (also used by outfits for their accessories).
    static ModelPrimitive ReadPrimitive(JsonReader& reader, const TextureCheck& checkTexture = {});

private:
    std::vector<ModelPart> _parts{ModelPart{}};
    std::unordered_map<std::string, Color> _slots;
    Vec3 _scale{1.f};
};
