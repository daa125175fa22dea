// Hunter outfits on the booted game: the unlock screen counting one step per win, claiming and
// refusing a full bar, and the selection popup.
#include <gtest/gtest.h>

#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/progression/HunterSelectItem.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/HunterSkinSync.h"
#include "game/progression/HunterUnlockScreen.h"
#include "game/progression/PopupSelectHunter.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ZEButton.h"
#include "support/ServicesFixture.h"

namespace {
// Runs the booted game and changes its live user data and config through the singletons. The tests
// follow one chain: a win lowers the wins still needed for the current outfit, a full bar offers a
// choice, and either answer moves on to the next locked outfit.
class HunterSkinsTest : public ServicesFixture {
protected:
    // Waits for the loading screen to go, then marks consent as given and closes whatever popup is
    // on top, so that it does not stand in the way of the screens under test. It returns void
    // because `ASSERT_TRUE` needs that.
    void BootToFirstLevel() {
        BootServices();
        ASSERT_TRUE(RunUntil([] { return !Singleton<GUIManager>::Instance()->IsLoadingShown(); }, 1200));
        User().isConsentUpdated = true;
        if (auto consent = Singleton<GUIManager>::Instance()->GetTopPopup()) consent->Close();
    }
    UserData& User() { return Singleton<GameManager>::Instance()->data.user; }
    // Hands out a reference into the live config, so a test can change `lvRequire` for the running
    // game. A reference cannot be null, so an unknown id throws.
    HunterSkinConfig& Config(HunterSkin id) {
        for (auto& c : Singleton<ConfigManager>::Instance()->gameCfg.hunterSkinConfigGroup.skinConfigs)
            if (c.id == id) return c;
        throw std::runtime_error("no config");
    }
    // One win: the screen opens, and the percentages it shows before and after its fill.
    struct Shown {
        std::string before, after;
        bool offers;  // claim and refuse show
    };
    // Plays the screen for one win up to the end of its fill. When no screen opens, as with every
    // outfit owned, both texts stay empty.
    Shown Win() {
        HunterUnlockScreen::ShowForWin([this] { ++continued; });
        Step();
        Shown shown;
        auto screen = HunterUnlockScreen::Instance();
        if (!screen) return shown;
        // Must be read before time runs on, while the bar still shows the state from before this
        // win.
        shown.before = screen->progress->text();
        // The fill time plus half a second, so the second text is the final one and not a number
        // from the middle of the fill.
        RunFor(0.4f + HunterUnlockScreen::kFillSeconds + 0.1f);
        shown.after = screen->progress->text();
        shown.offers = screen->claimButton->gameObject()->activeSelf() &&
                       screen->refuseButton->gameObject()->activeSelf();
        return shown;
    }
    // Counts calls of the continue callback, so a test can tell that the game went on exactly once
    // per win and not too early.
    int continued = 0;
};

TEST_F(HunterSkinsTest, ThreeWinsFillTheBarAndRefusingMovesOnToTheNextOutfit) {
    BootToFirstLevel();
    ASSERT_EQ(User().currentUnlockProgressHunterSkin, HunterSkin::Skin1) << "the first locked after Default";
    ASSERT_EQ(Config(HunterSkin::Skin1).lvRequire, 3);
    struct Step3 {
        const char* before;
        const char* after;
    };
    int wins = 0;
    // One of three wins is 33%, two are 66.67%, which is shown rounded as 67%.
    for (const Step3& step : {Step3{"0%", "33%"}, Step3{"33%", "67%"}}) {
        SCOPED_TRACE(step.before);
        const Shown shown = Win();
        EXPECT_EQ(shown.before, step.before);
        EXPECT_EQ(shown.after, step.after);
        EXPECT_FALSE(shown.offers);
        // `wins` still holds the rounds finished before this one. It is raised below, once the
        // close delay has passed and the callback must have run.
        EXPECT_EQ(continued, wins) << "not before its second";
        RunFor(HunterUnlockScreen::kCloseDelay + 0.5f);
        EXPECT_EQ(continued, ++wins) << "closes itself and goes on";
        EXPECT_FALSE(HunterUnlockScreen::Instance());
    }
    const Shown full = Win();
    EXPECT_EQ(full.before, "67%");
    EXPECT_EQ(full.after, "100%");
    EXPECT_TRUE(full.offers);
    // A partly filled bar closes by itself; this one must still be open after three seconds, since
    // the choice is the player's.
    RunFor(3.f);
    EXPECT_TRUE(HunterUnlockScreen::Instance()) << "a full bar waits for the player";
    ASSERT_TRUE(Press("HunterUnlockScreen/Refuse"));
    EXPECT_EQ(continued, 3);
    EXPECT_FALSE(User().hunterSkinUnlockedMap[HunterSkin::Skin1]);
    // The map holds the wins still needed, not those made. It had run down during the three wins,
    // and refusing sets it back to the full 3.
    EXPECT_EQ(User().hunterSkinLvRequireMap[HunterSkin::Skin1], 3) << "starts again when its turn comes";
    EXPECT_EQ(User().currentUnlockProgressHunterSkin, HunterSkin::Skin2);
}

TEST_F(HunterSkinsTest, AOneWinOutfitFillsAtOnceAndAClaimEquipsIt) {
    BootToFirstLevel();
    Singleton<RemoteConfigManager>::Instance()->shouldShowAds = false;  // the claim ad pays at once
    Config(HunterSkin::Skin1).lvRequire = 1;
    // The total in the config and the wins left in the save must both be 1: the percentage comes
    // from the two together, and 1 of 1 left shows 0%.
    User().hunterSkinLvRequireMap[HunterSkin::Skin1] = 1;
    GameObject* hunter = GameObject::Create("Hunter");
    auto* skins = hunter->AddComponent<HunterSkinManager>();
    // The sync component connects the saved choice to the manager on the same object. The test
    // never sets the skin itself, so the change seen after the claim must have come through it.
    hunter->AddComponent<HunterSkinSync>();
    EXPECT_EQ(skins->CurrentSkinId(), HunterSkin::Default);

    const Shown shown = Win();
    EXPECT_EQ(shown.before, "0%");
    EXPECT_EQ(shown.after, "100%");
    ASSERT_TRUE(shown.offers);
    ASSERT_TRUE(Press("HunterUnlockScreen/Claim"));
    EXPECT_TRUE(User().hunterSkinUnlockedMap[HunterSkin::Skin1]);
    EXPECT_EQ(User().CurrentHunterSkin(), HunterSkin::Skin1);
    EXPECT_EQ(skins->CurrentSkinId(), HunterSkin::Skin1) << "worn at once";
    EXPECT_EQ(continued, 1) << "the win counted once";
    EXPECT_EQ(User().currentUnlockProgressHunterSkin, HunterSkin::Skin2);
    RunFor(0.5f);
    auto events = SdkRuntime::Get()->store().Events("hideseek_UnlockHunter");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params, R"({"id":"Skin1"})");
}

