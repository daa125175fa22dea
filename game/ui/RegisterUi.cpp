#include "game/ui/RegisterUi.h"

#include "engine/core/GameObject.h"
#include "game/core/GameRegistry.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GameUi.h"
#include "game/ui/LevelScreens.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupConsent.h"
#include "game/ui/RegisterHunterScreens.h"

void RegisterUi(GameRegistry& registry) {
    GameUi::RegisterPanels();
    LevelScreens::Register(registry);
    RegisterHunterScreens(registry);

    registry.AddToScene(SceneIndex::Splash, [] {
        GameObject::Create("GUIManager")->AddComponent<GUIManager>();
        GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
    });

    GameLinks& links = registry.links;
    links.initGui.Connect([] {
        if (auto gui = Singleton<GUIManager>::Instance()) gui->Init();
        // Asked at every start until answered once.
        PopupConsent::ShowIfNotAnswered();
    });
    links.loadScene.Connect([](SceneIndex scene, std::function<void()> action, bool overrideNullAction) {
        if (auto loading = Singleton<LoadingManager>::Instance())
            loading->LoadScene(scene, std::move(action), overrideNullAction);
    });
    links.showMapLoadFailed.Connect(&GameUi::ShowMapLoadFailed);
    links.playMusic.Connect([](const std::string& track, float delay, float delayStartFadeOut) {
        if (Ref<AudioAssistant> player = AudioAssistant::Instance())
            player->PlayMusic(track, delay, delayStartFadeOut);
    });
}
