#include "game/core/GameScenes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ObstructionFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/UiTheme.h"
#include "engine/ui/UiStyle.h"
#include "game/characters/CharacterTuning.h"
#include "game/core/ConfigManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameRegistry.h"
#include "game/ui/MultiplierBarConfig.h"
#include "sdk/SdkRuntime.h"

bool GameScenes::LoadDesignerData(const AssetDatabase& database, AssetErrors& errors) {
    const size_t before = errors.Errors().size();
    ZEGameSetting buildSettings = ZEGameSetting::Load(database, errors);
    // The UI's look: the font the renderer draws with, and the controls' colours and sizes.
    UiTheme::SetCurrent(UiTheme::Load(database.DataFolder(), errors));
    UiStyle::SetCurrent(UiStyle::Load(database.DataFolder(), errors));
    CharacterTuning::Load(database, errors);      // checked here; the character templates read it again
    MultiplierBarConfig::Load(database, errors);  // likewise, read again by the victory screen
    // The outside services' stand-ins: their tuning, the data folder their server file lies in,
    // and the save folder their records go to.
    SdkSettings services = SdkSettings::Load(database, errors);
    if (SdkRuntime* sdk = SdkRuntime::Get()) {
        sdk->Configure(std::move(services));
        sdk->SetDataFolder(database.DataFolder());
        if (PrefsStore::Instance().IsOpen())
            sdk->UseStorageFolder(PrefsStore::Instance().Path().parent_path());
    }
    auto config = Singleton<ConfigManager>::Instance();
    const bool configOk = config && config->Load(database, errors);
    if (config) config->buildSettings = std::move(buildSettings);
    return configOk && errors.Errors().size() == before;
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
    camera->AddComponent<CameraBrain>();
    camera->AddComponent<ObstructionFader>();
}

void GameScenes::BuildGameplay(const GameRegistry& registry, SceneIndex scene) {
    BuildGameCamera();
    registry.BuildSceneContents(scene);  // the mode's match controller and what it needs
}
