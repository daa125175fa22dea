#include "app/AssetCheck.h"

#include "app/App.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigLoader.h"
#include "game/core/ConfigManager.h"
#include "game/match/MapData.h"
#include "game/match/MapNavCheck.h"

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
}  // namespace

int AssetCheck::Run(const std::filesystem::path& dataFolder, std::ostream& out) {
    // The same loaders the game starts with, so a file that passes here starts the game.
    Engine engine;
    engine.AddSystem(std::make_unique<AssetSystem>(dataFolder));
    AssetErrors errors;
    App::LoadDesignerData(AssetSystem::Database(), errors);
    auto config = Singleton<ConfigManager>::Instance();
    if (!config || !config->IsLoaded()) CheckMapsAgainstWhatCouldBeRead(AssetSystem::Database(), errors);
    MapNavCheck::CheckCatalogue(AssetSystem::Database(), errors);  // the bots' reach on each map
    for (const auto& line : errors.Errors()) out << line << "\n";
    for (const auto& line : errors.Warnings()) out << "warning: " << line << "\n";
    if (!errors.Ok()) {
        out << errors.Errors().size() << " problem(s) in " << dataFolder.string() << "\n";
        return 1;
    }
    out << "assets OK: " << dataFolder.string() << "\n";
    return 0;
}
