/*
 * Shows one reward popup in a prepared state. Build checks the requested name, loads the designer
 * data and switches the preferences to an emptied temporary store, then sets up the room, the
 * panels and the managers. It writes the values a popup needs into the record held by GameManager
 * before calling Show, so the popup opens on them. States that need something to happen after
 * opening, such as a spin or opened chests, hand an action to a cue component, which runs it once
 * after a short wait.
 */
#include "app/sandbox/RewardsSandbox.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/sandbox/SandboxKit.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenes.h"
#include "game/progression/DailyRewardButton.h"
#include "game/progression/KeyStatus.h"
#include "game/progression/LuckyWheelButton.h"
#include "game/progression/OnlineRewardButton.h"
#include "game/progression/PopupChestRoom.h"
#include "game/progression/PopupDailyReward.h"
#include "game/progression/PopupLeaderboard.h"
#include "game/progression/PopupLuckyWheel.h"
#include "game/progression/PopupOfflineReward.h"
#include "game/progression/PopupOnlineReward.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/RewardPanels.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GameUi.h"
#include "game/ui/PanelBuilder.h"

namespace {

constexpr float kActAfter = 0.5f;  // seconds: the popup has slid in

// Runs one action once the popup has slid in (a spin, chests opened).
class RewardsSandboxCue : public Component {
public:
    std::function<void()> action;
    void Update() override {
        _waited += Time::unscaledDeltaTime();
        if (!action || _waited < kActAfter) return;
        // The member is cleared before the call, so the action runs only once. Clearing it by hand
        // is needed because a moved-from std::function is not guaranteed to be empty, and the
        // guard above tests just that.
        auto run = std::move(action);
        action = nullptr;
        run();
    }

private:
    // Counts from the first update whether or not an action is set, so an action assigned later
    // than the wait would run on the next update.
    float _waited = 0.f;
};

using Days = std::chrono::hours;
// Steps back in blocks of 24 hours, not calendar days: DaysAgo(1) is this same moment 24 hours
// earlier.
DateTime DaysAgo(int days) {
    return DateTime::Now() - std::chrono::duration_cast<DateTime::Duration>(Days(24 * days));
}

void OpenChests(int count) {
    auto room = PopupChestRoom::Instance();
    if (!room) return;
    // The gift first, so the picture shows both kinds of prize.
    room->chestItems[room->giftIndex()]->Claim();
    for (auto& chest : room->chestItems)
        if (--count > 0 && !chest->Claimed()) chest->Claim();
}

// A bare screen standing for the main screen, with the reward buttons placed on it.
void ButtonsScreen(Canvas* layer) {
    const UiStyle& style = UiStyle::Current();
    Transform* t = layer->transform();
    PanelBuilder::Label("Caption", t, "Main-screen reward buttons", style.fontSize.body, Vec2(900.f, 100.f),
                        Vec2(0.f, 300.f))
        ->SetColor(PanelBuilder::Palette::muted);
    DailyRewardButton::Build(t, Vec2(-300.f, 0.f));
    LuckyWheelButton::Build(t, Vec2(0.f, 0.f));
    OnlineRewardButton::Build(t, Vec2(300.f, 0.f));
    KeyStatus* keys = KeyStatus::Build(t);
    // The key bar gets its own cue, as the one made in Build stays empty for this screen. When it
    // fires, two key events are dispatched; the event hub is looked up each time and skipped if
    // absent.
    keys->gameObject()->AddComponent<RewardsSandboxCue>()->action = [] {
        for (int i = 0; i < 2; ++i)
            if (auto* ev = ProgressionEvents::Instance()) ev->OnCollectKey.Dispatch(Vec3(0.f));
    };
}

}  // namespace

// Keep this list in step with the branches in Build: a name added only here passes the check but
// opens nothing, and a branch whose name is not listed is never reached.
std::vector<std::string> RewardsSandbox::PopupNames() {
    return {"daily",   "daily-wait", "wheel",      "wheel-spin",  "online", "online-wait",
            "offline", "chest",      "chest-peek", "leaderboard", "buttons"};
}

