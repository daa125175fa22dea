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
#include "game/match/MatchRegistration.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LoadingManager.h"
#include "sdk/SdkRuntime.h"

ZEGameSetting& GameScenes::BuildSettings() {
    static ZEGameSetting settings;
    return settings;
}

bool GameScenes::LoadDesignerData(const AssetDatabase& database, AssetErrors& errors) {
    const size_t before = errors.Errors().size();
    BuildSettings() = ZEGameSetting::Load(database, errors);
    // The UI's look: the font the renderer draws with, and the controls' colours and sizes.
    UiTheme::SetCurrent(UiTheme::Load(database.DataFolder(), errors));
    UiStyle::SetCurrent(UiStyle::Load(database.DataFolder(), errors));
    CharacterTuning::Load(database, errors);  // checked here; the character templates read it again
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
    return configOk && errors.Errors().size() == before;
}

void GameScenes::RegisterAll() {
    SceneManager::Register(static_cast<int>(SceneIndex::Splash), "Splash", [](Scene&) { BuildSplash(); });
    SceneManager::Register(static_cast<int>(SceneIndex::Gameplay), "Gameplay",
                           [](Scene&) { BuildGameplay(); });
    SceneManager::Register(static_cast<int>(SceneIndex::GameplayCollect), "GameplayCollect",
                           [](Scene&) { BuildGameplayCollect(); });
}

void GameScenes::BuildSplash() {
    // The global managers; each one keeps its object across scene loads. The configuration
    // manager was made and loaded before this scene (LoadDesignerData).
    GameObject::Create("EventGlobalManager")->AddComponent<EventGlobalManager>();
    // Before the game manager, whose creation initialises the UI and whose first frame loads.
    GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
    auto* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gameManager->gameSetting = BuildSettings();  // before its Awake: the scene is under construction
}

void GameScenes::BuildGameCamera() {
    // The one camera of a gameplay scene: the rigs the match switches between drive it.
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->AddComponent<CameraBrain>();
    camera->AddComponent<ObstructionFader>();
}

void GameScenes::BuildGameplay() {
    BuildGameCamera();
    MatchRegistration::BuildController();
}

void GameScenes::BuildGameplayCollect() {
    BuildGameCamera();
    GameObject::Create("CollectGameController");
}
