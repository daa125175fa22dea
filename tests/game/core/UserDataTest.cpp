/*
 * Exercises the player's record: how VerifyData reconciles it with the outfit catalogues, how key
 * counts are clamped, which events the outfit setters raise and which hunter outfit is worked
 * towards next. Skins and HunterSkins build catalogues whose prices and win counts follow from the
 * enum value, so the expected numbers can be computed. The tests build a UserData, write its maps
 * directly where a starting state is needed, then run the operation and read the record back.
 */
#include "game/core/UserData.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/HunterSkinConfigGroup.h"
#include "game/core/RecordEvents.h"
#include "game/core/SkinConfigGroup.h"
#include "support/EngineFixture.h"

namespace {

// Outfit i costs 100 * i coins; hunter outfit i needs i + 1 wins.
SkinConfigGroup Skins() {
    SkinConfigGroup group;
    // Default is left out here, yet the first test expects it in both outfit maps, unlocked and at
    // price 0, so VerifyData has to add it without a catalogue entry.
    for (const auto& [skin, name] : Members<Skin>())
        if (skin != Skin::Default)
            group.skinConfigs.push_back({skin, std::string(name), 100 * ToValue(skin), false});
    return group;
}
HunterSkinConfigGroup HunterSkins() {
    HunterSkinConfigGroup group;
    // Here Default does get an entry, with 0 wins instead of the formula's result.
    for (const auto& [skin, name] : Members<HunterSkin>())
        group.skinConfigs.push_back(
            {skin, std::string(name), skin == HunterSkin::Default ? 0 : ToValue(skin) + 1});
    return group;
}

using UserDataTest = EngineFixture;

TEST_F(UserDataTest, VerifyDataFillsAFreshRecordFromTheCatalogues) {
    UserData user;
    user.VerifyData(Skins(), HunterSkins());

    ASSERT_EQ(user.skinUnlockedMap.size(), MemberCount<Skin>());
    ASSERT_EQ(user.skinPriceMap.size(), MemberCount<Skin>());
    for (const auto& [skin, name] : Members<Skin>()) {
        EXPECT_EQ(user.skinUnlockedMap.at(skin), skin == Skin::Default) << name;
        EXPECT_EQ(user.skinPriceMap.at(skin), 100 * ToValue(skin)) << name;
    }
    EXPECT_EQ(user.skinUnlockedMap.Keys().front(), Skin::Default);  // added in ascending order
    EXPECT_EQ(user.skinUnlockedMap.Keys().back(), Skin::Skin27);
    for (const auto& [skin, name] : Members<HunterSkin>()) {
        EXPECT_EQ(user.hunterSkinUnlockedMap.at(skin), skin == HunterSkin::Default) << name;
        EXPECT_EQ(user.hunterSkinLvRequireMap.at(skin), skin == HunterSkin::Default ? 0 : ToValue(skin) + 1);
    }
    // A fresh record has no hunter outfit in progress, so the first locked one is chosen.
    EXPECT_EQ(user.currentUnlockProgressHunterSkin, HunterSkin::Skin1);
}

// The lower of the stored and the configured price wins: 5000 against 200 gives 200, 50 against
// 300 stays 50, and Skin4, with nothing stored, gets the full 400.
TEST_F(UserDataTest, VerifyDataOnlyEverLowersStoredPricesAndKeepsOtherEntries) {
    UserData user;
    user.skinPriceMap[Skin::Skin2] = 5000;  // configured 200: lowered
    user.skinPriceMap[Skin::Skin3] = 50;    // configured 300: an ad outfit half watched, kept
    user.skinUnlockedMap[Skin::Skin5] = true;
    user.hunterSkinLvRequireMap[HunterSkin::Skin4] = 1;  // one win left: kept
    user.hunterSkinUnlockedMap[HunterSkin::Skin1] = true;
    user.currentUnlockProgressHunterSkin = HunterSkin::Skin4;

    user.VerifyData(Skins(), HunterSkins());
    EXPECT_EQ(user.skinPriceMap.at(Skin::Skin2), 200);
    EXPECT_EQ(user.skinPriceMap.at(Skin::Skin3), 50);
    EXPECT_EQ(user.skinPriceMap.at(Skin::Skin4), 400);
    EXPECT_TRUE(user.skinUnlockedMap.at(Skin::Skin5));
    EXPECT_EQ(user.hunterSkinLvRequireMap.at(HunterSkin::Skin4), 1);
    EXPECT_TRUE(user.hunterSkinUnlockedMap.at(HunterSkin::Skin1));
    EXPECT_EQ(user.currentUnlockProgressHunterSkin, HunterSkin::Skin4);  // already working towards one

    // An outfit added to the catalogue later gets its entries at the next start.
    UserData older;
    SkinConfigGroup fewer = Skins();
    fewer.skinConfigs.pop_back();  // no Skin27 in the old version
    {
        LogCapture log;
        older.VerifyData(fewer, HunterSkins());
        EXPECT_TRUE(log.Contains("no outfit configuration for Skin27"));
    }
    // An outfit the catalogue lacks is logged and left without a price, so the second run finds no
    // entry and fills in the full 2700.
    EXPECT_FALSE(older.skinPriceMap.ContainsKey(Skin::Skin27));
    older.VerifyData(Skins(), HunterSkins());
    EXPECT_EQ(older.skinPriceMap.at(Skin::Skin27), 2700);
}

TEST_F(UserDataTest, KeyCountIsClampedOnEveryWrite) {
    UserData user;
    // Pairs of written and expected values for the range 0 to 3: 5 and INT32_MAX stop at 3, -2
    // stops at 0.
    for (auto [written, stored] : {std::pair{5, 3}, {-2, 0}, {2, 2}, {3, 3}, {0, 0}, {INT32_MAX, 3}}) {
        user.SetKeyCount(written);
        EXPECT_EQ(user.KeyCount(), stored) << written;
    }
}

TEST_F(UserDataTest, OutfitSettersDispatchEveryTime) {
    auto* hub = RecordEvents::Instance();
    ASSERT_TRUE(hub);
    int skinUpdates = 0;
    int hunterSkinUpdates = 0;
    hub->OnSkinUpdate.AddListener(&skinUpdates, [&] { ++skinUpdates; });
    hub->OnHunterSkinUpdate.AddListener(&hunterSkinUpdates, [&] { ++hunterSkinUpdates; });

    UserData user;
    user.SetCurrentSkin(Skin::Skin3);
    user.SetCurrentSkin(Skin::Skin3);  // unchanged: still raised
    user.SetCurrentHunterSkin(HunterSkin::Default);
    EXPECT_EQ(user.CurrentSkin(), Skin::Skin3);
    EXPECT_EQ(skinUpdates, 2);
    EXPECT_EQ(hunterSkinUpdates, 1);
}

TEST_F(UserDataTest, NextHunterOutfitToEarnCyclesThroughTheLockedOnes) {
    using H = HunterSkin;
    struct Case {
        const char* what;
        std::vector<H> owned;  // the rest are locked
        H current;
        H next;
    };
    // The search goes upwards from current, wraps past Skin7 and passes over owned outfits. With
    // Skin7 as the only locked one it comes back to it; with none locked the result is Default,
    // which means nothing is left to earn.
    const Case cases[] = {
        {"steps to the next locked one", {H::Default, H::Skin3}, H::Skin3, H::Skin4},
        {"skips owned ones", {H::Default, H::Skin1, H::Skin2}, H::Default, H::Skin3},
        {"wraps past the last", {H::Default, H::Skin7}, H::Skin6, H::Skin1},
        {"comes back to the current one after a full cycle",
         {H::Default, H::Skin1, H::Skin2, H::Skin3, H::Skin4, H::Skin5, H::Skin6},
         H::Skin7,
         H::Skin7},
        {"all owned",
         {H::Default, H::Skin1, H::Skin2, H::Skin3, H::Skin4, H::Skin5, H::Skin6, H::Skin7},
         H::Skin2,
         H::Default},
    };
    for (const Case& c : cases) {
        UserData user;
        // Each member gets an entry, false for those not in owned, so a locked outfit is met as
        // false and not as a missing key.
        for (const auto& [skin, name] : Members<HunterSkin>())
            user.hunterSkinUnlockedMap[skin] =
                std::find(c.owned.begin(), c.owned.end(), skin) != c.owned.end();
        user.currentUnlockProgressHunterSkin = c.current;
        user.GetNextUnlockHunterSkinConfig();
        EXPECT_EQ(user.currentUnlockProgressHunterSkin, c.next) << c.what;
    }
}

}  // namespace
