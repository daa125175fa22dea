// The map parser on any document, checked against the shipped catalogues and models.
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/ModelLibrary.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/ConfigLoader.h"
#include "game/match/MapData.h"

namespace {
// Members are built in declaration order, so models is ready before the constructor body derives
// the catalogue from it and the loaded game.
struct Catalogue {
    GameConfig game;
    SoundConfig sound;
    ModelLibrary models{fuzz::DataFolder()};
    MapCatalogue catalogue;

    Catalogue() {
        AssetErrors errors;
        // Stops the process, since without its configuration there is no catalogue to check maps
        // against.
        if (!ConfigLoader::Load(AssetDatabase(fuzz::DataFolder()), game, sound, errors))
            fuzz::Fail("the shipped configuration does not load: " + errors.Report());
        catalogue = MapCatalogue::Of(game, models);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Built on the first input and kept, so later inputs pay only for their own parse.
    static Catalogue shipped;
    AssetErrors errors;
    AssetHandle document = fuzz::ParseDocument(data, size, "maps/fuzz.json", errors);
    if (!document) return 0;
    MapData::Parse(document, shipped.catalogue, errors);
    return 0;
}
