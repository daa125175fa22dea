/*
 * Turns a texture name into a shared, read-only image. Load answers from the cache or calls Read,
 * which checks the name, looks for a recipe or a PNG, and either generates the pixels, hands a
 * portrait recipe to Portrait, or decodes the file with DecodeImage. DecodeImage runs
 * CheckPngChunks first and gives the decoder the filtered bytes. A failed Read returns null with
 * the reason added to the caller's AssetErrors, and Load caches that null as well.
 */
#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/assets/JsonReader.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelPortrait.h"
#include "engine/render/TextureRecipe.h"

// The one place stb_image is compiled; PNG is the only format the data ships in.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace {
constexpr const char* kFolder = "textures/";

// Portraits being painted on this thread: a model whose own texture is a portrait of it would
// otherwise paint itself for ever.
thread_local int tPortraitDepth = 0;

// A path that cannot be examined counts as absent instead of throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Widened before shifting so that a top byte of 128 or more does not shift into an int's sign bit;
// bytes 0, 0, 1, 2 give 258.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Walks the chunks of a PNG file before the decoder sees it: the decoder says nothing useful
// about a file cut short, and an IDAT chunk without data is undefined behaviour inside it.
// Answers why the file is refused ("" when its chunks are sound) and fills `clean` with the
// file less its empty IDAT chunks, which hold nothing.
std::string CheckPngChunks(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& clean) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first because std::equal reads eight bytes.
    if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.begin()))
        return "it does not start with the PNG signature";
    clean.assign(bytes.begin(), bytes.begin() + 8);
    size_t at = 8;
    bool first = true;
    while (at < bytes.size()) {
        // A chunk is four bytes of length, four of type, the data and a four-byte checksum, so 12
        // is the smallest.
        if (bytes.size() - at < 12)
            return "the file is cut short: " + std::to_string(bytes.size() - at) + " stray bytes at byte " +
                   std::to_string(at) + " are no whole chunk";
        const uint32_t length = BigEndian32(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (!std::all_of(type.begin(), type.end(),
                         [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            return "the chunk at byte " + std::to_string(at) + " has no valid type";
        // Subtracting from what is left avoids overflow in at + 12 + length, and cannot wrap since
        // at least 12 bytes remain: with 20 left, a length of 8 fits and 9 is refused.
        if (length > bytes.size() - at - 12)
            return "the file is cut short: its " + type + " chunk at byte " + std::to_string(at) + " needs " +
                   std::to_string(length) + " bytes of data, the file holds " +
                   std::to_string(bytes.size() - at - 12) + " more";
        if (first && type != "IHDR") return "its first chunk is " + type + ", not IHDR";
        first = false;
        const size_t end = at + 12 + length;
        if (!(type == "IDAT" && length == 0))
            clean.insert(clean.end(), bytes.begin() + at, bytes.begin() + end);
        // Bytes after IEND are ignored and stay out of clean.
        if (type == "IEND") return "";
        at = end;
    }
    return "the file is cut short: it ends after " + std::to_string(bytes.size()) +
           " bytes without an IEND chunk";
}
}  // namespace

TextureLibrary::TextureLibrary(std::filesystem::path dataFolder) : _assets(std::move(dataFolder)) {}

// Null results are cached too, so a failed name adds its errors on the first call alone, and a
// file repaired later needs a new library to be seen.
std::shared_ptr<const TextureImage> TextureLibrary::Load(std::string_view name, AssetErrors& errors) {
    const std::string key(name);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    auto texture = Read(key, errors);
    _cache.emplace(key, texture);
    return texture;
}

std::shared_ptr<const TextureImage> TextureLibrary::Read(const std::string& name, AssetErrors& errors) const {
    const std::string base = kFolder + name;
    // The name is checked before it reaches the file system.
    if (const std::string why = AssetDatabase::CheckRelativePath(name); !why.empty()) {
        errors.AddFileError(_assets.DisplayPath(base), "refused as a texture name: " + why);
        return nullptr;
    }
    const std::string recipeFile = base + ".json", imageFile = base + ".png";
    const bool hasRecipe = IsFile(DataFolder() / recipeFile), hasImage = IsFile(DataFolder() / imageFile);
    if (hasRecipe && hasImage) {
        errors.AddFileError(_assets.DisplayPath(base),
                            "both " + name + ".json and " + name + ".png exist; keep one of them");
        return nullptr;
    }
    if (hasRecipe) {
        AssetHandle handle = _assets.ReadJson(recipeFile, errors);
        if (!handle) return nullptr;
        // The caller's list may hold earlier errors, so growth, not emptiness, marks this recipe
        // as bad.
        const size_t before = errors.Errors().size();
        JsonReader reader(handle, errors);
        const TextureRecipe recipe = TextureRecipe::Read(reader);
        if (errors.Errors().size() != before) return nullptr;
        if (recipe.pattern == TexturePattern::Portrait) return Portrait(recipe, recipeFile, errors);
        return std::make_shared<const TextureImage>(recipe.Generate());
    }
    if (hasImage) {
        if (std::string outside = _assets.CheckInside(imageFile); !outside.empty()) {
            errors.AddFileError(_assets.DisplayPath(imageFile), "refused: " + outside);
            return nullptr;
        }
        std::ifstream in(DataFolder() / imageFile, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::string why;
        std::optional<TextureImage> image = in.bad() ? std::nullopt : DecodeImage(bytes, why);
        if (!image) {
            errors.AddFileError(_assets.DisplayPath(imageFile), "cannot be read as a PNG image: " + why);
            return nullptr;
        }
        return std::make_shared<const TextureImage>(std::move(*image));
    }
    errors.AddFileError(_assets.DisplayPath(base), "no such texture: expected " + name +
                                                       ".json (a recipe) or " + name + ".png in textures/");
    return nullptr;
}

std::shared_ptr<const TextureImage> TextureLibrary::Portrait(const TextureRecipe& recipe,
                                                             const std::string& file,
                                                             AssetErrors& errors) const {
    // The count is per thread, not per library, so a portrait requested during the model load
    // below is caught even if it comes through another TextureLibrary.
    if (tPortraitDepth > 0) {
        errors.AddFileError(_assets.DisplayPath(file),
                            "a portrait of " + recipe.model +
                                " is asked for while another portrait is painted: a "
                                "model's texture cannot be a portrait");
        return nullptr;
    }
    if (!_portraitModels) _portraitModels = std::make_shared<ModelLibrary>(DataFolder());
    // Raised just for the load, where a model's textures can lead back here; lowered before the
    // null check so that both outcomes restore it.
    ++tPortraitDepth;
    auto model = _portraitModels->Load(recipe.model, errors);
    --tPortraitDepth;
    if (!model) {
        // Follows whatever the model load reported, to name the recipe that asked for the model.
        errors.AddFileError(_assets.DisplayPath(file), "its model " + recipe.model + " cannot be loaded");
        return nullptr;
    }
    return std::make_shared<const TextureImage>(PaintPortrait(*model, recipe.portrait));
}

std::optional<TextureImage> TextureLibrary::DecodeImage(const std::vector<uint8_t>& bytes, std::string& why) {
    // The decoder takes its length as an int, hence the limit; clean is no longer than bytes, so
    // the cast below fits too.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        why = bytes.empty() ? "the file is empty" : "the file is too large";
        return std::nullopt;
    }
    std::vector<uint8_t> clean;
    why = CheckPngChunks(bytes, clean);
    if (!why.empty()) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    const int length = static_cast<int>(clean.size());
    // Size first: a small file can claim a huge image, and decoding would allocate it.
    if (!stbi_info_from_memory(clean.data(), length, &width, &height, &channels)) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
        return std::nullopt;
    }
    // At the limit, 4096 x 4096 texels take 64 MiB as RGBA.
    if (width > kMaxImageSide || height > kMaxImageSide) {
        why = std::to_string(width) + " x " + std::to_string(height) + " texels is larger than " +
              std::to_string(kMaxImageSide) + " a side";
        return std::nullopt;
    }
    // The last argument asks for four channels whatever the file holds; channels receives the
    // file's own count, so the copy below multiplies by 4 instead.
    stbi_uc* pixels = stbi_load_from_memory(clean.data(), length, &width, &height, &channels, 4);
    if (!pixels) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "corrupt data";
        return std::nullopt;
    }
    TextureImage image;
    image.width = width;
    image.height = height;
    // Copied into the vector because the decoder's buffer must go back through stbi_image_free.
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

// Lists names without opening the files, so a name here can still fail in Load. A folder that does
// not exist sets ec and leaves the list empty.
std::vector<std::string> TextureLibrary::List() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "textures", ec)) {
        const auto extension = entry.path().extension();
        // The match is exact: planks.PNG is passed over.
        if (entry.is_regular_file(ec) && (extension == ".json" || extension == ".png"))
            out.push_back(entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    // std::unique drops adjacent duplicates alone, so the sort comes first; planks.json beside
    // planks.png gives one planks, which Load refuses.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
