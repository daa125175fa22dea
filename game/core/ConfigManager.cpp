#include "game/core/ConfigManager.h"

#include "game/core/ConfigLoader.h"

bool ConfigManager::Load(const AssetDatabase& database, AssetErrors& errors) {
    GameConfig game;
    SoundConfig sound;
    if (!ConfigLoader::Load(database, game, sound, errors)) return false;
    gameCfg = std::move(game);
    audioCfg = std::move(sound);
    _loaded = true;
    return true;
}
