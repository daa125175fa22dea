/*
 * Plays the game through its own controls and writes a line per level. Each Update names what is
 * in front, lets the watchers follow screen changes, match moments, money, shots and stalls, then
 * lets Act take that screen's next step. _step and _stepSince hold the progress within a screen;
 * Watch resets them on a change, so it must run before Act. A gameplay screen opens the level's
 * record and creates its autopilot; EndLevel closes the record, removes the pilots and finishes
 * the run once enough levels are recorded.
 */
#include "game/autoplay/AutoplayDriver.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoplayControls.h"
#include "game/autoplay/CollectAutopilot.h"
#include "game/autoplay/HiderAutopilot.h"
#include "game/autoplay/HunterAutopilot.h"
#include "game/autoplay/OffDays.h"
#include "game/bots/BotHunter.h"
#include "game/collect/CollectGameController.h"
#include "game/core/EnumTraits.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/match/MatchScreens.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UIPanel.h"
#include "sdk/AdCard.h"

namespace C = AutoplayControls;

namespace {
// Unscaled, so waits and stall limits keep running while game time is slowed or stopped.
float Now() { return Time::unscaledTime(); }

Ref<GameManager> Gm() { return LiveSingleton<GameManager>(); }

int Money() {
    auto gm = Gm();
    return gm ? gm->data.user.money : 0;
}

int Level() {
    auto gm = Gm();
    return gm ? gm->data.user.level : 0;
}

// The digits of a label as a number ("1,250" → 1250); -1 without any.
int NumberIn(const std::string& text) {
    // -1 means no digit yet. In "x 1,250 left" the value goes 1, 12, 125, 1250: text before the
    // first digit is passed over, commas and dots are skipped, and the space after the number ends
    // it.
    int value = -1;
    for (char ch : text) {
        if (std::isdigit(static_cast<unsigned char>(ch)))
            value = (value < 0 ? 0 : value * 10) + (ch - '0');
        else if (ch != ',' && ch != '.' && value >= 0)
            break;
    }
    return value;
}

// The object under `go` (or `go` itself) that takes its clicks: a tile's button.
GameObject* Clickable(GameObject* go) {
    // The object itself wins over its children, and inactive children are passed over. A null
    // result is fine for Press, which answers false to it.
    if (!go) return nullptr;
    if (go->GetComponent<Selectable>()) return go;
    for (Selectable* s : go->GetComponentsInChildren<Selectable>())
        if (s->gameObject()->activeInHierarchy()) return s->gameObject();
    return nullptr;
}

// The feature a change of money belongs to, by where it happened.
std::string MoneyFeature(const std::string& where) {
    static const std::map<std::string, std::string> features = {
        {"VictoryScreen", "reward"},       {"PopupShop", "shop"},        {"PopupDailyReward", "daily"},
        {"PopupLuckyWheel", "wheel"},      {"PopupChestRoom", "chest"},  {"PopupOnlineReward", "online"},
        {"PopupOfflineReward", "offline"}, {"PopupLeaderboard", "tier"},
    };
    // "other" tells callers that the screen gives no clue: CountMoney then falls back on the last
    // paying feature.
    const auto it = features.find(where);
    return it == features.end() ? "other" : it->second;
}

// Whether `target` stands in front of the game camera, inside the picture.
bool InView(const Transform* target) {
    Camera* camera = Camera::main();
    if (!target || !camera) return false;
    const Vec3 at = camera->WorldToScreenPoint(target->position());
    // The test on z rejects points behind the camera, whose x and y could still land inside the
    // picture. Walls in between are not considered.
    return at.z > 0.f && at.x >= 0.f && at.y >= 0.f && at.x <= static_cast<float>(camera->pixelWidth()) &&
           at.y <= static_cast<float>(camera->pixelHeight());
}

}  // namespace

// --- options and results ----------------------------------------------------------------------

std::string AutoplayDriver::Where() {
    // The order is the priority: ad card, loading, top popup, screen. A popup that is inactive
    // falls through to the screen under it.
    if (AdCard::Current()) return "AdCard";
    auto gui = LiveSingleton<GUIManager>();
    if (!gui) return "None";
    if (gui->IsLoadingShown()) return "Loading";
    if (UIPanel* popup = gui->GetTopPopup(); popup && popup->gameObject()->activeInHierarchy())
        return std::string(ToString(popup->GetId()));
    if (UIPanel* screen = gui->GetCurrentScreen(); screen && screen->gameObject()->activeInHierarchy())
        return std::string(ToString(screen->GetId()));
    return "None";
}

