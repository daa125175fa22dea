/*
 * Checks the name and value tables behind the game's enums from two sides. The typed suite walks
 * Members<E>() for each type in AllEnums and asks that lookup by name, lookup by value and the
 * membership test agree with that table. This shows only that a table agrees with itself, so the
 * EnumsValuesTest cases pin the names and numbers as literals, either through ExpectMembers or,
 * for the outfit enums, by building each name from its index. No state passes between the tests.
 */
#include "game/core/Enums.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

// Usable at compile time, so tables and lookups can feed constant data.
static_assert(Parse<RotateAxis>("Y") == RotateAxis::Y);
static_assert(ToString(AdFormat::video_rewarded) == "video_rewarded");

// The fixture is empty because it only carries the type: GoogleTest makes one copy of each typed
// test per listed enum, and the body sees that enum as TypeParam.
template <typename E>
class EnumsTest : public ::testing::Test {};

using AllEnums = ::testing::Types<GameMode, SceneIndex, Skin, HunterSkin, RewardType, PushNotificationType,
                                  TypeSound, UiPanelType, PanelType, ZeHapticTypes, AdsType, AdFormat, Pool,
                                  TypeDestroy, RotateAxis, ZeColor>;
// An enum added to the list above gets both typed tests. They expect it to have at least one
// member, a letter in its first member's name and no member with the value 1000.
TYPED_TEST_SUITE(EnumsTest, AllEnums);

TYPED_TEST(EnumsTest, EveryMemberRoundTripsByNameAndByValue) {
    using E = TypeParam;
    // Both sets start empty for each enum, so different enums may share a name such as "None" or a
    // value such as 0.
    std::set<std::string_view> names;
    std::set<int64_t> values;
    for (const auto& m : Members<E>()) {
        // insert().second is false when the entry was already there. A repeated name would leave
        // Parse with two answers, and a repeated value would do the same to ToString and
        // FromValue.
        EXPECT_TRUE(names.insert(m.name).second) << "duplicate name " << m.name;
        EXPECT_TRUE(values.insert(ToValue(m.value)).second) << "duplicate value of " << m.name;
        EXPECT_EQ(ToString(m.value), m.name);
        EXPECT_EQ(Parse<E>(m.name), m.value) << m.name;
        EXPECT_EQ(FromValue<E>(ToValue(m.value)), m.value) << m.name;
        EXPECT_TRUE(IsMember(m.value));
    }
}

TYPED_TEST(EnumsTest, RefusesWhatIsNotAMember) {
    using E = TypeParam;
    // Copied into a std::string so that spaces can be joined to it below. Indexing [0] needs a
    // table that is not empty, which even Pool meets with its single "None".
    const std::string first(Members<E>()[0].name);
    // For GameMode this tries " Normal" and "Normal ", so surrounding spaces are not trimmed. "0"
    // and "-1" must fail even where a member has that value, as SceneIndex::Splash and
    // SceneIndex::None do: Parse takes names, not numbers.
    for (const std::string& text : {std::string("NotAMember"), std::string(), " " + first, first + " ",
                                    std::string("0"), std::string("-1")})
        EXPECT_EQ(Parse<E>(text), std::nullopt) << '"' << text << '"';
    // Swaps the case of each letter, so "Normal" becomes "nORMAL" and "interstitial" becomes
    // "INTERSTITIAL". The cast to unsigned char is needed because std::isupper is undefined for
    // negative char values.
    std::string otherCase = first;
    for (char& c : otherCase)  // names are matched case-sensitively
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                          : std::toupper(c));
    EXPECT_EQ(Parse<E>(otherCase), std::nullopt) << otherCase;

    // 1000 lies well above the highest value pinned in this suite, 31 for
    // UiPanelType::SdkPlaceHolder. A cast can produce such an enum object, so ToString must answer
    // with empty text and IsMember with false.
    const E outside = static_cast<E>(1000);
    EXPECT_FALSE(IsMember(outside));
    EXPECT_EQ(ToString(outside), "");
    EXPECT_EQ(FromValue<E>(1000), std::nullopt);
}

// Saved data stores these integers and designer files these names: each name must parse to its
// own value. Names are listed in value order from `first`, so the table pins every pair and the
// member count.
template <typename E>
void ExpectMembers(const char* enumName, int64_t first, std::initializer_list<std::string_view> names) {
    // Adds the enum's name to each failure message below, which otherwise would show only the
    // member.
    SCOPED_TRACE(enumName);
    // The loop visits only the listed names, so this count is what catches a member added to the
    // enum but not to the list.
    EXPECT_EQ(MemberCount<E>(), names.size());
    int64_t value = first;
    for (std::string_view name : names) {
        const std::optional<E> parsed = Parse<E>(name);
        // Guards the dereference below. A failed ASSERT leaves only this function, so the calls
        // for the other enums still run.
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(ToValue(*parsed), value) << name;
        // The opposite direction, from the expected number to the name. With first = -1,
        // SceneIndex expects "None" at -1, "Splash" at 0 and "Gameplay" at 1.
        EXPECT_EQ(ToString(static_cast<E>(value)), name);
        // Values are taken to be consecutive; an enum with a gap cannot be pinned by this helper.
        ++value;
    }
}

