/*
 * Loads into temporaries first and replaces the live configuration only once the whole load has
 * succeeded.
 */
#include "game/core/ConfigManager.h"

#include "game/core/ConfigLoader.h"
#include "game/core/ConfigReaders.h"

bool ConfigManager::Load(const AssetDatabase& database, AssetErrors& errors) {
    GameConfig game;
    SoundConfig sound;
    if (!ConfigLoader::Load(database, game, sound, errors)) return false;
    gameCfg = std::move(game);
    audioCfg = std::move(sound);
    // Without such a record the earlier buildSettings stay as they are.
    if (const ZEGameSetting* settings = gameCfg.FindRecord<ZEGameSetting>()) buildSettings = *settings;
    _loaded = true;
    // Use steps come after the moves, so they get the lasting gameCfg and not the emptied local.
    for (const ConfigReaders::File& file : ConfigReaders::Files())
        if (file.use) file.use(gameCfg, database);
    return true;
}