std::string AutoplayDriver::PhaseName(const std::string& where) {
    static const std::map<std::string, std::string> names = {
        {"Loading", "loading"},
        {"MainScreen", "main"},
        {"SelectRoleScreen", "role"},
        {"RoleSelectedScreen", "role-selected"},
        {"MatchMatchingScreen", "matchmaking"},
        {"PlayScreen", "hide"},
        {"HunterSearchingScreen", "search"},
        {"HunterPlayScreen", "hunt"},
        {"CollectModePlayScreen", "collect"},
        {"VictoryScreen", "victory"},
        {"LoseScreen", "lose"},
        {"PopupShop", "shop"},
        {"PopupSetting", "settings"},
        {"PopupDailyReward", "daily"},
        {"PopupLuckyWheel", "wheel"},
        {"PopupChestRoom", "chest"},
        {"PopupLeaderboard", "leaderboard"},
        {"HunterUnlockScreen", "hunter-unlock"},
        {"PopupSelectHunter", "hunters"},
        {"PopupOnlineReward", "online"},
        {"PopupOfflineReward", "offline"},
        {"PopupRate", "rate"},
        {"PopupNewMap", "new-map"},
        {"PopupConsent", "consent"},
    };
    const auto it = names.find(where);
    // An unlisted name falls back to lower case, so PopupMessage gives "popupmessage" and still
    // gets a usable file name.
    if (it != names.end()) return it->second;
    std::string lower;
    for (char ch : where) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

void AutoplayDriver::Start() {
    // The random choices here all draw from this one generator through Chance, so a seed repeats
    // the same sequence of draws.
    _rng.seed(options.seed ^ 0x9e3779b9u);
    _lastProgress = _whereSince = _levelSince = Now();
    if (!options.shotsDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.shotsDir, error);
        if (error || !std::filesystem::is_directory(options.shotsDir)) {
            // One line: nothing was played, so there is no summary to give.
            _finished = true;
            // 2 is a run that could not start, as against 1 for a stall or lost pictures and 0 for
            // a full run.
            exitCode = 2;
            if (print)
                print("autoplay: cannot write shots into " + options.shotsDir.string() + ": " +
                      (error ? error.message() : "not a folder"));
            Application::Quit();
            return;
        }
        if (!ScreenCapture::Drawing())
            if (print) print("autoplay: nothing is drawn (no window): --shots writes no pictures");
    }
}

void AutoplayDriver::OnDestroy() {
    // The pilots sit on objects of their own and would outlive the driver; those already gone read
    // as null.
    for (Component* pilot : {static_cast<Component*>(_hider.get()), _hunter.get(), _collector.get()})
        if (pilot) ::Destroy(pilot->gameObject());
}

void AutoplayDriver::Update() {
    if (_finished) return;
    const std::string where = Where();
    Watch(where);
    WatchMatch(where);
    // After Watch, so a payment goes to the feature just entered, and before Act, so a level that
    // ends in this frame already holds the money it brought.
    CountMoney(where);
    TakeDueShots();
    CheckStall(where);
    CheckSkipped();
    // CheckStall and CheckSkipped can both finish the run within this frame, and no button may be
    // pressed after that.
    if (_finished) return;
    Act(where);
}

// --- watching --------------------------------------------------------------------------------

void AutoplayDriver::Watch(const std::string& where) {
    if (where == _where) return;
    // An ad card comes and goes over a screen: the screen's work goes on where it was.
    if (where == "AdCard" || (_where == "AdCard" && where == _beforeAd)) {
        if (trace)
            trace("t=" + std::to_string(Now()) + " level=" + std::to_string(Level()) + " screen=" + where);
        // Remembered to recognise the way back. If some other screen is up when the card goes, the
        // test above fails and that screen starts afresh.
        if (where == "AdCard") _beforeAd = _where;
        _where = where;
        // The card coming or going counts as progress, but _whereSince and _step are kept, so a
        // claim waiting for its ad resumes at the same step.
        _lastProgress = Now();
        return;
    }
    // A paying screen becomes the one that late coins are credited to. Role choice and matchmaking
    // clear it, so money moving in the match is not put down to an old popup; other screens leave
    // it alone.
    if (const std::string feature = MoneyFeature(where); feature != "other")
        _lastFeature = feature;
    else if (where == "MatchMatchingScreen" || where == "SelectRoleScreen")
        _lastFeature.clear();
    if (trace) {
        std::string state;
        if (auto controller = GameController::Instance()) state = " state=" + controller->CurrentStateName();
        trace("t=" + std::to_string(Now()) + " level=" + std::to_string(Level()) + " screen=" + where +
              state);
    }
    _where = where;
    _whereSince = _lastProgress = Now();
    _step = 0;
    _stepSince = Now();
    if (where == "Loading")
        Shot(PhaseName(where), kLoadingShotDelay);
    else if (where != "None" && where != "AdCard")
        Shot(PhaseName(where), where == "MatchMatchingScreen" ? kMatchmakingShotDelay : kShotDelay);
}

