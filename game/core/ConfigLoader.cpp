/*
 * Runs each registered reader on its parsed file, in the order Files() gives, and lets a bad file
 * be skipped so that the rest still report their problems.
 */
#include "game/core/ConfigLoader.h"

#include "engine/assets/JsonReader.h"
#include "game/core/ConfigReaders.h"

bool ConfigLoader::Load(const AssetDatabase& database, GameConfig& game, SoundConfig& sound,
                        AssetErrors& errors) {
    // Success means no growth from this count, so errors already in the list from earlier work do
    // not fail the load.
    const size_t errorsBefore = errors.Errors().size();
    ConfigTarget target{database, game, sound};
    for (const ConfigReaders::File& file : ConfigReaders::Files()) {
        // The database reports a file that cannot be read or parsed.
        AssetHandle asset = database.ReadJson(file.path, errors);
        if (!asset) continue;
        JsonReader root(asset, errors);
        // Readers expect members on the root, so an array or a bare value stops here.
        if (!root.Json().is_object()) {
            root.AddError("expected an object, got " + JsonReader::Describe(root.Json()));
            continue;
        }
        file.read(root, target);
    }
    return errors.Errors().size() == errorsBefore;
}
