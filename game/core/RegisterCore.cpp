/*
 * Passes the registry on to GameScenes, which adds the scene builders.
 */
#include "game/core/RegisterCore.h"

#include "game/core/GameScenes.h"

void RegisterCore(GameRegistry& registry) { GameScenes::Register(registry); }