// Names what is worth a picture right now, or "" for nothing. The first match wins: a catch goes
// before everything else, and patrol is tested before plain collecting, since both can hold at
// once.
std::string AutoplayDriver::MatchMoment(const std::string& where) {
    // The bot hunter's kill camera is up while it grabs the player.
    Ref<BotHunter> hunter;
    if (auto controller = GameController::Instance()) hunter = controller->botHunter;
    // The collect match's hunter is looked up only when the ordinary match has none.
    if (auto collect = CollectGameController::Instance(); !hunter && collect) hunter = collect->botHunter;
    if (hunter && hunter->killCam && hunter->killCam->IsLive()) return "catch";
    if (where == "HunterPlayScreen" && Shows(C::kHunterTimer)) return "hunting";
    // Step 2 is OnPlayScreen's choice to leave the Hide button alone.
    if (where == "PlayScreen" && _step == 2 && Shows(C::kHideButton)) return "hidden";  // a prop, waiting
    if (auto collect = CollectGameController::Instance()) {
        // Before its play screen, the play state shows each star in turn.
        if (where != "CollectModePlayScreen" &&
            collect->CurrentStateName() == "CollectGameControllerPlayState")
            return "star-tour";
        if (where == "CollectModePlayScreen" && collect->botHunter && collect->botHunter->IsPatrolling() &&
            InView(collect->botHunter->Center()))
            return "patrol";
    }
    if (where == "CollectModePlayScreen" && !Shows(C::kCollectIntroClose) && Shows(C::kCollectTimer))
        return "collecting";
    return "";
}

void AutoplayDriver::WatchMatch(const std::string& where) {
    const std::string moment = MatchMoment(where);
    if (moment == _moment) return;
    // Stored even when empty, so a moment that ends and comes back counts as new.
    const std::string before = std::exchange(_moment, moment);
    if (moment.empty()) return;
    // The hunter walking out of view again is no new moment of the run.
    if (before == "patrol" && moment == "collecting") return;
    if (trace)
        trace("t=" + std::to_string(Now()) + " level=" + std::to_string(Level()) + " moment=" + moment);
    if (moment == "catch") return Shot(moment, kCatchShotDelay);
    if (moment == "star-tour") return Shot(moment, kStarTourShotDelay, true);
    if (moment == "patrol") return Shot(moment, kPatrolShotDelay, true);
    Shot(moment, kShotDelay);
}

void AutoplayDriver::CountMoney(const std::string& where) {
    const int money = Money();
    // The first balance is only a baseline; otherwise a save holding 500 coins would show up as
    // 500 earned.
    if (!_moneyKnown) {
        _moneyKnown = true;
        _lastMoney = money;
        return;
    }
    if (money == _lastMoney) return;
    const int delta = money - _lastMoney;
    _lastMoney = money;
    _moneyChangedAt = Now();
    // Coins fly after their popup has closed: they belong to the feature last seen paying.
    std::string feature = MoneyFeature(where);
    if (feature == "other" && !_lastFeature.empty()) feature = _lastFeature;
    // Money from the victory screen, or any change after the claim, is the open level's reward.
    // The rest waits in _pendingExtras for the next line written; spending goes in as a negative
    // amount, so an outfit for 300 is shop -300.
    if ((feature == "reward" || _claimed) && _inLevel && !_lineWritten)
        _record.reward += delta;
    else
        AutoplayReport::AddExtra(_pendingExtras, feature, delta);
}

void AutoplayDriver::CheckStall(const std::string& where) {
    const float now = Now();
    std::string why;
    // Two clocks: the first restarts with each new screen or landed press and is ignored under an
    // ad card. The second runs from BeginLevel regardless, so a level where presses land but lead
    // nowhere still ends.
    if (where != "AdCard" && now - _lastProgress > options.screenStallSeconds)
        why = "nothing moved on for " + std::to_string(static_cast<int>(now - _lastProgress)) + " s";
    else if (_inLevel && now - _levelSince > options.levelStallSeconds)
        why = "the level has run for " + std::to_string(static_cast<int>(now - _levelSince)) + " s";
    if (why.empty()) return;
    std::string state;
    if (auto controller = GameController::Instance()) state = " state=" + controller->CurrentStateName();
    Finish(1,
           "autoplay: stalled at level=" + std::to_string(Level()) + " screen=" + where + state + ": " + why);
}