// The order inside each list is the expectation itself: a name inserted in the middle raises the
// expected value of every name after it. Skin and HunterSkin are covered by the outfit test
// further down.
TEST(EnumsValuesTest, EachNameHasItsValue) {
    ExpectMembers<GameMode>("GameMode", 0, {"Normal", "Collect"});
    ExpectMembers<SceneIndex>("SceneIndex", -1, {"None", "Splash", "Gameplay", "GameplayCollect"});
    ExpectMembers<RewardType>("RewardType", 0, {"Coin", "Gift"});
    ExpectMembers<PushNotificationType>("PushNotificationType", 0, {"None", "RemindComeback", "Total"});
    // Starting at -1, the 30 names end at 28 for "CollectStar", and the first real sound,
    // "Button", is 0.
    ExpectMembers<TypeSound>("TypeSound", -1,
                             {"None",
                              "Button",
                              "OpenPopup",
                              "ClosePopup",
                              "BuyItem",
                              "UnlockItem",
                              "StartGame",
                              "Poof",
                              "HunterSelected",
                              "Transition1",
                              "Transition2",
                              "HunterTakeItem",
                              "HunterThrowItem",
                              "HunterEat",
                              "Scream1",
                              "CountDown",
                              "TimeOut",
                              "Trampoline",
                              "Win",
                              "Lose",
                              "CollectMoney",
                              "SmashDoor",
                              "FootstepLeft",
                              "FootstepRight",
                              "Scream2",
                              "Scream3",
                              "FemaleScream1",
                              "FemaleScream2",
                              "FemaleScream3",
                              "CollectStar"});
    ExpectMembers<UiPanelType>("UiPanelType", 0,
                               {"None",
                                "MainScreen",
                                "PopupSetting",
                                "PopupRate",
                                "PopupNoInternet",
                                "PopupNotification",
                                "PlayScreen",
                                "DemoPopup",
                                "DemoBottomPopup",
                                "DemoSidePopup",
                                "ScreenDemoShop",
                                "PopupOnlineReward",
                                "PopupLuckyWheel",
                                "PopupOfflineReward",
                                "PopupChestRoom",
                                "PopupDailyReward",
                                "PopupLeaderboard",
                                "PopupConsent",
                                "PopupInterAdsNotif",
                                "HunterSearchingScreen",
                                "VictoryScreen",
                                "LoseScreen",
                                "SelectRoleScreen",
                                "HunterPlayScreen",
                                "PopupNewMap",
                                "PopupShop",
                                "HunterUnlockScreen",
                                "PopupSelectHunter",
                                "RoleSelectedScreen",
                                "MatchMatchingScreen",
                                "CollectModePlayScreen",
                                "SdkPlaceHolder"});
    ExpectMembers<PanelType>("PanelType", 0, {"None", "Screen", "Popup", "Notification", "Loading"});
    // "None" comes last here with the value 9, so a zero value means Selection rather than no
    // haptic.
    ExpectMembers<ZeHapticTypes>("ZeHapticTypes", 0,
                                 {"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                                  "HeavyImpact", "RigidImpact", "SoftImpact", "None"});
    ExpectMembers<AdsType>("AdsType", 0, {"Rewarded", "Interstitial", "Banner", "Aoa"});
    // These names are lower case in the enum too, and since Parse is case-sensitive they must stay
    // spelled this way.
    ExpectMembers<AdFormat>("AdFormat", 0, {"interstitial", "video_rewarded", "banner"});
    ExpectMembers<Pool>("Pool", 0, {"None"});
    ExpectMembers<TypeDestroy>("TypeDestroy", 0, {"Disable", "Despawn", "Destroy"});
    ExpectMembers<RotateAxis>("RotateAxis", 0, {"X", "Y", "Z"});
    ExpectMembers<ZeColor>("ZeColor", 0,
                           {"White", "Black", "Red", "Green", "Blue", "Orange", "Violet", "Aqua", "Gray",
                            "Magenta", "Purple", "Yellow"});
}

TEST(EnumsValuesTest, MembersThatOtherRulesNameKeepTheirValues) {
    // A mode's scene is its value plus one, because Splash holds 0: Normal 0 gives Gameplay 1, and
    // Collect 1 gives GameplayCollect 2.
    EXPECT_EQ(ToValue(SceneIndex::Gameplay), ToValue(GameMode::Normal) + 1);
    EXPECT_EQ(ToValue(SceneIndex::GameplayCollect), ToValue(GameMode::Collect) + 1);
    EXPECT_EQ(ToValue(TypeSound::None), -1);
    EXPECT_EQ(ToValue(TypeSound::Button), 0);
    EXPECT_EQ(ToValue(TypeSound::CollectStar), 28);
    EXPECT_EQ(ToValue(UiPanelType::SdkPlaceHolder), 31);
    EXPECT_EQ(ToValue(ZeHapticTypes::None), 9);
    EXPECT_EQ(ToValue(PushNotificationType::Total), 2);
    EXPECT_EQ(ToString(AdFormat::interstitial), "interstitial");
    EXPECT_EQ(ToString(AdFormat::banner), "banner");
}

// Outfit names are map keys of the saved record: "Default" then "Skin1", "Skin2", ...
TEST(EnumsValuesTest, OutfitNamesFollowTheirNumbers) {
    auto check = [](auto members) {
        // The index stands for both the name and the value, so the table must also be in value
        // order: entry 0 is "Default" with value 0, entry 12 is "Skin12" with value 12.
        for (size_t i = 0; i < members.size(); ++i) {
            const std::string expected = i == 0 ? "Default" : "Skin" + std::to_string(i);
            EXPECT_EQ(members[i].name, expected);
            EXPECT_EQ(static_cast<size_t>(ToValue(members[i].value)), i);
        }
    };
    check(Members<Skin>());
    check(Members<HunterSkin>());
    // The loop would pass for a table of any length, so the sizes are pinned apart from it. They
    // make Skin27 and Skin7 the last outfits.
    EXPECT_EQ(MemberCount<Skin>(), 28u);
    EXPECT_EQ(MemberCount<HunterSkin>(), 8u);
}
