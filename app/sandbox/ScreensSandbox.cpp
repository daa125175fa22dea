/*
 * Starts the real game and opens a chosen panel over it. BuildShop and BuildPopups both go through
 * StartGame, which loads the data, registers the game, loads the startup scene and leaves behind
 * an object that survives scene changes. That object's component polls each frame until the level
 * and the main screen are up, then runs the stored action once. The actions look up the managers
 * and change the user record or the match themselves, since none of that can be relied on when the
 * action is stored.
 */
#include "app/sandbox/ScreensSandbox.h"

#include <functional>
#include <utility>

#include "app/App.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/RegisterAll.h"
#include "game/bots/BotHider.h"
#include "game/characters/Player.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenes.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/progression/HunterUnlockScreen.h"
#include "game/progression/PopupSelectHunter.h"
#include "game/progression/PopupShop.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PopupConsent.h"
#include "game/ui/PopupInterAdsNotif.h"
#include "game/ui/PopupNewMap.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/VictoryScreen.h"

namespace {
constexpr int kSettleFrames = 30;  // after the loading overlay has gone: the main screen's camera settles

// Opens its panel once the first level shows; kept across the level's scene load.
class OpenWhenShown : public Component {
public:
    std::function<void()> open;
    std::function<bool()> ready;  // optional: waits for this too

    void Update() override {
        if (!open) return;
        auto gm = FindFirstObjectOfType<GameManager>();
        auto gui = FindFirstObjectOfType<GUIManager>();
        if (!gm || !gui || !gm->IsMapLoaded() || gui->IsLoadingShown()) return;
        // Only frames that pass the checks above are counted: the first 29 return here and the
        // 30th goes on. The count is not reset, so if ready() still refuses, it is simply asked
        // again on the next frame.
        if (++_frames < kSettleFrames) return;
        if (ready && !ready()) return;
        std::function<void()> action = std::move(open);
        // Emptied before the call, so later updates stop at the first check and the panel is not
        // opened again.
        open = nullptr;
        // The consent popup would otherwise stay open along with the requested panel. It is closed
        // before the action runs because that action may itself open the consent popup.
        if (auto consent = PopupConsent::Instance()) consent->Close();
        action();
    }

private:
    int _frames = 0;
};

// True means that the game was started, not that the panel is showing: the panel opens some frames
// later, from OpenWhenShown. Unusable designer data is caught first, before anything is registered
// or loaded.
bool StartGame(std::function<void()> open, std::function<bool()> ready = {}) {
    AssetErrors errors;
    if (!App::LoadDesignerData(AssetSystem::Database(), errors)) {
        Log::Error("the designer data cannot be used:\n" + errors.Report());
        return false;
    }
    RegisterAll(Engine::Get());
    GameScenes::LoadStartupScene();
    GameObject* opener = GameObject::Create("SandboxOpener");
    SceneManager::DontDestroyOnLoad(opener);
    auto* openWhenShown = opener->AddComponent<OpenWhenShown>();
    openWhenShown->open = std::move(open);
    openWhenShown->ready = std::move(ready);
    return true;
}

// The level's main screen is up: a screen opened before it would be replaced by it.
bool MainScreenUp() { return static_cast<bool>(MainScreen::Instance()); }

// Points into the GameManager's own data, so changes reach the running game at once. Null while
// there is no GameManager, which callers must check.
UserData* User() {
    auto* gm = FindFirstObjectOfType<GameManager>();
    return gm ? &gm->data.user : nullptr;
}

// The config of the hunter skin now being earned, or null when a manager is missing; the unlock
// entry then shows nothing.
const HunterSkinConfig* Earning() {
    auto* cfg = FindFirstObjectOfType<ConfigManager>();
    UserData* user = User();
    return cfg && user
               ? cfg->gameCfg.hunterSkinConfigGroup.GetSkinConfig(user->currentUnlockProgressHunterSkin)
               : nullptr;
}

// The level's match as it ends: its player and bots, every other bot caught, on level 2.
struct Ending {
    // These pointers are borrowed from the GameController, which keeps ownership; they are meant
    // to be passed on to an end screen at once, not stored.
    IProp* player = nullptr;
    std::vector<IProp*> bots;
};
Ending MatchEnding() {
    Ending ending;
    if (UserData* user = User()) user->level = 2;
    auto controller = GameController::Instance();
    if (!controller) return ending;
    ending.player = controller->player.get();
    // Changes the live match, not a copy. With five bots, those at 1 and 3 are caught and 0, 2 and
    // 4 stay alive. Caught bots are still added to the list, while empty slots are skipped but
    // keep their index.
    for (size_t i = 0; i < controller->botHiders.size(); ++i)
        if (BotHider* bot = controller->botHiders[i].get()) {
            if (i % 2 == 1) bot->SetIsAlive(false);
            ending.bots.push_back(bot);
        }
    return ending;
}

const std::vector<std::pair<std::string, std::function<void()>>>& Popups() {
    // BuildPopups reads this table before the game has started, so each entry must look up
    // managers inside its lambda, when it runs, and never while the table is being built.
    static const std::vector<std::pair<std::string, std::function<void()>>> popups = {
        {"setting", [] { PopupSetting::Show(); }},
        {"rate", [] { PopupRate::Show(); }},
        {"nointernet", [] { PopupNoInternet::Show(); }},
        {"notification", [] { PopupNotification::Show("You don't have enough money!", 30.f); }},
        {"consent", [] { PopupConsent::Show({}); }},
        {"interads", [] { PopupInterAdsNotif::Show({}, 30); }},
        {"newmap",
         [] {
             auto* cfg = FindFirstObjectOfType<ConfigManager>();
             // Index 1 is the second map, so with fewer than two maps configured nothing opens.
             if (cfg && cfg->gameCfg.mapCfgGroup.mapConfigs.size() > 1)
                 PopupNewMap::Show(*cfg->gameCfg.mapCfgGroup.mapConfigs[1]);
         }},
        {"hunters",
         [] {
             if (UserData* user = User()) {
                 user->hunterSkinUnlockedMap[HunterSkin::Skin2] = true;
                 user->hunterSkinLvRequireMap[user->currentUnlockProgressHunterSkin] -= 1;
             }
             PopupSelectHunter::Show();
         }},
        {"victory",
         [] {
             const Ending ending = MatchEnding();
             VictoryScreen::Show(ending.player, ending.bots, 100);
         }},
        {"victory-claim",
         [] {
             const Ending ending = MatchEnding();
             VictoryScreen::Show(ending.player, ending.bots, 100);
             // The plain claim a moment later: the coins fly.
             Tweens::DelayedCall(
                 2.5f,
                 [] {
                     // The screen is fetched again when the delay ends, so a victory screen closed
                     // in the meantime is left alone.
                     if (auto screen = VictoryScreen::Instance()) screen->Claim(nullptr);
                 },
                 true);
         }},
        {"lose",
         [] {
             const Ending ending = MatchEnding();
             LoseScreen::Show(ending.player, ending.bots);
         }},
        {"unlock",
         [] {
             if (const HunterSkinConfig* config = Earning()) HunterUnlockScreen::Show(*config, {});
         }},
    };
    return popups;
}
}  // namespace

