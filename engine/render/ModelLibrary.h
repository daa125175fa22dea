#pragma once
// Loads models from the data folder by address ("models/props/chair" -> models/props/chair.json)
// and keeps them for the life of the library. A document with a "model" member is a variant (an
// outfit): it names its base model and changes it:
//   { "model": "models/characters/humanoid", "scale": 1.2, "slots": { "shirt": "#aa2222" },
//     "accessories": [ { "part": "Head", "primitives": [ ... ] } ], "hide": ["hair"] }
// The answer is always the finished model, so callers never see the difference. Every texture a
// model names is loaded through textures() as the model loads, so a missing or bad texture fails
// the model (with the file and pointer of both) instead of showing white in the game.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Model.h"
#include "engine/render/TextureLibrary.h"

class ModelLibrary {
public:
    explicit ModelLibrary(std::filesystem::path dataFolder);

    // Null when the file is missing or holds errors (each one recorded in `errors`).
    std::shared_ptr<const Model> Load(std::string_view address, AssetErrors& errors);
    // Addresses of every model file directly in `folder` ("models/props"), sorted by name.
    std::vector<std::string> List(std::string_view folder) const;

    const std::filesystem::path& DataFolder() const { return _assets.DataFolder(); }
    TextureLibrary& textures() { return _textures; }

    // Reads a model or variant document; `loadBase` is asked for a variant's base model.
    static std::shared_ptr<const Model> Read(
        JsonReader& reader, const std::function<std::shared_ptr<const Model>(const std::string&)>& loadBase,
        const TextureCheck& checkTexture = {});

private:
    AssetDatabase _assets;
    TextureLibrary _textures;
    std::unordered_map<std::string, std::shared_ptr<const Model>> _cache;
    int _depth = 0;  // variants of variants, guarded against loops
};
