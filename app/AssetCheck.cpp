#include "app/AssetCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/TextureRecipe.h"
#include "game/core/ConfigLoader.h"
#include "game/core/ConfigManager.h"
#include "game/core/EnumTraits.h"
#include "game/core/Enums.h"
#include "game/match/MapData.h"
#include "game/match/MapNavCheck.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/SkinManager.h"

namespace {
// With errors in the configuration the game's load checks no map; check each one anyway
// against the catalogues as far as they could be read, so that one pass lists everything.
void CheckMapsAgainstWhatCouldBeRead(const AssetDatabase& database, AssetErrors& errors) {
    GameConfig game;
    SoundConfig sound;
    AssetErrors already;  // the configuration's own errors are reported once, by the game's load
    ConfigLoader::Load(database, game, sound, already);
    ModelLibrary models(database.DataFolder());
    const MapCatalogue catalogue = MapCatalogue::Of(game, models);
    for (const auto& map : game.mapCfgGroup.mapConfigs) {
        if (map->mapRef.empty() || !AssetDatabase::CheckRelativePath(map->mapRef).empty()) continue;
        if (AssetHandle asset = database.ReadJson(AssetDatabase::FileOfAddress(map->mapRef), errors))
            MapData::Parse(asset, catalogue, errors);
    }
}
// The JSON files under `folder` of the data folder, as paths relative to it ('/'-separated), sorted.
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& dataFolder, const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root = dataFolder / folder;
    if (!fs::is_directory(root, ec)) return files;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A folder named like a file is reported by the reader, as a file that is not one.
        if (it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(dataFolder).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

bool AssetCheck::CheckReadOnDemand(const std::filesystem::path& dataFolder, AssetErrors& errors) {
    const size_t before = errors.Errors().size();
    const AssetDatabase database(dataFolder);
    ModelLibrary models(dataFolder);
    for (const std::string& file : JsonFilesUnder(dataFolder, "models"))
        models.Load(file.substr(0, file.size() - 5), errors);  // by address: no ".json"
    // The models the game asks for by name, so a missing one is named too (the library keeps
    // what it has read: the ones listed above are not read twice).
    models.Load("models/characters/humanoid", errors);
    for (const auto& member : Members<Skin>()) models.Load(SkinManager::Address(member.value), errors);
    for (const auto& member : Members<HunterSkin>())
        models.Load(HunterSkinManager::Address(member.value), errors);
    TextureLibrary textures(dataFolder);
    for (const std::string& name : textures.List()) {
        // A recipe is read, not generated (that is the slow part, and it cannot fail once read).
        const std::string recipe = "textures/" + name + ".json";
        if (!std::filesystem::exists(dataFolder / ("textures/" + name + ".png")) &&
            std::filesystem::is_regular_file(dataFolder / recipe)) {
            if (AssetHandle handle = database.ReadJson(recipe, errors)) {
                JsonReader reader(handle, errors);
                const TextureRecipe read = TextureRecipe::Read(reader);
                // A portrait's model is read like any other, and a missing one names the portrait.
                if (read.pattern == TexturePattern::Portrait && !read.model.empty() &&
                    !models.Load(read.model, errors))
                    errors.AddFileError(database.DisplayPath(recipe),
                                        "its model " + read.model + " cannot be loaded");
            }
            continue;
        }
        textures.Load(name, errors);
    }
    // The graph every character plays is read even when anim/ cannot be listed.
    std::vector<std::string> graphs = JsonFilesUnder(dataFolder, "anim");
    if (std::find(graphs.begin(), graphs.end(), "anim/character.json") == graphs.end())
        graphs.insert(graphs.begin(), "anim/character.json");
    for (const std::string& file : graphs) AnimatorController::Load(database, file, errors);
    ParticlePresets presets;
    if (presets.LoadFolder(database, errors))
        for (const char* name : {ParticlePresets::kPoof, ParticlePresets::kConfetti,
                                 ParticlePresets::kBloodSplat, ParticlePresets::kStarClaim})
            if (!presets.Find(name))
                errors.AddFileError(database.DisplayPath("fx/" + std::string(name) + ".json"),
                                    "missing: the game plays this burst");
    return errors.Errors().size() == before;
}

int AssetCheck::Run(const std::filesystem::path& dataFolder, std::ostream& out) {
    // The same loaders the game starts with, so a file that passes here starts the game.
    Engine engine;
    engine.AddSystem(std::make_unique<AssetSystem>(dataFolder));
    AssetErrors errors;
    App::LoadDesignerData(AssetSystem::Database(), errors);
    auto config = Singleton<ConfigManager>::Instance();
    if (!config || !config->IsLoaded()) CheckMapsAgainstWhatCouldBeRead(AssetSystem::Database(), errors);
    MapNavCheck::CheckCatalogue(AssetSystem::Database(), errors);  // the bots' reach on each map
    CheckReadOnDemand(dataFolder, errors);
    for (const auto& line : errors.Errors()) out << line << "\n";
    for (const auto& line : errors.Warnings()) out << "warning: " << line << "\n";
    if (!errors.Ok()) {
        out << errors.Errors().size() << " problem(s) in " << dataFolder.string() << "\n";
        return 1;
    }
    out << "assets OK: " << dataFolder.string() << "\n";
    return 0;
}
