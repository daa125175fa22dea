#include "game/core/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void GameScenes::RegisterAll() {
    SceneManager::Register(static_cast<int>(SceneIndex::Splash), "Splash", [](Scene&) { BuildSplash(); });
    SceneManager::Register(static_cast<int>(SceneIndex::Gameplay), "Gameplay", [](Scene&) { BuildGameplay(); });
    SceneManager::Register(static_cast<int>(SceneIndex::GameplayCollect), "GameplayCollect",
                           [](Scene&) { BuildGameplayCollect(); });
}

void GameScenes::BuildSplash() {
    // The global managers are created here as they are written; each survives scene loads.
    GameObject::Create("Managers");
}

void GameScenes::BuildGameplay() { GameObject::Create("GameController"); }

void GameScenes::BuildGameplayCollect() { GameObject::Create("CollectGameController"); }
