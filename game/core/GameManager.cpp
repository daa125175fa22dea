/*
 * Takes the game from launch to logout: Awake loads or creates the record, then Start applies the
 * settings and loads the saved level. Loading a level has two halves, the map and the scene.
 * LoadMap's callback raises _isMapLoaded, and without a connected loading manager a routine waits
 * for both the scene and that flag before it runs the completion, which starts the mode's
 * controller. Progress, money and settings live in data, which Save hands to the database.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/Database.h"
#include "game/core/GameLinks.h"
#include "game/core/GameScenes.h"
#include "game/core/MapConfig.h"
#include "game/core/RecordEvents.h"

// --- start-up -----------------------------------------------------------------------------

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    if (auto loaded = Database::LoadData()) {
        data = std::move(*loaded);
    } else {
        data = GameData{};
        Save();
    }
    if (Config()) data.user.VerifyData();
    // Copied now because Logout overwrites lastTimeLogOut the first time the app loses focus.
    launchLogOut = data.user.lastTimeLogOut;

    // Must be set before the reminder below is scheduled, which reads it. A limit of 120 minutes
    // gives 120 * 60 + 1800 = 9000 seconds; without a loaded configuration it is 1800.
    _secondToRemindComeback = (Config() ? Config()->gameCfg.maxOfflineRemindMinute : 0) * 60 + 1800;
    if (data.setting.requestedPn)
        SetupRemindOfflinePushNotification();
    else
        GameLinks::Get().requestNotificationPermission();

    GameLinks::Get().initGui();
    gameInited = true;
    if (auto* ev = CoreEvents::Instance()) ev->OnGameInited.Dispatch();
    lastClaimOnlineGiftTime = Time::time();
    GameLinks::Get().startAdQuality(gameSetting.androidAppKey);
}

void GameManager::OnEnable() {
    if (auto* ev = CoreEvents::Instance())
        ev->OnUpdateSetting.AddListener(this, &GameManager::UpdateGraphicSetting);
}

void GameManager::OnDestroy() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnUpdateSetting.RemoveListener(this, &GameManager::UpdateGraphicSetting);
}

void GameManager::Start() {
    const GameLinks& links = GameLinks::Get();
    links.initServices();
    // Reaches UpdateGraphicSetting through the listener added in OnEnable, so the loaded settings
    // take effect at launch.
    if (auto* ev = CoreEvents::Instance()) ev->OnUpdateSetting.Dispatch();
    links.initAppOpenAds();
    LoadLevel(data.user.level, true, [] { GameLinks::Get().playMusic("Background", 0.3f, 0.f); });
    links.initAdManager();
}

bool GameManager::EnableAds() {
    const auto& remote = GameLinks::Get().remoteAdsSwitch;
    // An unconnected link would answer false, so connected() is asked first and ads stay on
    // without a remote switch.
    return !remote.connected() || remote();
}

bool GameManager::NetworkAvailable() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

std::string GameManager::GameVersion() const {
    return gameSetting.gameVersion + "." + std::to_string(gameSetting.bundleVersion) + "." +
           std::to_string(gameSetting.buildVersion);
}

// --- level flow ---------------------------------------------------------------------------

void GameManager::LoadMap(int level) {
    ConfigManager* cfg = Config();
    if (!cfg) return;
    const auto found = cfg->gameCfg.mapCfgGroup.GetMapConfig(level);
    _totalPrevMapLv = found.totalPrevMapLv;
    if (currentMapConfig && currentMapConfig != found.mapConfig) currentMapConfig->ReleaseMap();
    // Asked again for the map already on its way: one answer is enough (a second request would
    // show the failure popup twice).
    if (_mapLoadPending && currentMapConfig == found.mapConfig) return;
    currentMapConfig = found.mapConfig;
    // Lowered even when the same map is asked for again, so waiting code holds until a load
    // answers.
    _isMapLoaded = false;
    if (!currentMapConfig) return;
    MapConfig* asked = currentMapConfig;
    // The callbacks may come after this manager is destroyed; the Ref then tests false.
    Ref<GameManager> self(this);
    _mapLoadPending = true;
    asked->LoadMap(
        [self, asked] {
            if (!self || self->currentMapConfig != asked) return;
            // A completion for a map the game has since moved away from is not this level's.
            self->_mapLoadPending = false;
            self->_isMapLoaded = true;
        },
        [self, asked, level](const std::string& error) {
            if (!self || self->currentMapConfig != asked) return;
            // Cleared before the failure is reported, since a retry goes through LoadMap, which
            // returns early while the same map is pending.
            self->_mapLoadPending = false;
            self->OnMapLoadFailed(level, error);
        });
}

void GameManager::OnMapLoadFailed(int level, const std::string& error) {
    // The loading overlay waits for the map: tell the player and let them try again rather
    // than leaving them in front of a loading screen that never ends.
    const std::string message = "The map could not be loaded. " + error;
    Ref<GameManager> self(this);
    auto retry = [self, level] {
        if (self) self->LoadMap(level);
    };
    if (const auto& show = GameLinks::Get().showMapLoadFailed; show.connected())
        show(message, retry);
    else
        Log::Error(message);
}

// Finds the level's zero-based place in its map's run. With interval 5 after 10 earlier levels,
// level 15 gives n = 4, position 4 and 5 - 4 = 1, so Collect; level 14 leaves 2, so Normal.
GameMode GameManager::ModeOfLevel(int level, int interval, int totalPrevMapLv) {
    if (interval < 1) interval = 1;
    const int n = level - totalPrevMapLv - 1;
    // The second modulo keeps the position within 0 to interval - 1 when n is negative: -1 with
    // interval 5 gives 4.
    const int position = ((n % interval) + interval) % interval;
    return level >= 2 && interval - position == 1 ? GameMode::Collect : GameMode::Normal;
}

void GameManager::LoadLevel(int level, bool loadMap, std::function<void()> onComplete) {
    if (loadMap) LoadMap(level);
    // With loadMap false, the map and offset of the last LoadMap still apply. Without a map the
    // interval is 1, which makes every level from 2 up a collect level.
    const int interval = currentMapConfig ? currentMapConfig->nextMapInterval : 1;
    currentGameMode = ModeOfLevel(level, interval, _totalPrevMapLv);
    const GameMode mode = currentGameMode;
    const SceneIndex scene = GameScenes::SceneOfMode(mode);
    // The mode is captured by value, because a later LoadLevel may have changed currentGameMode
    // before this runs.
    auto completion = [mode, onComplete = std::move(onComplete)] {
        const GameLinks& links = GameLinks::Get();
        if (mode == GameMode::Normal) links.initGameController();
        if (mode == GameMode::Collect) links.initCollectGameController();
        if (onComplete) onComplete();
    };
    if (const auto& loadScene = GameLinks::Get().loadScene; loadScene.connected())
        loadScene(scene, std::move(completion), false);
    else
        StartRoutine(LoadSceneWithoutLoadingManager(scene, std::move(completion)));
}

Routine GameManager::LoadSceneWithoutLoadingManager(SceneIndex scene, std::function<void()> onLoaded) {
    auto op = SceneManager::LoadSceneAsync(static_cast<int>(scene));
    if (!op) co_return;
    co_await Until([&op] { return op->isDone(); });
    // A failed load leaves the flag down, so this waits until a later LoadMap succeeds, such as a
    // retry.
    co_await Until([this] { return _isMapLoaded; });
    onLoaded();
}

void GameManager::Skip() {
    // An edited record may stand at the last level there is: stay there rather than overflow.
    if (data.user.level < std::numeric_limits<int32_t>::max()) data.user.level += 1;
    LoadLevel(data.user.level, true, {});
}

// --- money --------------------------------------------------------------------------------

void GameManager::AddMoney(int value) {
    // Saturating: a large reward on an edited record must not overflow into debt.
    const int64_t sum = int64_t{data.user.money} + value;
    // 2147483000 plus 1000 is held at 2147483647, and a negative value cannot take the balance
    // below 0.
    data.user.money = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    if (auto* ev = RecordEvents::Instance()) ev->OnMoneyChange.Dispatch(true);
}

bool GameManager::SpendMoney(int value) {
    const bool ok = data.user.money >= value;
    if (ok) data.user.money -= value;
    // Sent for a refusal too, with false and the balance unchanged.
    if (auto* ev = RecordEvents::Instance()) ev->OnMoneyChange.Dispatch(ok);
    return ok;
}

// --- settings and reminder ----------------------------------------------------------------

void GameManager::UpdateGraphicSetting() {
    // This runs on every settings update, but the scaling must happen once: a width of 1080
    // becomes 864, and a second pass would take 80% of whatever is then reported.
    if (_isFirstTimeSetRes) {
        const float width = static_cast<float>(Screen::width()) * 0.8f;
        const float height = static_cast<float>(Screen::height()) * 0.8f;
        Screen::SetResolution(Mathf::RoundToInt(width), Mathf::RoundToInt(height), true);
        _isFirstTimeSetRes = false;
    }
    Application::SetTargetFrameRate(data.setting.highPerformance == 1 ? 60 : 30);
}

void GameManager::SetupRemindOfflinePushNotification() {
    const GameLinks& links = GameLinks::Get();
    links.cancelNotification(PushNotificationType::RemindComeback);
    links.scheduleNotification(PushNotificationType::RemindComeback, "Let's go hunt some props!",
                               _secondToRemindComeback);
    Save();
}

// --- save points --------------------------------------------------------------------------

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Logout();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) Logout();
}

void GameManager::OnApplicationQuit() {
    Logout();
    Singleton<GameManager>::OnApplicationQuit();
}

void GameManager::Logout() {
    data.user.lastTimeLogOut = DateTime::Now();
    Save();
}

void GameManager::Save() {
    // A failed save leaves the record pending in the store: the next save point tries again.
    const bool saved = Database::SaveData(data);
    // Worked out before _saveFailing is overwritten, as it needs the previous result. Fail, fail,
    // success, fail dispatches on the first and the fourth.
    const bool firstFailure = !saved && !_saveFailing;
    _saveFailing = !saved;
    // The player hears of it once for a run of failures, not at every save point.
    if (firstFailure)
        if (auto* ev = CoreEvents::Instance()) ev->OnSaveFailed.Dispatch();
}

// A configuration that is not loaded counts as none, so callers must handle null.
ConfigManager* GameManager::Config() const {
    ConfigManager* cfg = Singleton<ConfigManager>::Instance().get();
    return cfg && cfg->IsLoaded() ? cfg : nullptr;
}
