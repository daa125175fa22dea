/*
 * Checks the bonus room where keys open chests, and the key bar that fills up beforehand. The
 * tests set the key count in the user data, open the popup and claim chests directly, then compare
 * money, keys and what each chest displays. Three keys admit the player, each opened chest spends
 * one, and running out makes the closed chests show their prizes until more keys arrive. A later
 * visit needs three keys again and must start from a fresh layout. The key bar is tested on its
 * own canvas, driven by the event for a collected key.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ConfigManager.h"
#include "game/core/Utils.h"
#include "game/progression/KeyStatus.h"
#include "game/progression/PopupChestRoom.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/RewardsFixture.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ZEButton.h"

namespace {

class ChestRoomTest : public RewardsFixture {
protected:
    // Answers null when the room refuses to open. Otherwise half a second runs so that the popup
    // has settled before a test touches it; the raw pointer is for use while the popup is open.
    PopupChestRoom* Open() {
        if (!PopupChestRoom::Show()) return nullptr;
        RunFor(0.5f);
        return PopupChestRoom::Instance().get();
    }
    // Opens the first closed chests, `count` of them, as the player's presses do; answers the coins
    // they held.
    static int OpenChests(PopupChestRoom& room, int count) {
        // Claimed chests are skipped without using up `count`. A gift uses one up but adds no
        // coins, so the sum is exactly what the money should rise by.
        int coins = 0;
        for (auto& chest : room.chestItems) {
            if (count == 0) break;
            if (chest->Claimed()) continue;
            if (chest->rewardType() == ChestItem::RewardType::Coin)
                coins += std::stoi(chest->coinValue->text());
            chest->Claim();
            --count;
        }
        return coins;
    }
    // All three signs must hold together: the button is dead, the chest is faded to the peek
    // alpha, and the icon matching its own prize is showing.
    static bool Peeked(const ChestItem& chest) {
        return !chest.chestButton->interactable() && chest.canvasGroup->alpha() == ChestItem::kPeekAlpha &&
               (chest.rewardType() == ChestItem::RewardType::Gift ? chest.giftIcon : chest.coin)
                   ->activeSelf();
    }
};

TEST_F(ChestRoomTest, TheRoomOpensOnlyWithThreeKeys) {
    BootRewards();
    User().SetKeyCount(2);
    EXPECT_FALSE(PopupChestRoom::Show());
    EXPECT_FALSE(PopupChestRoom::Instance());
    EXPECT_FALSE(Singleton<GUIManager>::Instance()->GetPanel(UiPanelType::PopupChestRoom));
    User().SetKeyCount(3);
    EXPECT_TRUE(Open());
}

TEST_F(ChestRoomTest, KeysRunOutThenThePeekAndThreeMoreKeys) {
    BootRewards();
    AdsOff();
    User().SetKeyCount(3);
    PopupChestRoom* room = Open();
    ASSERT_TRUE(room);
    ASSERT_EQ(room->chestItems.size(), 9u);
    EXPECT_TRUE(room->keyContainer->activeSelf());
    EXPECT_FALSE(room->getKeyButton->gameObject()->activeSelf());

    // Open the gift first: it spends a key and pays nothing.
    room->chestItems[room->giftIndex()]->Claim();
    EXPECT_EQ(User().KeyCount(), 2);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(std::count_if(room->keys.begin(), room->keys.end(), [](auto& k) { return k->activeSelf(); }),
              2);

    // The gift is already claimed and the money is still 0, so the whole balance must equal the
    // coins read from these two chests.
    const int coins = OpenChests(*room, 2);
    EXPECT_EQ(Money(), coins);
    EXPECT_EQ(User().KeyCount(), 0);
    EXPECT_FALSE(room->keyContainer->activeSelf());
    EXPECT_TRUE(room->getKeyButton->gameObject()->activeSelf());
    int peeked = 0;
    for (auto& chest : room->chestItems) peeked += !chest->Claimed() && Peeked(*chest);
    // Nine chests less the three opened leave six to peek into.
    EXPECT_EQ(peeked, 6);
    // Claim is called on every chest, opened or not. With no keys left it must neither pay again
    // nor open another, so the count of claimed chests stays at three.
    for (auto& chest : room->chestItems) chest->Claim();
    EXPECT_EQ(Money(), coins) << "a peeked chest stays shut";
    EXPECT_EQ(
        std::count_if(room->chestItems.begin(), room->chestItems.end(), [](auto& c) { return c->Claimed(); }),
        3);

    // With ads off the keys arrive within the call, so they can be checked without running any
    // time.
    room->GetKeyAds();
    EXPECT_EQ(User().KeyCount(), 3);
    EXPECT_TRUE(room->keyContainer->activeSelf());
    for (auto& chest : room->chestItems)
        if (!chest->Claimed()) {
            EXPECT_FALSE(Peeked(*chest));
        }
    EXPECT_FALSE(room->getKeyButton->gameObject()->activeSelf());

    // Every chest opened as the keys run out: nothing left to offer keys for.
    OpenChests(*room, 3);
    // The second refill takes the direct path, without the ad call. Three rounds of three keys
    // then cover all nine chests.
    room->GetKey();
    OpenChests(*room, 3);
    EXPECT_EQ(User().KeyCount(), 0);
    EXPECT_TRUE(
        std::all_of(room->chestItems.begin(), room->chestItems.end(), [](auto& c) { return c->Claimed(); }));
    EXPECT_FALSE(room->getKeyButton->gameObject()->activeSelf());
}

TEST_F(ChestRoomTest, EachVisitDrawsANewLayoutFromThePoolWithNothingLeftShowing) {
    BootRewards();
    User().SetKeyCount(3);
    PopupChestRoom* room = Open();
    OpenChests(*room, 3);
    room->Close();
    RunFor(0.5f);

    // The first visit spent its three keys, so the room would refuse to open without new ones.
    User().SetKeyCount(3);
    room = Open();
    // A copy, because each coin value found is erased from it below. A value shown on two chests
    // therefore passes only if the pool holds it twice.
    std::vector<int32_t> pool =
        Singleton<ConfigManager>::Instance()->gameCfg.extraFeatureConfig.chestRoomCoinRewardValues;
    for (auto& chest : room->chestItems) {
        EXPECT_FALSE(chest->Claimed());
        EXPECT_FALSE(chest->coin->activeSelf()) << "last visit's prizes are gone";
        EXPECT_FALSE(chest->giftIcon->activeSelf());
        EXPECT_TRUE(chest->chestButton->interactable());
        if (chest->rewardType() == ChestItem::RewardType::Gift) continue;
        auto it = std::find(pool.begin(), pool.end(), std::stoi(chest->coinValue->text()));
        ASSERT_NE(it, pool.end());
        pool.erase(it);
    }
}

TEST_F(ChestRoomTest, TheKeyBarCountsCollectedKeysUpToThree) {
    BootRewards();
    GameObject* host = GameObject::Create("Host");
    auto* canvas = UiFactory::CreateCanvas("Hud", 0, host->transform());
    KeyStatus* bar = KeyStatus::Build(canvas->transform());
    Step();
    EXPECT_FLOAT_EQ(bar->canvasGroup->alpha(), 0.f);
    for (int i = 0; i < 4; ++i) ProgressionEvents::Instance()->OnCollectKey.Dispatch(Vec3(0.f));
    EXPECT_EQ(User().KeyCount(), 3) << "a fourth key is absorbed";
    for (auto& key : bar->keys) EXPECT_TRUE(key->gameObject()->activeSelf());
    // Two moments of the bar's life are sampled: fully visible at 0.6 seconds, and gone again 3
    // seconds later.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->canvasGroup->alpha(), 1.f);
    RunFor(3.f);
    EXPECT_FLOAT_EQ(bar->canvasGroup->alpha(), 0.f) << "the bar fades once the key has flown in";
    // The last key icon must end exactly at its slot's origin, with no offset left over from the
    // flight.
    EXPECT_EQ(bar->keys[2]->anchoredPosition(), Vec2(0.f));
}

}  // namespace
