#pragma once
// The root of the running game: owns the saved record, runs the start-up sequence, turns a level
// number into a map and a mode and loads the mode's scene, keeps the money balance, applies the
// graphics settings, schedules the come-back reminder and saves whenever the app goes to the
// background or quits. Placed in the start-up scene; reached through ZEBehaviour::Gm().
//
// Sections: start-up · level flow · money · settings and reminder · save points
#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/GameData.h"
#include "game/core/Singleton.h"
#include "game/core/ZEGameSetting.h"

class MapConfig;
class ConfigManager;

class GameManager : public Singleton<GameManager> {
public:
    GameData data;
    bool gameInited = false;
    ZEGameSetting gameSetting;            // build settings; set by the start-up scene's builder
    float lastClaimOnlineGiftTime = 0.f;  // game-clock seconds of the last online-gift claim
    // The log-out stamp the record held when it was loaded: where this launch's time away began.
    // Absent once the offline gift has been considered for this launch.
    std::optional<DateTime> launchLogOut;
    MapConfig* currentMapConfig = nullptr;  // owned by the configuration; absent before the first load
    GameMode currentGameMode = GameMode::Normal;

    static bool EnableAds();         // false only when the remote switch says so
    static bool NetworkAvailable();  // the platform reports the internet as reachable

    std::string GameVersion() const;  // "{gameVersion}.{bundleVersion}.{buildVersion}"
    bool IsMapLoaded() const { return _isMapLoaded; }
    // The last save point could not write the record (the store keeps it for the next one).
    bool IsSaveFailing() const { return _saveFailing; }
    int totalPrevMapLv() const { return _totalPrevMapLv; }
    int secondToRemindComeback() const { return _secondToRemindComeback; }

    // --- level flow
    void LoadLevel(int level, bool loadMap, std::function<void()> onComplete);
    void LoadMap(int level);
    // The mode of `level` on a map of `interval` levels after `totalPrevMapLv` levels: the last
    // level of each map's run is a collect level, except level 1.
    static GameMode ModeOfLevel(int level, int interval, int totalPrevMapLv);
    void Skip();

    // --- money (does not save; the next save point writes it)
    void AddMoney(int value);
    bool SpendMoney(int value);

    // --- settings and reminder
    void UpdateGraphicSetting();
    void SetupRemindOfflinePushNotification();

    // --- lifecycle
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Logout();
    void Save();
    void OnMapLoadFailed(int level, const std::string& error);
    Routine LoadSceneWithoutLoadingManager(SceneIndex scene, std::function<void()> onLoaded);
    ConfigManager* Config() const;

    int _secondToRemindComeback = 0;
    bool _isFirstTimeSetRes = true;
    int _totalPrevMapLv = 0;
    bool _isMapLoaded = false;
    bool _saveFailing = false;
    bool _mapLoadPending = false;  // currentMapConfig's load was asked for and has not answered
};
