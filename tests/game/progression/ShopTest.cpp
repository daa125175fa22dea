// The outfit shop on the booted game: buying with coins and with ads, previews undone on close,
// the affordability badge, and who wears what.
#include <gtest/gtest.h>

#include <set>

#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/SkinConfig.h"
#include "game/core/Utils.h"
#include "game/progression/PopupShop.h"
#include "game/progression/RandomSkin.h"
#include "game/progression/ShopItem.h"
#include "game/progression/SkinManager.h"
#include "game/progression/SkinPreview.h"
#include "game/progression/SkinSync.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/ZEButton.h"
#include "support/ServicesFixture.h"

namespace {
// The helpers look up the running game's singletons on each call, so they need BootToFirstLevel
// first and then see the current state, including changes the shop has just made.
class ShopTest : public ServicesFixture {
protected:
    // Waits out the loading overlay, then answers the consent question by setting its flag and
    // closing the popup on top, so that nothing lies over the shop.
    void BootToFirstLevel() {
        BootServices();
        ASSERT_TRUE(RunUntil([] { return !Singleton<GUIManager>::Instance()->IsLoadingShown(); }, 1200));
        Data().user.isConsentUpdated = true;
        if (auto consent = Singleton<GUIManager>::Instance()->GetTopPopup()) consent->Close();
    }
    UserData& User() { return Singleton<GameManager>::Instance()->data.user; }
    GameData& Data() { return Singleton<GameManager>::Instance()->data; }
    // Dereferences the lookup, so `id` must be an outfit the config knows.
    const SkinConfig& Config(Skin id) {
        return *Singleton<ConfigManager>::Instance()->gameCfg.skinConfigGroup.GetSkinConfig(id);
    }
    // The tile of `id` in the open shop.
    ShopItem* Tile(Skin id) {
        // Needs an open shop, as Instance() is dereferenced. Empty entries are skipped, and an
        // outfit without a tile gives nullptr. The pointer is only good while the shop is open.
        for (const auto& tile : PopupShop::Instance()->shopItems())
            if (tile && tile->skinConfig()->id == id) return tile.get();
        return nullptr;
    }
    // A character wearing the equipped outfit and the shop's previews, as the player does.
    SkinManager* Mannequin() {
        // SkinSync and SkinPreview sit on the same object as the SkinManager; the test reads what
        // they put on from the SkinManager.
        GameObject* go = GameObject::Create("Mannequin");
        auto* skins = go->AddComponent<SkinManager>();
        go->AddComponent<SkinSync>();
        go->AddComponent<SkinPreview>();
        return skins;
    }
    void OpenShop() {
        PopupShop::Show();
        Step(3);
    }
    bool Unlocked(Skin id) { return User().skinUnlockedMap[id]; }
};

TEST_F(ShopTest, ACoinOutfitSellsForExactlyItsPriceAndNotOneCoinLess) {
    BootToFirstLevel();
    const Skin id = Skin::Skin1;
    const int price = Config(id).price;
    // Makes sure the price is in coins; for an ad outfit the same field is a number of ads.
    ASSERT_FALSE(Config(id).useAds);
    OpenShop();
    ASSERT_EQ(PopupShop::Instance()->shopItems().size(),
              Singleton<ConfigManager>::Instance()->gameCfg.skinConfigGroup.skinConfigs.size());
    EXPECT_EQ(Tile(id)->priceTxt->text(), Utils::ToFormatString(price));

    // One coin short: nothing is unlocked, nothing is deducted and the outfit worn stays the same;
    // the player only gets a message.
    User().money = price - 1;
    Tile(id)->Buy();
    EXPECT_FALSE(Unlocked(id));
    EXPECT_EQ(User().money, price - 1);
    ASSERT_TRUE(PopupNotification::Instance());
    EXPECT_EQ(PopupNotification::Instance()->txtMessage->text(), ShopItem::kNotEnoughMoney);
    EXPECT_EQ(User().CurrentSkin(), Skin::Default);

    // The exact price is enough and leaves 0, so the comparison must include equality.
    User().money = price;
    Tile(id)->Buy();
    EXPECT_TRUE(Unlocked(id));
    EXPECT_EQ(User().money, 0);
    EXPECT_EQ(User().CurrentSkin(), id) << "the bought outfit is worn at once";
    EXPECT_FALSE(Tile(id)->buyButton->gameObject()->activeSelf());
    EXPECT_TRUE(Tile(id)->selected->activeSelf());
    EXPECT_FALSE(Tile(Skin::Default)->selected->activeSelf());
    RunFor(0.5f);
    auto events = SdkRuntime::Get()->store().Events("hideseek_BuySkin");
    // Buy was called twice, but only the purchase that went through is logged.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params, R"({"id":"Skin1"})");
}

TEST_F(ShopTest, AnAdOutfitCountsEachWatchedAdAndUnlocksOnTheLast) {
    BootToFirstLevel();
    Singleton<RemoteConfigManager>::Instance()->shouldShowAds = false;  // each ad "watched" at once
    const Skin id = Skin::Skin8;
    ASSERT_TRUE(Config(id).useAds);
    // The loop below is written for three ads: two that only count and a third that unlocks.
    ASSERT_EQ(Config(id).price, 3);
    OpenShop();
    ShopItem* tile = Tile(id);
    EXPECT_EQ(tile->adsCount->text(), "0/3");
    EXPECT_TRUE(tile->ads->activeSelf());
    EXPECT_FALSE(tile->money->activeSelf());
    for (const char* shown : {"1/3", "2/3"}) {
        tile->Buy();
        EXPECT_EQ(tile->adsCount->text(), shown);
        EXPECT_FALSE(Unlocked(id));
    }
    tile->Buy();
    EXPECT_TRUE(Unlocked(id));
    EXPECT_EQ(User().CurrentSkin(), id);
    // The label counts up from 0/3 while the stored price ends at 0, with no ads left to watch.
    EXPECT_EQ(User().skinPriceMap[id], 0);
}

TEST_F(ShopTest, ALockedOutfitIsOnlyPreviewedAndClosingPutsTheEquippedOneBack) {
    BootToFirstLevel();
    SkinManager* mannequin = Mannequin();
    // Gives the new components a frame to start before the outfit is read.
    Step();
    EXPECT_EQ(mannequin->CurrentSkinId(), Skin::Default);
    OpenShop();
    ASSERT_TRUE(Press("PopupShop/Content/ShopItem/Tile"));  // the first tile: Default, owned
    // Selecting a locked outfit changes only what the mannequin wears, not the record, so the shop
    // has something to undo.
    Tile(Skin::Skin3)->Select();
    EXPECT_EQ(mannequin->CurrentSkinId(), Skin::Skin3) << "worn for the preview";
    EXPECT_EQ(User().CurrentSkin(), Skin::Default) << "not equipped: it is locked";
    PopupShop::Instance()->Close();
    // Read straight after Close, with no frame run: the preview is undone as part of closing.
    EXPECT_EQ(mannequin->CurrentSkinId(), Skin::Default);
    EXPECT_FALSE(PopupShop::Instance());
}

TEST_F(ShopTest, TheBadgeCountsOnlyLockedCoinOutfits) {
    BootToFirstLevel();
    int cheapestCoin = INT_MAX, cheapestAds = INT_MAX;
    for (const SkinConfig& c : Singleton<ConfigManager>::Instance()->gameCfg.skinConfigGroup.skinConfigs) {
        // Default is owned from the start and is never for sale, so its price must not become a
        // minimum. The conditional on the left of the assignment below picks which of the two
        // minimums is updated.
        if (c.id == Skin::Default) continue;
        (c.useAds ? cheapestAds : cheapestCoin) = std::min(c.useAds ? cheapestAds : cheapestCoin, c.price);
    }
    ASSERT_LT(cheapestAds, cheapestCoin) << "the data must show that ad prices are not coins";
    struct Case {
        int money;
        bool canBuy;
    };
    // With cheapestAds as the purse, a badge that took ad prices for coins would light up. The
    // other two cases sit one coin below the cheapest coin price and exactly on it.
    for (const Case& c :
         {Case{cheapestAds, false}, Case{cheapestCoin - 1, false}, Case{cheapestCoin, true}}) {
        User().money = c.money;
        EXPECT_EQ(PopupShop::CanBuySkin(), c.canBuy) << c.money << " coins";
    }
    // With every coin outfit owned, not even a million coins may light the badge.
    for (const SkinConfig& c : Singleton<ConfigManager>::Instance()->gameCfg.skinConfigGroup.skinConfigs)
        if (!c.useAds) User().skinUnlockedMap[c.id] = true;
    User().money = 1'000'000;
    EXPECT_FALSE(PopupShop::CanBuySkin()) << "only ad outfits left";
}

TEST_F(ShopTest, BotsWearAnyOutfitAndOutfitsWithoutAModelAreNotWorn) {
    BootToFirstLevel();
    const std::filesystem::path model = dataFolder / "models/outfits/hider/Skin5.json";
    // Moved out of the models folder before the outfit is first asked for, so that putting on
    // Skin5 finds no model.
    std::filesystem::rename(model, root / "Skin5.json");
    GameObject* player = GameObject::Create("Player");
    auto* skins = player->AddComponent<SkinManager>();
    // Skin4 goes on first, so there is a model to keep when Skin5 fails.
    skins->SetSkin(Skin::Skin4);
    skins->SetSkin(Skin::Skin5);
    EXPECT_EQ(skins->CurrentSkinId(), Skin::Skin4) << "the old model stays";
    EXPECT_TRUE(skins->CurrentSkin().animator);
    // Put back before the bots are made, as they must be able to draw all 28 outfits. The checks
    // above are EXPECTs, so this line is reached even when one of them fails.
    std::filesystem::rename(root / "Skin5.json", model);

    std::set<Skin> worn;
    // Stops as soon as all 28 have been seen. With even draws that takes about 110 bots on
    // average, and the chance that one is still missing after 300 is around 1 in 2000.
    for (int i = 0; i < 300 && worn.size() < 28; ++i) {
        GameObject* go = GameObject::Create("Bot");
        auto* bot = go->AddComponent<SkinManager>();
        go->AddComponent<RandomSkin>();
        // No Step in between: a bot is dressed as soon as RandomSkin is added.
        ASSERT_TRUE(bot->CurrentSkin().animator);
        worn.insert(bot->CurrentSkinId());
        // Removed at once, so that hundreds of bots do not pile up in the scene.
        DestroyImmediate(go);
    }
    EXPECT_EQ(worn.size(), 28u) << "locked outfits and Default included";
}
}  // namespace
