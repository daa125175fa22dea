/*
 * Fetches the registry that belongs to the engine and runs the Register functions on it. The
 * registered flag sits in that registry and is set before the first of them, so a nested call
 * returns at once instead of registering everything twice.
 */
#include "game/RegisterAll.h"

#include "engine/core/Engine.h"
#include "game/bots/RegisterBots.h"
#include "game/characters/RegisterCharacters.h"
#include "game/collect/RegisterCollect.h"
#include "game/core/GameRegistry.h"
#include "game/core/RegisterCore.h"
#include "game/match/RegisterMatch.h"
#include "game/progression/RegisterProgression.h"
#include "game/services/RegisterServices.h"
#include "game/ui/RegisterUi.h"

GameRegistry& RegisterAll(Engine& engine) {
    GameRegistry& registry = GameRegistry::Of(engine);
    if (registry.registered) return registry;
    registry.registered = true;
    RegisterCore(registry);
    RegisterCharacters(registry);
    RegisterBots(registry);
    RegisterMatch(registry);
    RegisterCollect(registry);
    RegisterUi(registry);
    RegisterProgression(registry);
    RegisterServices(registry);
    return registry;
}