const std::vector<std::string>& ScreensSandbox::PopupNames() {
    // Filled once from the popup table, in its order, so the names cannot drift from the entries
    // and the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& entry : Popups()) list.push_back(entry.first);
        return list;
    }();
    return names;
}

bool ScreensSandbox::BuildShop(const SandboxOptions&) {
    return StartGame(
        [] {
            if (UserData* user = User()) {
                // A player some way in: a few outfits owned, one ad outfit half watched, coins to spend.
                for (Skin owned : {Skin::Skin1, Skin::Skin2, Skin::Skin5})
                    user->skinUnlockedMap[owned] = true;
                user->skinPriceMap[Skin::Skin8] = 2;
                user->money = 1250;
                // Skin2 is one of the outfits marked as owned just above, so the player wears
                // something they have.
                user->SetCurrentSkin(Skin::Skin2);
            }
            // As the main screen's shop button does: the shop takes the main screen's place.
            if (auto main = MainScreen::Instance())
                main->OpenShop();
            else
                PopupShop::Show();
        },
        [] { return static_cast<bool>(MainScreen::Instance()); });
}

bool ScreensSandbox::BuildPopups(const SandboxOptions& options) {
    const std::string name = options.popup.empty() ? "setting" : options.popup;
    // An unknown name is rejected before the game is started. StartGame takes its function by
    // value, so the table's entry is copied and stays usable after the copy has been moved into
    // the opener.
    for (const auto& [known, show] : Popups())
        if (known == name) return StartGame(show, MainScreenUp);
    std::string names;
    for (const std::string& n : PopupNames()) names += (names.empty() ? "" : ", ") + n;
    Log::Error("unknown popup \"" + name + "\"; the popups are " + names);
    return false;
}
