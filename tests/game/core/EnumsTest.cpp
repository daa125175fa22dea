#include "game/core/Enums.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

// Usable at compile time, so tables and lookups can feed constant data.
static_assert(Parse<RotateAxis>("Y") == RotateAxis::Y);
static_assert(ToString(AdFormat::video_rewarded) == "video_rewarded");

template <typename E>
class EnumsTest : public ::testing::Test {};

using AllEnums = ::testing::Types<GameMode, SceneIndex, Skin, HunterSkin, RewardType, PushNotificationType,
                                  TypeSound, UiPanelType, PanelType, ZeHapticTypes, AdsType, AdFormat, Pool,
                                  TypeDestroy, RotateAxis, ZeColor>;
TYPED_TEST_SUITE(EnumsTest, AllEnums);

TYPED_TEST(EnumsTest, EveryMemberRoundTripsByNameAndByValue) {
    using E = TypeParam;
    std::set<std::string_view> names;
    std::set<int64_t> values;
    for (const auto& m : Members<E>()) {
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
    const std::string first(Members<E>()[0].name);
    for (const std::string& text : {std::string("NotAMember"), std::string(), " " + first, first + " ",
                                    std::string("0"), std::string("-1")})
        EXPECT_EQ(Parse<E>(text), std::nullopt) << '"' << text << '"';
    std::string otherCase = first;
    for (char& c : otherCase)  // names are matched case-sensitively
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                          : std::toupper(c));
    EXPECT_EQ(Parse<E>(otherCase), std::nullopt) << otherCase;

    const E outside = static_cast<E>(1000);
    EXPECT_FALSE(IsMember(outside));
    EXPECT_EQ(ToString(outside), "");
    EXPECT_EQ(FromValue<E>(1000), std::nullopt);
}

// Saved data stores these integers: every enumeration is a run of consecutive values from its
// first, in declaration order, so the count and the first value pin each member's value.
template <typename E>
void ExpectConsecutive(const char* enumName, size_t count, int64_t first) {
    SCOPED_TRACE(enumName);
    EXPECT_EQ(MemberCount<E>(), count);
    int64_t expected = first;
    for (const auto& m : Members<E>()) EXPECT_EQ(ToValue(m.value), expected++) << m.name;
}

TEST(EnumsValuesTest, EachEnumerationHasItsCountAndConsecutiveValues) {
    ExpectConsecutive<GameMode>("GameMode", 2, 0);
    ExpectConsecutive<SceneIndex>("SceneIndex", 4, -1);
    ExpectConsecutive<Skin>("Skin", 28, 0);
    ExpectConsecutive<HunterSkin>("HunterSkin", 8, 0);
    ExpectConsecutive<RewardType>("RewardType", 2, 0);
    ExpectConsecutive<PushNotificationType>("PushNotificationType", 3, 0);
    ExpectConsecutive<TypeSound>("TypeSound", 30, -1);
    ExpectConsecutive<UiPanelType>("UiPanelType", 32, 0);
    ExpectConsecutive<PanelType>("PanelType", 5, 0);
    ExpectConsecutive<ZeHapticTypes>("ZeHapticTypes", 10, 0);
    ExpectConsecutive<AdsType>("AdsType", 4, 0);
    ExpectConsecutive<AdFormat>("AdFormat", 3, 0);
    ExpectConsecutive<Pool>("Pool", 1, 0);
    ExpectConsecutive<TypeDestroy>("TypeDestroy", 3, 0);
    ExpectConsecutive<RotateAxis>("RotateAxis", 3, 0);
    ExpectConsecutive<ZeColor>("ZeColor", 12, 0);
}

TEST(EnumsValuesTest, MembersThatOtherRulesNameKeepTheirValues) {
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
        for (size_t i = 0; i < members.size(); ++i) {
            const std::string expected = i == 0 ? "Default" : "Skin" + std::to_string(i);
            EXPECT_EQ(members[i].name, expected);
            EXPECT_EQ(static_cast<size_t>(ToValue(members[i].value)), i);
        }
    };
    check(Members<Skin>());
    check(Members<HunterSkin>());
}
