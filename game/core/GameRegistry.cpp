/*
 * Finds or adds the registry among an engine's systems, and keeps a list of builder functions per
 * scene that run in the order they were added.
 */
#include "game/core/GameRegistry.h"

#include <memory>

#include "engine/core/Engine.h"

GameRegistry& GameRegistry::Of(Engine& engine) {
    if (GameRegistry* known = engine.GetSystem<GameRegistry>()) return *known;
    return *engine.AddSystem(std::make_unique<GameRegistry>());
}

GameRegistry* GameRegistry::Current() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Get().GetSystem<GameRegistry>();
}

void GameRegistry::AddToScene(SceneIndex scene, Builder build) {
    _sceneContents[scene].push_back(std::move(build));
}

void GameRegistry::BuildSceneContents(SceneIndex scene) const {
    auto it = _sceneContents.find(scene);
    // A scene without added builders is left as it is.
    if (it == _sceneContents.end()) return;
    for (const Builder& build : it->second) build();
}
