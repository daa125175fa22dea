/*
 * Finds the AssetSystem registered with the current engine and returns the database it owns.
 */
#include "engine/assets/AssetSystem.h"

#include <cassert>

#include "engine/core/Engine.h"

AssetDatabase& AssetSystem::Database() {
    auto* system = Engine::Get().GetSystem<AssetSystem>();
    assert(system && "no AssetSystem: the app adds one at start-up (tests: add it to the engine)");
    return system->database();
}
