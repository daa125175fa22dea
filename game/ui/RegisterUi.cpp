/*
 * Wires the UI into the game's start-up: it registers the panel templates, adds the UI managers to
 * the Splash scene and connects handlers to the registry's links. The handlers look their manager
 * up each time a link fires rather than capturing it here, because registration only queues the
 * managers' creation. A link that fires while its manager is absent does nothing.
 */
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
#include "game/ui/ResultScreens.h"

void RegisterUi(GameRegistry& registry) {
    GameUi::RegisterPanels();
    LevelScreens::Register(registry);
    RegisterHunterScreens(registry);
    ResultScreens::Register(registry);

    registry.AddToScene(SceneIndex::Splash, [] {
        GameObject::Create("GUIManager")->AddComponent<GUIManager>();
        GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
    });

    GameLinks& links = registry.links;
    links.initGui.Connect([] {
        // Consent is tested twice: here, so that an answered popup is not offered at all, and
        // again when its turn comes.
        auto gui = Singleton<GUIManager>::Instance();
        if (!gui) return;
        gui->Init();
        // Asked at every start until answered once, when the first level shows.
        if (!PopupConsent::IsAnswered())
            gui->OfferAtStart([] {
                // Answered in the meantime: the queue goes on without it.
                if (!PopupConsent::ShowIfNotAnswered())
                    if (auto manager = Singleton<GUIManager>::Instance()) manager->CheckPopupQueue();
            });
    });
    links.loadScene.Connect([](SceneIndex scene, std::function<void()> action, bool overrideNullAction) {
        // `action` is handed over to the loading manager; without one it is dropped and does not
        // run.
        if (auto loading = Singleton<LoadingManager>::Instance())
            loading->LoadScene(scene, std::move(action), overrideNullAction);
    });
    links.showMapLoadFailed.Connect(&GameUi::ShowMapLoadFailed);
    links.playMusic.Connect([](const std::string& track, float delay, float delayStartFadeOut) {
        if (Ref<AudioAssistant> player = AudioAssistant::Instance())
            player->PlayMusic(track, delay, delayStartFadeOut);
    });
}
