#pragma once
// The steps of start-up and level loading that belong to subsystems written on top of the game
// core: the UI (panel manager, loading manager, audio), the outside services (notifications,
// ads, remote configuration) and the match controllers. Each subsystem connects its step when it
// registers at start-up (GameScenes); a step nobody connected does nothing, so the core runs on
// its own in tests. One place lists every call the game manager makes outward.
#include <functional>
#include <string>

#include "game/core/Enums.h"

struct GameLinks {
    // --- start-up (GameManager's creation and first frame)
    std::function<void()> initGui;                        // GUIManager.Init
    std::function<void()> requestNotificationPermission;  // PushNotificationManager.StartRequest
    std::function<void(PushNotificationType)> cancelNotification;
    std::function<void(PushNotificationType, const std::string& text, int secondsFromNow)>
        scheduleNotification;
    std::function<void(const std::string& appKey)> startAdQuality;  // the mediation SDK's ad-quality module
    std::function<void()> initServices;                             // GameServices.Init
    std::function<void()> initAppOpenAds;                           // the ad manager's app-open part
    std::function<void()> initAdManager;                            // AdManager.Init
    std::function<void(const std::string& track, float delay, float delayStartFadeOut)> playMusic;

    // --- level loading
    // LoadingManager.LoadScene(scene, action, overrideNullAction). When absent, the game manager
    // loads the scene itself, waits for the map, and runs the action.
    std::function<void(SceneIndex, std::function<void()>, bool)> loadScene;
    std::function<void()> initGameController;         // GameController.Instance.Init
    std::function<void()> initCollectGameController;  // CollectGameController.Instance.Init
    // A map template that failed to load: the UI tells the player and offers `retry`.
    std::function<void(const std::string& message, std::function<void()> retry)> showMapLoadFailed;

    // --- questions
    std::function<bool()> remoteAdsSwitch;  // RemoteConfigManager present: its shouldShowAds

    static GameLinks& Get();
    static void Reset() { Get() = GameLinks{}; }
};
