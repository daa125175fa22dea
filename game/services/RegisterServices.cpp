#include "game/services/RegisterServices.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameRegistry.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GameServices.h"
#include "game/services/MediationAdManager.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RemoteConfigManager.h"
#include "sdk/MediationSdk.h"

void RegisterServices(GameRegistry& registry) {
    // The services' managers live in the start-up scene, ready before the game manager's
    // creation asks for the notification permission.
    registry.AddToScene(SceneIndex::Splash, [] {
        GameObject::Create("GameServices")->AddComponent<GameServices>();
        GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        GameObject::Create("PushNotificationManager")->AddComponent<PushNotificationManager>();
        GameObject* ads = GameObject::Create("AdManager");
        auto* mediation =
            GameObject::Create("MediationAdManager", ads->transform())->AddComponent<MediationAdManager>();
        auto* appOpen =
            GameObject::Create("AppOpenAdManager", ads->transform())->AddComponent<AppOpenAdManager>();
        auto* manager = ads->AddComponent<AdManager>();
        manager->mediationAdManager = mediation;  // before its Awake, as the scene is built
        manager->appOpenAdManager = appOpen;
    });

    GameLinks& links = registry.links;
    links.firstAppOpenAdShown.Connect(&AdManager::FirstAppOpenAdShown);
    links.requestNotificationPermission.Connect([] {
        if (auto push = Singleton<PushNotificationManager>::Instance()) push->StartRequest();
    });
    links.cancelNotification.Connect([](PushNotificationType type) {
        if (auto push = Singleton<PushNotificationManager>::Instance()) push->CancelNotification(type);
    });
    links.scheduleNotification.Connect([](PushNotificationType type, const std::string& text, int seconds) {
        if (auto push = Singleton<PushNotificationManager>::Instance())
            push->ScheduleNotification(type, text, seconds);
    });
    links.startAdQuality.Connect([](const std::string& appKey) {
        if (MediationSdk* sdk = MediationSdk::Get()) sdk->StartAdQuality(appKey);
    });
    links.initServices.Connect([] {
        if (auto services = Singleton<GameServices>::Instance()) services->Init();
    });
    links.initAppOpenAds.Connect([] {
        auto ads = Singleton<AdManager>::Instance();
        if (ads && ads->appOpenAdManager) ads->appOpenAdManager->Init();
    });
    links.initAdManager.Connect([] {
        if (auto ads = Singleton<AdManager>::Instance()) ads->Init();
    });
    // Asked, never made: without a remote configuration manager ads stay on.
    links.remoteAdsSwitch.Connect([] {
        const auto* remote = Engine::Exists() ? FindFirstObjectOfType<RemoteConfigManager>() : nullptr;
        return !remote || remote->shouldShowAds;
    });
}