// --- acting per screen -----------------------------------------------------------------------

float AutoplayDriver::Chance() { return static_cast<float>(_rng() >> 8) / static_cast<float>(1u << 24); }

// Counts from when the screen came up, and an ad card over it does not restart it. _stepSince is
// the finer clock, restarted by each press that lands.
float AutoplayDriver::Since() const { return Now() - _whereSince; }

// Drawn when a pilot is created, so one skill holds for that pilot's whole level.
float AutoplayDriver::LevelSkill() {
    return OffDays::SkillFor(options.skill, [this] { return Chance(); });
}

bool AutoplayDriver::Shows(const std::string& path) const { return UiQuery::IsVisible(path); }

bool AutoplayDriver::Press(const std::string& path) { return Press(UiQuery::Find(path)); }

bool AutoplayDriver::Press(GameObject* control) {
    // False means nothing was clicked: no control, too soon after the last press, or a control
    // that did not take it. Callers that move _step only on true simply try again on a later
    // frame.
    if (!control || Now() < _nextPress) return false;
    if (UiQuery::TryPress(control) != UiQuery::PressOutcome::Clicked) return false;
    // Reached only by a click that landed, so a button that keeps refusing leaves the stall clock
    // running.
    _nextPress = Now() + kPressGap;
    _lastProgress = Now();
    _stepSince = Now();
    return true;
}

void AutoplayDriver::Act(const std::string& where) {
    // Handlers are held back for the whole gap, not just their presses; otherwise they would spend
    // random draws and steps on presses that Press turns down.
    if (Now() < _nextPress) return;
    if (where == "MainScreen") return OnMainScreen();
    if (where == "SelectRoleScreen") return OnSelectRole();
    if (where == "PlayScreen") return OnPlayScreen();
    if (where == "HunterPlayScreen") return OnHunterPlay();
    if (where == "CollectModePlayScreen") return OnCollectPlay();
    if (where == "VictoryScreen") return OnVictory();
    if (where == "LoseScreen") return OnLose();
    if (where == "PopupShop") return OnShop();
    if (where == "PopupDailyReward") return OnDailyReward();
    if (where == "PopupLuckyWheel") return OnLuckyWheel();
    if (where == "PopupChestRoom") return OnChestRoom();
    if (where == "PopupLeaderboard") return OnLeaderboard();
    if (where == "HunterUnlockScreen") return OnHunterUnlock();
    if (where == "PopupConsent") return OnSimplePopup({C::kConsentAgree});
    if (where == "PopupRate") return OnSimplePopup({C::kRateLater});
    if (where == "PopupOnlineReward") return OnSimplePopup({C::kOnlineClaim, C::kOnlineClose});
    if (where == "PopupOfflineReward") return OnSimplePopup({C::kOfflineClaim});
    if (where == "PopupMessage") return OnSimplePopup({C::kMessageOk});
    // Popups that count down or close by themselves.
    if (where == "PopupNotification" || where == "PopupInterAdsNotif") return;
    // A popup without a handler is closed by a path built from its name: PopupNewMap gives
    // PopupNewMap/Close.
    if (where.starts_with("Popup")) return OnSimplePopup({where + "/Close"});
}

void AutoplayDriver::OnSimplePopup(const std::vector<std::string>& buttons) {
    // Long enough to read it (and for its picture).
    if (Since() < kShotDelay + 0.4f) return;
    // The order is a preference: a later button is tried only when an earlier one is hidden or
    // does not take the press.
    for (const std::string& path : buttons)
        if (Shows(path) && Press(path)) return;
}

void AutoplayDriver::PlanErrands() {
    // EndLevel clears this, so errands are planned once between levels and not on each return from
    // a popup.
    _errandsPlanned = true;
    _errands.clear();
    // Once a run: look around, as a new player does.
    if (!_settingsSeen) _errands.push_back("settings");
    if (!_shopLooked) _errands.push_back("shop");
    if (!_hunterListSeen) _errands.push_back("hunters");
    if (Shows(C::kDailyBadge)) _errands.push_back("daily");
    if (auto caption = UiQuery::VisibleTextOf(C::kWheelCaption); caption && *caption == "Spin")
        _errands.push_back("wheel");
    if (Shows(C::kOnlineBadge)) _errands.push_back("online");
    // The first shop visit only looks; later ones, planned here by the badge, buy. The two
    // conditions on _shopLooked exclude each other, so a plan holds at most one shop visit.
    if (_shopLooked && Shows(C::kShopBadge)) _errands.push_back("shop");
}