TEST_F(HunterSkinsTest, WithEveryOutfitOwnedAWinGoesStraightOn) {
    BootToFirstLevel();
    for (const auto& c : Singleton<ConfigManager>::Instance()->gameCfg.hunterSkinConfigGroup.skinConfigs)
        User().hunterSkinUnlockedMap[c.id] = true;
    // The result is dropped. The call is made for its effect on the saved unlock target, since the
    // map was filled directly and not through claims.
    User().GetNextUnlockHunterSkinConfig();
    HunterUnlockScreen::ShowForWin([this] { ++continued; });
    // No time runs before this check: with nothing to show, the callback must come from within
    // `ShowForWin`, or the game would be left waiting.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(HunterUnlockScreen::Instance());
}

TEST_F(HunterSkinsTest, TheSelectionEquipsOwnedOutfitsAndShowsTheOneBeingEarned) {
    BootToFirstLevel();
    User().hunterSkinUnlockedMap[HunterSkin::Skin3] = true;
    User().hunterSkinLvRequireMap[HunterSkin::Skin1] = 2;  // one win of three
    PopupSelectHunter::Show();
    RunFor(1.f);  // the tiles pop in one after another
    auto popup = PopupSelectHunter::Instance();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->items().size(), 8u);
    // Finds a tile by outfit, whatever its place in the list. The cast on null is needed because
    // both returns of the lambda must have the same type.
    auto tile = [&](HunterSkin id) {
        for (const auto& item : popup->items())
            if (item->skinConfig()->id == id) return item.get();
        return static_cast<HunterSelectItem*>(nullptr);
    };
    // Skin1 is the outfit being earned, so it shows progress in place of the locked text: 2 of 3
    // wins are left, so 1 of 3 is 33%. Skin2 waits its turn and shows the text.
    EXPECT_TRUE(tile(HunterSkin::Skin1)->progress->activeSelf());
    EXPECT_EQ(tile(HunterSkin::Skin1)->progressText->text(), "33%");
    EXPECT_FALSE(tile(HunterSkin::Skin1)->lockedText->activeSelf());
    EXPECT_TRUE(tile(HunterSkin::Skin2)->lockedText->activeSelf());

    // Invoking the event reaches the handler directly, so the handler itself has to refuse the
    // press.
    tile(HunterSkin::Skin2)->btn->onClick.Invoke();  // a locked tile ignores the press
    EXPECT_EQ(User().CurrentHunterSkin(), HunterSkin::Default);
    EXPECT_FALSE(tile(HunterSkin::Skin2)->btn->interactable());
    tile(HunterSkin::Skin3)->Select();
    EXPECT_EQ(User().CurrentHunterSkin(), HunterSkin::Skin3);
    // The mark has to move: set on the new outfit and cleared on the one worn before.
    EXPECT_TRUE(tile(HunterSkin::Skin3)->selected[0]->activeSelf());
    EXPECT_FALSE(tile(HunterSkin::Default)->selected[0]->activeSelf());
}
}  // namespace
