#pragma once
// Textures by name from the data folder's textures/ ("planks" -> textures/planks.json, a recipe
// generated on load, or textures/planks.png, decoded with stb_image), kept for the life of the
// library. Names follow the rules of addresses: '/'-separated, inside the data folder. A texture
// has one file: both a recipe and an image of one name is an error, so nobody edits the wrong one.
// A PNG repeats every metre of a surface (a primitive's "textureTile" can say otherwise). A
// "portrait" recipe is a picture of a model, loaded from the same data folder and painted here.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/TextureImage.h"

class ModelLibrary;
struct TextureRecipe;

class TextureLibrary {
public:
    static constexpr int kMaxImageSide = 4096;  // texels; larger images are refused

    explicit TextureLibrary(std::filesystem::path dataFolder);

    // Null when the texture is missing or bad, each problem recorded in `errors` with its file
    // (and JSON pointer for a recipe). A name that failed once answers null again at once.
    std::shared_ptr<const TextureImage> Load(std::string_view name, AssetErrors& errors);
    // Names of every texture directly in textures/, sorted.
    std::vector<std::string> List() const;

    const std::filesystem::path& DataFolder() const { return _assets.DataFolder(); }

    // Decodes an image file held in memory (PNG) to RGBA; nothing, with the reason in `why`,
    // when it is not one or is larger than kMaxImageSide.
    static std::optional<TextureImage> DecodeImage(const std::vector<uint8_t>& bytes, std::string& why);

private:
    std::shared_ptr<const TextureImage> Read(const std::string& name, AssetErrors& errors) const;
    // A "portrait" recipe read from `file`: its model loaded and painted.
    std::shared_ptr<const TextureImage> Portrait(const TextureRecipe& recipe, const std::string& file,
                                                 AssetErrors& errors) const;

    AssetDatabase _assets;
    std::unordered_map<std::string, std::shared_ptr<const TextureImage>> _cache;  // null: failed
    // The models portraits paint, read once for all of them (made on the first portrait).
    mutable std::shared_ptr<ModelLibrary> _portraitModels;
};