void AutoplayDriver::OnMainScreen() {
    // The level label, progress bar and badges settle first.
    if (!_errandsPlanned) {
        if (Since() < 1.2f) return;
        PlanErrands();
    }
    if (Since() < kShotDelay + 0.2f) return;
    static const std::map<std::string, const char*> buttons = {
        {"settings", C::kMainSettings}, {"shop", C::kMainShop},   {"hunters", C::kMainHunters},
        {"daily", C::kMainDaily},       {"wheel", C::kMainWheel}, {"online", C::kMainOnline},
    };
    // An errand leaves the list before its press, so a button that refuses is passed over in the
    // same frame instead of holding up the run. A press that lands ends the visit, and the next
    // errand waits for the return to this screen.
    while (!_errands.empty()) {
        const std::string errand = _errands.front();
        _errands.erase(_errands.begin());
        if (errand == "settings") _settingsSeen = true;
        if (errand == "hunters") _hunterListSeen = true;
        // Must be read before _shopLooked is set below, or the first look would already count as a
        // buying visit.
        const bool buy = errand == "shop" && _shopLooked;
        if (errand == "shop") _shopLooked = true;
        if (Press(buttons.at(errand))) {
            _errand = buy ? "shop-buy" : errand;
            return;
        }
    }
    // Step 1 keeps Play from being pressed again while the next screen is on its way.
    if (_step == 0 && Press(C::kMainPlay)) _step = 1;
}

void AutoplayDriver::OnSelectRole() {
    if (Since() < kShotDelay + 0.4f) return;  // its picture shows the tiles
    if (_step == 0) {
        // One draw decides the kind: below 0.4 a prop, from there to 0.8 a hunter, above that the
        // refusal. With two tiles of each kind shown, each tile gets 20 in 100.
        const float r = Chance();
        std::vector<GameObject*> props, hunters;
        if (GameObject* row = UiQuery::Find(C::kRoleTiles))
            for (Transform* child : row->transform()->children()) {
                const std::string& name = child->gameObject()->name();
                if (name.starts_with(C::kPropTilePrefix)) props.push_back(child->gameObject());
                if (name.starts_with(C::kHunterTilePrefix)) hunters.push_back(child->gameObject());
            }
        auto pick = [&](const std::vector<GameObject*>& tiles) -> GameObject* {
            std::vector<GameObject*> shown;
            for (GameObject* tile : tiles)
                if (UiQuery::IsVisible(tile)) shown.push_back(tile);
            if (shown.empty()) return nullptr;
            // Needs Chance to stay below 1: with two tiles, 0.49 gives index 0 and 0.99 gives
            // index 1, while 1 would run past the end.
            return Clickable(shown[static_cast<size_t>(Chance() * static_cast<float>(shown.size()))]);
        };
        // Any of the four tiles alike, now and then the refusal.
        _step = 3;  // refuse unless a tile is picked
        if (r < 0.4f && Press(pick(props)))
            _step = 1;
        else if (r >= 0.4f && r < 0.8f && Press(pick(hunters)))
            _step = 1;
        return;
    }
    // A paid pick waits for its ad; when none came, or a refusal was chosen, refuse.
    if (_step == 1 && Now() - _stepSince < 8.f) return;
    if (Shows(C::kRefuse) && Press(C::kRefuse)) _step = 4;
}

void AutoplayDriver::OnPlayScreen() {
    if (!_inLevel) BeginLevel("Hider");
    if (!_hider) {
        GameObject* go = GameObject::Create("HiderAutopilot");
        auto* pilot = go->AddComponent<HiderAutopilot>();
        pilot->screensByHooks = false;
        pilot->skill = LevelSkill();
        _hider = pilot;
        // Hides at once a good part of the time, as an impatient player does.
        _step = Chance() < 0.5f ? 1 : 2;
    }
    if (!_hider->WantsHide() || !Shows(C::kHideButton)) return;
    const bool tutorial = Level() == 1;
    // Level 1 presses Hide whatever was drawn above; on later levels only step 1 does.
    if ((tutorial || _step == 1) && Press(C::kHideButton)) _step = 3;
}

