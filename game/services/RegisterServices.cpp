/*
 * Plugs the service managers into the links the game core calls, so the core needs no knowledge of
 * them. RegisterServices only stores handlers; each looks up its manager when the link is called,
 * so registering starts no service.
 */
#include "game/services/RegisterServices.h"

#include "engine/core/Engine.h"
#include "game/core/GameRegistry.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GameServices.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RemoteConfigManager.h"
#include "sdk/MediationSdk.h"

void RegisterServices(GameRegistry& registry) {
    GameLinks& links = registry.links;
    links.requestNotificationPermission.Connect([] {
        // Instance can yield nothing, so this handler and those below test the result and let the
        // call pass without effect.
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
        // Goes straight to the SDK, since no manager takes part in this step.
        if (MediationSdk* sdk = MediationSdk::Get()) sdk->StartAdQuality(appKey);
    });
    links.initServices.Connect([] {
        if (auto services = Singleton<GameServices>::Instance()) services->Init();
    });
    links.initAppOpenAds.Connect([] {
        auto ads = Singleton<AdManager>::Instance();
        // The app-open manager is a separate member of the ad manager and may be absent on its
        // own.
        if (ads && ads->appOpenAdManager) ads->appOpenAdManager->Init();
    });
    links.initAdManager.Connect([] {
        if (auto ads = Singleton<AdManager>::Instance()) ads->Init();
    });
    // Asked, never made: without a remote configuration manager ads stay on.
    links.remoteAdsSwitch.Connect([] {
        const auto* remote = Engine::Exists() ? FindFirstObjectOfType<RemoteConfigManager>() : nullptr;
        // Only an existing manager whose shouldShowAds is false turns ads off. That field starts
        // as true, so ads are also on until remote values have been read.
        return !remote || remote->shouldShowAds;
    });
}
