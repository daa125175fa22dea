#include "game/core/GameScenes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ObstructionFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/core/ConfigManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameRegistry.h"

bool GameScenes::LoadDesignerData(const AssetDatabase& database, AssetErrors& errors) {
    // Every designer file registers its own reader (ConfigReaders): the configuration, the build
    // settings, the characters' tuning, the UI's look, the services' settings. One pass reads
    // and checks them all, then puts in use what the engine and the services need.
    auto config = Singleton<ConfigManager>::Instance();
    return config && config->Load(database, errors);
}

void GameScenes::Register(GameRegistry& registry) {
    const GameRegistry* self = &registry;
    SceneManager::Register(static_cast<int>(SceneIndex::Splash), "Splash",
                           [self](Scene&) { BuildSplash(*self); });
    for (SceneIndex scene : {SceneIndex::Gameplay, SceneIndex::GameplayCollect})
        SceneManager::Register(static_cast<int>(scene), std::string(ToString(scene)),
                               [self, scene](Scene&) { BuildGameplay(*self, scene); });
}

SceneIndex GameScenes::SceneOfMode(GameMode mode) {
    switch (mode) {
        case GameMode::Normal:
            return SceneIndex::Gameplay;
        case GameMode::Collect:
            return SceneIndex::GameplayCollect;
    }
    return SceneIndex::Gameplay;
}

void GameScenes::LoadStartupScene() { SceneManager::LoadScene(static_cast<int>(kStartupScene)); }

void GameScenes::BuildSplash(const GameRegistry& registry) {
    // The global managers; each one keeps its object across scene loads. The configuration
    // manager was made and loaded before this scene (LoadDesignerData).
    GameObject::Create("EventGlobalManager")->AddComponent<EventGlobalManager>();
    // The other folders' managers (panels, loading, audio, services) come before the game
    // manager, whose creation initialises the UI and whose first frame loads the level.
    registry.BuildSceneContents(SceneIndex::Splash);
    auto* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Before its Awake: the scene is under construction.
    if (auto config = Singleton<ConfigManager>::Instance()) gameManager->gameSetting = config->buildSettings;
}

void GameScenes::BuildGameCamera() {
    // The one camera of a gameplay scene: the rigs the match switches between drive it.
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    auto* brain = camera->AddComponent<CameraBrain>();
    // Matchmaking's close shot settles before the bots pop in around the player (1 s in).
    brain->customBlends.push_back(
        {CameraCustomBlend::kAnyCamera, "NearTopDownVCam", {CameraBlendStyle::EaseInOut, 0.8f}});
    camera->AddComponent<ObstructionFader>();
}

void GameScenes::BuildGameplay(const GameRegistry& registry, SceneIndex scene) {
    BuildGameCamera();
    registry.BuildSceneContents(scene);  // the mode's match controller and what it needs
}