void AutoplayDriver::OnHunterPlay() {
    if (!_inLevel) BeginLevel("Hunter");
    if (!_hunter) {
        // In the gameplay scene: it goes with the match. It would stand in for the main and
        // role screens' buttons; here those are pressed, so the screens keep their own hooks.
        MatchScreens& screens = MatchScreens::Get();
        // Copied before the component is added and put back right after; a copy taken later would
        // already hold the pilot's hooks.
        auto showMain = screens.showMainScreen;
        auto showRoles = screens.showRoleSelection;
        auto* pilot = GameObject::Create("HunterAutopilot")->AddComponent<HunterAutopilot>();
        screens.showMainScreen = std::move(showMain);
        screens.showRoleSelection = std::move(showRoles);
        pilot->skill = LevelSkill();
        _hunter = pilot;
    }
}

void AutoplayDriver::OnCollectPlay() {
    if (!_inLevel) BeginLevel("Hider");
    if (!_collector) {
        auto* pilot = GameObject::Create("CollectAutopilot")->AddComponent<CollectAutopilot>();
        pilot->skill = LevelSkill();
        _collector = pilot;
    }
    // The wait leaves the intro up long enough for its picture.
    if (_step == 0 && Since() > kShotDelay + 0.4f && Shows(C::kCollectIntroClose) &&
        Press(C::kCollectIntroClose))
        _step = 1;
}

void AutoplayDriver::OnVictory() {
    // The screen stays up after the line until the next level loads: nothing more to do there.
    if (!_inLevel || _lineWritten) return;
    if (!_claimed) {
        if (Since() < kShotDelay) return;
        // Step 1 wants the multiplied claim, 2 the plain one, and 3 has pressed the multiplied one
        // and awaits its payment. The draw happens only at step 0, so the choice, 35 in 100 for
        // multiplied, is made once.
        const bool multiplied = _step == 0 && Chance() < 0.35f;
        if (_step == 0) _step = multiplied ? 1 : 2;
        // The multiplied claim waits for its ad; without one, the plain claim.
        if (_step == 1 && Shows(C::kClaimMultiplied) && Press(C::kClaimMultiplied)) {
            _step = 3;
            _moneyAtClaim = Money();
            // The coins fly now, or once the claim's ad has closed: this screen is up again then.
            _coinsShotDue = true;
            return;
        }
        if (_coinsShotDue) {
            _coinsShotDue = false;
            Shot("coins", kCoinsShotDelay);
        }
        // An unchanged balance, no ad up and more than 8 seconds since the press mean that no
        // payment is coming, so the plain claim takes over.
        if (_step == 3 && Money() == _moneyAtClaim && !AdCard::Current() && Now() - _stepSince > 8.f)
            _step = 2;
        // The moving balance is the sign that the multiplied claim was paid.
        if (_step == 3 && Money() != _moneyAtClaim) _claimed = true;
        if (_step == 2 && Shows(C::kClaimPlain) && Press(C::kClaimPlain)) {
            _claimed = true;
            _moneyAtClaim = Money();
            Shot("coins", kCoinsShotDelay);
        }
        // Starts the clock for the waits below. A time left from earlier in the level could
        // already exceed the 4-second limit, which ends the level even if the balance stays still,
        // and the line would miss the coins.
        if (_claimed) _moneyChangedAt = Now();
        return;
    }
    // The coins have landed once the balance has stood still for a moment.
    if ((Now() - _moneyChangedAt > 0.3f && Money() != _moneyAtClaim) || Now() - _moneyChangedAt > 4.f)
        EndLevel("Win");
}

void AutoplayDriver::OnLose() {
    if (!_inLevel || _lineWritten) return;
    // The run's last level: the line is all that is left to do.
    if (static_cast<int>(_records.size()) + 1 >= options.levels) return EndLevel("Lose");
    if (Since() < kShotDelay + 0.4f) return;
    // Three times in ten the skip is tried, otherwise the retry; the nonzero step keeps the
    // choice.
    if (_step == 0) _step = Chance() < 0.3f ? 1 : 2;
    if (_step == 1 && Shows(C::kSkip) && Press(C::kSkip)) {
        _step = 3;
        _skipPressed = true;
        return;
    }
    // A skip waits for its ad; its reward moves the level on and leaves the screen (see
    // CheckSkipped). When none came, the level is played again.
    if (_step == 3 && (AdCard::Current() || Now() - _stepSince < 6.f)) return;
    // The record closes as Retry is pressed, so every try of a level gets its own line and counts
    // towards options.levels.
    if (Shows(C::kRetry) && Press(C::kRetry)) EndLevel("Lose");
}

