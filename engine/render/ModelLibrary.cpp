/*
 * Turns an address into a finished, shared model. Load answers from the cache or opens the
 * document and hands it to Read, which either parses a plain model or copies a base and applies
 * the variant's changes to it. Bases come back through Load by way of a callback, so they are
 * cached as well and the nesting depth is counted across the recursion. Success is judged by
 * whether the error count grew.
 */
#include "engine/render/ModelLibrary.h"

#include <algorithm>

#include "engine/assets/JsonReader.h"

namespace {
constexpr int kMaxVariantDepth = 4;

// Edits the copied base in a fixed order: scale, slot colours, hidden primitives, accessories,
// then a check of the result. Problems are recorded in the reader and the work goes on, so one
// load can report several; Read rejects the model afterwards.
void ApplyVariant(JsonReader& reader, Model& model, const TextureCheck& checkTexture) {
    reader.WarnUnknownMembers({"name", "model", "scale", "slots", "accessories", "hide", "notes"});
    if (reader.Has("scale")) {
        JsonReader s = reader.Member("scale");
        const Vec3 scale = s.Json().is_number() ? Vec3(s.AsFloat(ValueRange::AtLeast(0.01f))) : s.AsVec3();
        // Multiplies the base's scale instead of replacing it: a base of 2 with a variant of 1.2
        // ends at 2.4. A single number scales all three axes.
        model.SetScale(model.scale() * scale);
    }
    reader.OptionalMembers(
        "slots", [&](const std::string& key, JsonReader& value) { model.slots()[key] = value.AsColour(); });
    // Hiding runs before accessories are added, so an accessory may reuse the name of a primitive
    // it replaces. Each name removes its matches from every part; a name listed twice finds
    // nothing the second time and counts as an error.
    for (const std::string& name :
         reader.Has("hide") ? reader.StringList("hide") : std::vector<std::string>{}) {
        size_t removed = 0;
        for (ModelPart& part : model.parts()) {
            auto& list = part.primitives;
            const size_t before = list.size();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const ModelPrimitive& p) { return p.name == name; }),
                       list.end());
            removed += before - list.size();
        }
        if (removed == 0)
            reader.AddError("hide", "expected names of primitives of the base model, got \"" + name + "\"");
    }
    reader.OptionalObjects("accessories", [&](JsonReader& item) {
        item.WarnUnknownMembers({"part", "primitives"});
        const std::string partName = item.StringOr("part", "");
        const int part = model.FindPart(partName);
        if (part < 0) item.AddError("part", "expected a part of the base model, got \"" + partName + "\"");
        // Primitives are read even when the part is unknown, so their own errors are reported too;
        // they are just not attached.
        item.Objects("primitives", [&](JsonReader& p) {
            ModelPrimitive primitive = Model::ReadPrimitive(p, checkTexture);
            if (part >= 0)
                model.parts()[static_cast<size_t>(part)].primitives.push_back(std::move(primitive));
        });
    });
    // Must come last: slots set above count, hidden primitives no longer need a colour, and new
    // accessories do.
    for (const ModelPart& part : model.parts())
        for (const ModelPrimitive& p : part.primitives)
            if (!p.slot.empty() && !model.slots().contains(p.slot))
                reader.AddError("slots",
                                "expected a colour for slot \"" + p.slot + "\", which a primitive uses");
}
}  // namespace

ModelLibrary::ModelLibrary(std::filesystem::path dataFolder) : _assets(dataFolder), _textures(dataFolder) {}

std::shared_ptr<const Model> ModelLibrary::Read(
    JsonReader& reader, const std::function<std::shared_ptr<const Model>(const std::string&)>& loadBase,
    const TextureCheck& checkTexture) {
    // The error list may already hold entries from earlier loads, so only growth during this call
    // means failure.
    const size_t errorsBefore = reader.Errors().Errors().size();
    std::shared_ptr<Model> model;
    if (reader.Has("model")) {
        const std::string baseAddress = reader.String("model", TextRule::NonEmpty);
        std::shared_ptr<const Model> base = baseAddress.empty() ? nullptr : loadBase(baseAddress);
        if (!base) {
            reader.AddError("model", "expected the address of a loadable model, got \"" + baseAddress + "\"");
            return nullptr;
        }
        // The base is shared with the cache and other users, so the variant changes its own copy.
        model = std::make_shared<Model>(*base);
        ApplyVariant(reader, *model, checkTexture);
    } else {
        model = std::make_shared<Model>(Model::Read(reader, checkTexture));
    }
    if (reader.Errors().Errors().size() != errorsBefore) return nullptr;
    return model;
}

std::shared_ptr<const Model> ModelLibrary::Load(std::string_view address, AssetErrors& errors) {
    const std::string key(address);
    // Looked up before the depth check, so a cached base loads at any depth. Failures aren't
    // cached: asking again reads the file again and reports its errors again.
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    // Depths 0 to 3 pass, so a chain of four uncached documents loads and a fifth is refused. This
    // also ends a loop of variants, as none of them reaches the cache before its Read returns.
    if (_depth >= kMaxVariantDepth) {
        errors.AddFileError(_assets.DisplayPath(AssetDatabase::FileOfAddress(address)),
                            "variants nest too deep (a variant naming itself?)");
        return nullptr;
    }
    const std::string why = AssetDatabase::CheckRelativePath(address);
    if (!why.empty()) {
        errors.AddFileError(key, why);
        return nullptr;
    }
    AssetHandle handle = _assets.ReadJson(AssetDatabase::FileOfAddress(address), errors);
    if (!handle) return nullptr;
    JsonReader reader(handle, errors);
    ++_depth;
    auto model = Read(
        reader, [&](const std::string& base) { return Load(base, errors); },
        [&](const std::string& name, JsonReader& at) {
            if (!_textures.Load(name, errors))
                at.AddError("expected a texture that loads from textures/, got \"" + name + "\"");
        });
    --_depth;
    if (model) _cache.emplace(key, model);
    return model;
}

// Gives addresses that Load accepts: "chair.json" in "models/props" becomes "models/props/chair".
// A folder that can't be opened gives an empty list. Sorting is needed because directory order is
// unspecified.
std::vector<std::string> ModelLibrary::List(std::string_view folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    const std::filesystem::path dir = _assets.DataFolder() / std::string(folder);
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        out.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}