bool RewardsSandbox::Build(const SandboxOptions& options) {
    const std::string popup = options.popup.empty() ? "daily" : options.popup;
    const auto names = PopupNames();
    if (std::find(names.begin(), names.end(), popup) == names.end()) {
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        Log::Error("unknown popup \"" + popup + "\"; the rewards sandbox shows " + list);
        return false;
    }
    AssetErrors errors;
    if (!GameScenes::LoadDesignerData(AssetSystem::Database(), errors)) {
        Log::Error("the designer data cannot be used:\n" + errors.Report());
        return false;
    }
    // A throw-away store: the sandbox sets up reward states the player's record must not get.
    const auto store = std::filesystem::temp_directory_path() / "hideseek-rewards-sandbox";
    std::error_code ignored;
    // Clearing the folder keeps the rewards of an earlier run out of this one. Errors are not
    // reported here; whether the store can be used is decided by Open below.
    std::filesystem::remove_all(store, ignored);
    std::filesystem::create_directories(store, ignored);
    PrefsStore::Close();
    if (!PrefsStore::Open(store)) {
        Log::Error("the rewards sandbox cannot open its store in " + store.string());
        return false;
    }

    SandboxKit kit(options);
    kit.RoomBehindPanel();
    GameUi::RegisterPanels();
    RewardPanels::Register();
    auto gui = Singleton<GUIManager>::Instance();
    auto gm = Singleton<GameManager>::Instance();
    if (!gui || !gm) return false;
    gm->SetEnabled(false);  // the record and money only: no level is loaded under the popup
    gui->Init();
    UserData& user = gm->data.user;
    user.name = "You";
    user.money = 1250;

    GameObject* cue = GameObject::Create("RewardsSandboxCue");
    auto* act = cue->AddComponent<RewardsSandboxCue>();
    if (popup == "daily") {
        user.dailyRewardClaimedCount = 3;
        user.lastDailyRewardClaimTime = DaysAgo(1);
        PopupDailyReward::Show();
    } else if (popup == "daily-wait") {
        user.dailyRewardClaimedCount = 4;
        user.lastDailyRewardClaimTime = DateTime::Now();
        PopupDailyReward::Show();
    } else if (popup == "wheel" || popup == "wheel-spin") {
        user.luckyWheelProgress = 2;
        PopupLuckyWheel::Show();
        if (popup == "wheel-spin")
            act->action = [] {
                // Looked up when the cue fires, not captured now, so nothing happens if the wheel
                // is gone by then.
                if (auto wheel = PopupLuckyWheel::Instance()) wheel->FreeSpin();
            };
    } else if (popup == "online" || popup == "online-wait") {
        gm->lastClaimOnlineGiftTime = popup == "online" ? -100000.f : -60.f;
        PopupOnlineReward::Show();
    } else if (popup == "offline") {
        PopupOfflineReward::Show();
    } else if (popup == "chest" || popup == "chest-peek") {
        user.SetKeyCount(UserData::MaxKeyCount);
        PopupChestRoom::Show();
        // The name is captured by value because the cue runs after Build has returned and its
        // local string is gone.
        act->action = [popup] { OpenChests(popup == "chest" ? 2 : 3); };
    } else if (popup == "leaderboard") {
        user.score = 150;
        user.lastTimeLogOut = DateTime::Now();
        PopupLeaderboard::Show(60);
    } else if (popup == "buttons") {
        user.dailyRewardClaimedCount = 1;
        user.lastDailyRewardClaimTime = DaysAgo(1);
        user.lastFreeSpinTime = DateTime::Now();
        ButtonsScreen(gui->layerScreen.get());
    }
    // False if a prop of the room failed to load, even though the popup has already been opened.
    return kit.ok();
}