// Compares the saved level with the one noted at the start: a record begun at level 7 while the
// save says 8 means the skip was paid. It runs on whatever screen is up, because the lose screen
// may be gone by then.
void AutoplayDriver::CheckSkipped() {
    // The skip's reward ran: the saved level is one on, and the level's screen goes.
    if (_inLevel && !_lineWritten && _skipPressed && Level() > _record.level) {
        _record.skipped = true;
        EndLevel("Lose");
    }
}

void AutoplayDriver::OnShop() {
    if (Since() < 1.2f) return;
    if (_errand == "shop-buy" && _step == 0) {
        // Set before the search, so a visit looks for a purchase once, whether or not a tile fits.
        _step = 1;
        // The cheapest locked coin outfit the balance covers.
        GameObject* best = nullptr;
        int bestPrice = 0;
        for (GameObject* tile : UiQuery::FindAll(C::kShopTile)) {
            Transform* buy = tile->transform()->Find("Buy");
            if (!buy || !UiQuery::IsVisible(buy->gameObject())) continue;
            Transform* coin = buy->Find("Face/Coin");
            Transform* price = buy->Find("Face/Price");
            if (!coin || !price || !UiQuery::IsVisible(coin->gameObject())) continue;
            const Text* label = price->gameObject()->GetComponent<Text>();
            const int cost = label ? NumberIn(label->visibleText()) : -1;
            // A negative cost is a missing label or one without digits. A price equal to the
            // balance is still affordable.
            if (cost < 0 || cost > Money()) continue;
            // Strictly cheaper, so the first of equal prices is kept: with 500 coins and prices of
            // 800, 300 and 300, the second tile is chosen.
            if (!best || cost < bestPrice) {
                best = buy->gameObject();
                bestPrice = cost;
            }
        }
        if (best && Press(best)) return;
    }
    if (Now() - _stepSince < 1.f) return;
    if (Press(C::kShopClose)) _errand.clear();
}

void AutoplayDriver::OnDailyReward() {
    if (Since() < 1.2f) return;
    if (_step == 0) {
        _step = 1;
        // Stops at the first day that takes the press, so a visit claims one day at most.
        for (int day = 1; day <= 7; ++day) {
            const std::string path = std::string(C::kDailyPopup) + "/Day" + std::to_string(day) + "/Button";
            if (UiQuery::IsInteractable(path) && Press(path)) return;
        }
    }
    if (Now() - _stepSince < 1.f) return;
    Press(C::kDailyClose);
}

void AutoplayDriver::OnLuckyWheel() {
    if (Since() < 1.2f) return;
    if (_step == 0) {
        _step = 1;
        // A landed spin raises the step to 2, which stretches the wait before closing from 1
        // second to 6.5: the five-second turn and 1.5 more for the payout.
        if (UiQuery::IsInteractable(C::kWheelSpin) && Press(C::kWheelSpin)) {
            _step = 2;
            Shot("wheel-spin");
            return;
        }
    }
    // The wheel turns for five seconds and pays when it stops.
    if (Now() - _stepSince < (_step == 2 ? 6.5f : 1.f)) return;
    Press(C::kWheelClose);
}

void AutoplayDriver::OnChestRoom() {
    if (Since() < 1.2f) return;
    if (_step == 0) {
        std::vector<GameObject*> closed;
        for (GameObject* chest : UiQuery::FindAll(C::kChest))
            if (UiQuery::IsInteractable(chest) && UiQuery::IsVisible(chest)) closed.push_back(chest);
        // _step stays 0 here, so each pass opens one more chest until none can be pressed or the
        // get-key button shows.
        if (!closed.empty() && !Shows(C::kChestGetKey)) {
            Press(closed[static_cast<size_t>(Chance() * static_cast<float>(closed.size()))]);
            // Replaces the gap that Press has just set, and holds back the next try even when the
            // press did not land.
            _nextPress = Now() + 0.8f;
            return;
        }
        _step = 1;
        Shot("chest-open");
        // Nothing was pressed on the way here, so the clock is restarted by hand to give the 1.5
        // seconds below a fresh start.
        _stepSince = Now();
    }
    if (Now() - _stepSince < 1.5f) return;
    Press(C::kChestClose);
}

void AutoplayDriver::OnLeaderboard() {
    if (Since() < 1.f) return;
    if (Shows(C::kLeaderboardContinue)) {
        Press(C::kLeaderboardContinue);
        return;
    }
    if (_step == 0 && Shows(C::kLeaderboardAddRank)) {
        // Either value settles the offer: it is not drawn again, and later passes press the
        // refusal whenever it shows, even after the other button was pressed.
        _step = Chance() < 0.5f ? 1 : 2;
        if (_step == 1) Press(C::kLeaderboardAddRank);
        return;
    }
    if (Shows(C::kLeaderboardNoThanks)) Press(C::kLeaderboardNoThanks);
}

void AutoplayDriver::OnHunterUnlock() {
    if (!Shows(C::kUnlockClaim) && !Shows(C::kUnlockRefuse)) return;  // it closes by itself
    if (Since() < 1.f) return;
    if (_step == 0) {
        _step = Chance() < 0.5f ? 1 : 2;
        // A claim that lands stays at step 1 and waits for its ad for 7 seconds, or as long as a
        // card is up. One that does not land drops to step 2 and refuses at once.
        if (_step == 1 && Press(C::kUnlockClaim)) return;
        _step = 2;
    }
    if (_step == 1 && (AdCard::Current() || Now() - _stepSince < 7.f)) return;
    Press(C::kUnlockRefuse);
}

// --- the level's line ------------------------------------------------------------------------

void AutoplayDriver::BeginLevel(const std::string& role) {
    auto gm = Gm();
    _inLevel = true;
    _lineWritten = false;
    _claimed = false;
    _coinsShotDue = false;
    _skipPressed = false;
    _levelSince = Now();
    // Starts from empty, but _pendingExtras is left alone, so money won or spent between two
    // levels reaches this level's line.
    _record = LevelRecord{};
    // Taken now, because the saved level may have moved on by the time the line is written.
    _record.level = Level();
    _record.role = role;
    if (gm) {
        _record.map = gm->currentMapConfig ? gm->currentMapConfig->mapName : "";
        _record.mode = std::string(ToString(gm->currentGameMode));
        _record.outfit = std::string(ToString(gm->data.user.CurrentSkin()));
    }
}

void AutoplayDriver::EndLevel(const std::string& result) {
    _lineWritten = true;
    _record.result = result;
    _record.money = Money();
    _record.extras = std::move(_pendingExtras.extras);
    // A moved-from container may still hold something, so it is emptied explicitly before the next
    // level adds to it.
    _pendingExtras.extras.clear();
    _records.push_back(_record);
    if (print) print(AutoplayReport::Line(_record));
    _inLevel = false;
    _errandsPlanned = false;
    for (Component* pilot : {static_cast<Component*>(_hider.get()), _hunter.get(), _collector.get()})
        if (pilot) ::Destroy(pilot->gameObject());
    // Cleared so that the next level creates a new pilot with its own drawn skill.
    _hider = nullptr;
    _hunter = nullptr;
    _collector = nullptr;
    if (static_cast<int>(_records.size()) >= options.levels) Finish(0, "");
}

void AutoplayDriver::Finish(int code, const std::string& why) {
    // The first reason to stop wins; a later call cannot replace its exit code.
    if (_finished) return;
    _finished = true;
    exitCode = code;
    if (print) {
        if (!why.empty()) print(why);
        for (const std::string& line : AutoplayReport::Summary(_records, Level())) print(line);
    }
    // Lost pictures turn a full run into a failure; a stalled run already carries its own code.
    if (code == 0 && ScreenCapture::failures() > 0) {
        exitCode = 1;
        if (print)
            print("autoplay: " + std::to_string(ScreenCapture::failures()) + " shots could not be written");
    }
    Application::Quit();
}

// --- shots -----------------------------------------------------------------------------------

void AutoplayDriver::Shot(const std::string& phase, float delay, bool once) {
    // Headless, the trace still names the pictures a run in the window would take.
    if (options.shotsDir.empty() && !trace) return;
    std::string name = std::to_string(Level()) + "-" + phase;
    // The name holds the level number, so once means one picture per level for the whole run,
    // tries included.
    if (once && _shotNames.count(name)) return;
    // Counts uses of a name so that pictures do not overwrite each other: the first is 3-hide, the
    // next 3-hide-2.
    const int used = _shotNames[name]++;
    if (used > 0) name += "-" + std::to_string(used + 1);
    if (trace) trace("t=" + std::to_string(Now()) + " shot=" + name + ".png");
    // Queued rather than taken, so the picture shows the screen after the delay and not as it
    // first appears.
    if (!options.shotsDir.empty()) _shots.push_back({Now() + delay, name + ".png"});
}

void AutoplayDriver::TakeDueShots() {
    const float now = Now();
    // Delays differ, so the queue is not in order of time and every entry is checked. erase
    // returns the next entry, hence the step forward only for those kept.
    for (auto it = _shots.begin(); it != _shots.end();) {
        if (it->at > now) {
            ++it;
            continue;
        }
        ScreenCapture::Request(options.shotsDir / it->file);
        it = _shots.erase(it);
    }
}
