/*
 * Pairs each scoped enumeration with an EnumTraits specialisation whose `members` array is all
 * that the lookup templates read. Names and integers therefore resolve through the table and not
 * through the enumeration itself: a member left out of its table still compiles, but IsMember
 * denies it, ToString gives empty text, and Parse and FromValue find nothing. A new member needs
 * an unused integer and a row of its own, in declaration order. The fixed int32_t base makes
 * ToValue return that type throughout.
 */
#pragma once
// The game's shared enumerations. Saved data writes them as these integers and uses the member
// names as map keys, so no member is ever renumbered or renamed. Each enumeration is followed
// by its name table, which must list every member once (EnumTraits.h: ToString / Parse /
// Members / FromValue).
#include <cstdint>

#include "game/core/EnumTraits.h"

// Kind of match a level plays; chosen per level by the game manager.
enum class GameMode : int32_t { Normal = 0, Collect = 1 };
// The specialisation has to be visible wherever the lookups are used with this type. Without it
// EnumTraits<GameMode> is only declared, the NamedEnum concept fails and the call does not
// compile.
template <>
struct EnumTraits<GameMode> {
    using E = GameMode;
    // The array takes its length from the rows, so MemberCount follows when one is added. A static
    // constexpr data member is implicitly inline, which lets several source files include this
    // header without duplicate definitions.
    static constexpr EnumMember<E> members[] = {{E::Normal, "Normal"}, {E::Collect, "Collect"}};
};

// Scenes by build index; GameScenes::SceneOfMode names the gameplay scene of each mode.
enum class SceneIndex : int32_t { None = -1, Splash = 0, Gameplay = 1, GameplayCollect = 2 };
template <>
struct EnumTraits<SceneIndex> {
    using E = SceneIndex;
    // Position and value differ here: None is at position 0 with value -1, and Splash at position
    // 1 with value 0. Go from an integer to a scene with FromValue, not by indexing Members;
    // MemberCount is 4 although the highest value is 2.
    static constexpr EnumMember<E> members[] = {
        {E::None, "None"},
        {E::Splash, "Splash"},
        {E::Gameplay, "Gameplay"},
        {E::GameplayCollect, "GameplayCollect"},
    };
};

// Hider outfits; Default is owned from the start.
enum class Skin : int32_t {
    // Zero is a real outfit, so a value-initialised Skin is Default and there is no member that
    // means "no skin".
    Default = 0,
    Skin1 = 1,
    Skin2 = 2,
    Skin3 = 3,
    Skin4 = 4,
    Skin5 = 5,
    Skin6 = 6,
    Skin7 = 7,
    Skin8 = 8,
    Skin9 = 9,
    Skin10 = 10,
    Skin11 = 11,
    Skin12 = 12,
    Skin13 = 13,
    Skin14 = 14,
    Skin15 = 15,
    Skin16 = 16,
    Skin17 = 17,
    Skin18 = 18,
    Skin19 = 19,
    Skin20 = 20,
    Skin21 = 21,
    Skin22 = 22,
    Skin23 = 23,
    Skin24 = 24,
    Skin25 = 25,
    Skin26 = 26,
    Skin27 = 27,
};
template <>
struct EnumTraits<Skin> {
    using E = Skin;
    // Members walks the rows in this order, so moving a row changes the order in which a caller
    // sees the skins, though not their saved integers. Each name must match its enumerator
    // exactly, because Parse compares the whole text: "Skin1" does not match "Skin10".
    static constexpr EnumMember<E> members[] = {
        {E::Default, "Default"}, {E::Skin1, "Skin1"},   {E::Skin2, "Skin2"},   {E::Skin3, "Skin3"},
        {E::Skin4, "Skin4"},     {E::Skin5, "Skin5"},   {E::Skin6, "Skin6"},   {E::Skin7, "Skin7"},
        {E::Skin8, "Skin8"},     {E::Skin9, "Skin9"},   {E::Skin10, "Skin10"}, {E::Skin11, "Skin11"},
        {E::Skin12, "Skin12"},   {E::Skin13, "Skin13"}, {E::Skin14, "Skin14"}, {E::Skin15, "Skin15"},
        {E::Skin16, "Skin16"},   {E::Skin17, "Skin17"}, {E::Skin18, "Skin18"}, {E::Skin19, "Skin19"},
        {E::Skin20, "Skin20"},   {E::Skin21, "Skin21"}, {E::Skin22, "Skin22"}, {E::Skin23, "Skin23"},
        {E::Skin24, "Skin24"},   {E::Skin25, "Skin25"}, {E::Skin26, "Skin26"}, {E::Skin27, "Skin27"},
    };
};

// Hunter outfits.
enum class HunterSkin : int32_t {
    // These names and integers also occur in Skin, but the two types are separate. A stored 8 is
    // Skin8 when read as Skin and absent when read as HunterSkin, so the reader has to ask for the
    // right type.
    Default = 0,
    Skin1 = 1,
    Skin2 = 2,
    Skin3 = 3,
    Skin4 = 4,
    Skin5 = 5,
    Skin6 = 6,
    Skin7 = 7,
};
template <>
struct EnumTraits<HunterSkin> {
    using E = HunterSkin;
    // A name alone does not tell the two outfit types apart: "Skin3" parses as either, depending
    // on the template argument.
    static constexpr EnumMember<E> members[] = {
        {E::Default, "Default"}, {E::Skin1, "Skin1"}, {E::Skin2, "Skin2"}, {E::Skin3, "Skin3"},
        {E::Skin4, "Skin4"},     {E::Skin5, "Skin5"}, {E::Skin6, "Skin6"}, {E::Skin7, "Skin7"},
    };
};

// What a leaderboard tier gives.
enum class RewardType : int32_t { Coin = 0, Gift = 1 };
template <>
struct EnumTraits<RewardType> {
    using E = RewardType;
    // Both integers are real rewards, so a value-initialised RewardType is Coin and not an empty
    // reward.
    static constexpr EnumMember<E> members[] = {{E::Coin, "Coin"}, {E::Gift, "Gift"}};
};

// Local notification kinds; Total is their count, not a kind.
enum class PushNotificationType : int32_t { None = 0, RemindComeback = 1, Total = 2 };
template <>
struct EnumTraits<PushNotificationType> {
    using E = PushNotificationType;
    // Total has a row as well, so IsMember accepts it, Parse("Total") finds it and MemberCount is
    // 3, while Total itself is 2, counting None and RemindComeback. A loop over Members that wants
    // only real kinds has to skip both None and Total.
    static constexpr EnumMember<E> members[] = {
        {E::None, "None"},
        {E::RemindComeback, "RemindComeback"},
        {E::Total, "Total"},
    };
};

// Sound effects; the sound catalogue maps each to a clip, Button doubling as the fallback.
enum class TypeSound : int32_t {
    // Below zero, so that 0 can belong to Button. A value-initialised TypeSound is therefore
    // Button and not silence; None has to be set explicitly.
    None = -1,
    Button = 0,
    OpenPopup = 1,
    ClosePopup = 2,
    BuyItem = 3,
    UnlockItem = 4,
    StartGame = 5,
    Poof = 6,
    HunterSelected = 7,
    Transition1 = 8,
    Transition2 = 9,
    HunterTakeItem = 10,
    HunterThrowItem = 11,
    HunterEat = 12,
    // The three screams are not consecutive: Scream1 is 13, while Scream2 and Scream3 are 23 and
    // 24. Adding 1 to Scream1 gives CountDown, so a random pick has to choose among the named
    // members.
    Scream1 = 13,
    CountDown = 14,
    TimeOut = 15,
    Trampoline = 16,
    Win = 17,
    Lose = 18,
    CollectMoney = 19,
    SmashDoor = 20,
    FootstepLeft = 21,
    FootstepRight = 22,
    Scream2 = 23,
    Scream3 = 24,
    // Unlike Scream1 to Scream3, these three run without a gap, from 25 to 27.
    FemaleScream1 = 25,
    FemaleScream2 = 26,
    FemaleScream3 = 27,
    CollectStar = 28,
};
template <>
struct EnumTraits<TypeSound> {
    using E = TypeSound;
    // With None first, each row sits one place after its value: Button is 0 at position 1 and
    // CollectStar is 28 at position 29, which makes 30 rows.
    static constexpr EnumMember<E> members[] = {
        {E::None, "None"},
        {E::Button, "Button"},
        {E::OpenPopup, "OpenPopup"},
        {E::ClosePopup, "ClosePopup"},
        {E::BuyItem, "BuyItem"},
        {E::UnlockItem, "UnlockItem"},
        {E::StartGame, "StartGame"},
        {E::Poof, "Poof"},
        {E::HunterSelected, "HunterSelected"},
        {E::Transition1, "Transition1"},
        {E::Transition2, "Transition2"},
        {E::HunterTakeItem, "HunterTakeItem"},
        {E::HunterThrowItem, "HunterThrowItem"},
        {E::HunterEat, "HunterEat"},
        {E::Scream1, "Scream1"},
        {E::CountDown, "CountDown"},
        {E::TimeOut, "TimeOut"},
        {E::Trampoline, "Trampoline"},
        {E::Win, "Win"},
        {E::Lose, "Lose"},
        {E::CollectMoney, "CollectMoney"},
        {E::SmashDoor, "SmashDoor"},
        {E::FootstepLeft, "FootstepLeft"},
        {E::FootstepRight, "FootstepRight"},
        {E::Scream2, "Scream2"},
        {E::Scream3, "Scream3"},
        {E::FemaleScream1, "FemaleScream1"},
        {E::FemaleScream2, "FemaleScream2"},
        {E::FemaleScream3, "FemaleScream3"},
        {E::CollectStar, "CollectStar"},
    };
};

// One per panel; the UI manager finds a panel's template by it.
enum class UiPanelType : int32_t {
    // A value-initialised UiPanelType names no panel.
    None = 0,
    MainScreen = 1,
    PopupSetting = 2,
    PopupRate = 3,
    PopupNoInternet = 4,
    PopupNotification = 5,
    PlayScreen = 6,
    DemoPopup = 7,
    DemoBottomPopup = 8,
    DemoSidePopup = 9,
    ScreenDemoShop = 10,
    PopupOnlineReward = 11,
    PopupLuckyWheel = 12,
    PopupOfflineReward = 13,
    PopupChestRoom = 14,
    PopupDailyReward = 15,
    PopupLeaderboard = 16,
    PopupConsent = 17,
    PopupInterAdsNotif = 18,
    HunterSearchingScreen = 19,
    VictoryScreen = 20,
    LoseScreen = 21,
    SelectRoleScreen = 22,
    HunterPlayScreen = 23,
    PopupNewMap = 24,
    PopupShop = 25,
    HunterUnlockScreen = 26,
    PopupSelectHunter = 27,
    RoleSelectedScreen = 28,
    MatchMatchingScreen = 29,
    CollectModePlayScreen = 30,
    SdkPlaceHolder = 31,
};
template <>
struct EnumTraits<UiPanelType> {
    using E = UiPanelType;
    // Values run from 0 to 31 without a gap and the rows follow them, so position and value agree
    // here. FromValue(32) is absent until a row with that value is added.
    static constexpr EnumMember<E> members[] = {
        {E::None, "None"},
        {E::MainScreen, "MainScreen"},
        {E::PopupSetting, "PopupSetting"},
        {E::PopupRate, "PopupRate"},
        {E::PopupNoInternet, "PopupNoInternet"},
        {E::PopupNotification, "PopupNotification"},
        {E::PlayScreen, "PlayScreen"},
        {E::DemoPopup, "DemoPopup"},
        {E::DemoBottomPopup, "DemoBottomPopup"},
        {E::DemoSidePopup, "DemoSidePopup"},
        {E::ScreenDemoShop, "ScreenDemoShop"},
        {E::PopupOnlineReward, "PopupOnlineReward"},
        {E::PopupLuckyWheel, "PopupLuckyWheel"},
        {E::PopupOfflineReward, "PopupOfflineReward"},
        {E::PopupChestRoom, "PopupChestRoom"},
        {E::PopupDailyReward, "PopupDailyReward"},
        {E::PopupLeaderboard, "PopupLeaderboard"},
        {E::PopupConsent, "PopupConsent"},
        {E::PopupInterAdsNotif, "PopupInterAdsNotif"},
        {E::HunterSearchingScreen, "HunterSearchingScreen"},
        {E::VictoryScreen, "VictoryScreen"},
        {E::LoseScreen, "LoseScreen"},
        {E::SelectRoleScreen, "SelectRoleScreen"},
        {E::HunterPlayScreen, "HunterPlayScreen"},
        {E::PopupNewMap, "PopupNewMap"},
        {E::PopupShop, "PopupShop"},
        {E::HunterUnlockScreen, "HunterUnlockScreen"},
        {E::PopupSelectHunter, "PopupSelectHunter"},
        {E::RoleSelectedScreen, "RoleSelectedScreen"},
        {E::MatchMatchingScreen, "MatchMatchingScreen"},
        {E::CollectModePlayScreen, "CollectModePlayScreen"},
        {E::SdkPlaceHolder, "SdkPlaceHolder"},
    };
};

// How the UI manager treats a panel.
enum class PanelType : int32_t { None = 0, Screen = 1, Popup = 2, Notification = 3, Loading = 4 };
template <>
struct EnumTraits<PanelType> {
    using E = PanelType;
    // PanelType is the kind of a panel and UiPanelType says which panel it is. Both have None at 0
    // and a few similar names, but as scoped enumerations they do not convert into each other
    // without a cast.
    static constexpr EnumMember<E> members[] = {
        {E::None, "None"},       {E::Screen, "Screen"},
        {E::Popup, "Popup"},     {E::Notification, "Notification"},
        {E::Loading, "Loading"},
    };
};

// Vibration patterns; None (last) plays nothing.
enum class ZeHapticTypes : int32_t {
    // Zero is a real pattern, so a value-initialised ZeHapticTypes is Selection and would vibrate.
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    // Set this explicitly where no vibration is wanted; unlike in most enumerations here, None is
    // neither 0 nor -1.
    None = 9,
};
template <>
struct EnumTraits<ZeHapticTypes> {
    using E = ZeHapticTypes;
    static constexpr EnumMember<E> members[] = {
        {E::Selection, "Selection"},     {E::Success, "Success"},
        {E::Warning, "Warning"},         {E::Failure, "Failure"},
        {E::LightImpact, "LightImpact"}, {E::MediumImpact, "MediumImpact"},
        {E::HeavyImpact, "HeavyImpact"}, {E::RigidImpact, "RigidImpact"},
        {E::SoftImpact, "SoftImpact"},   {E::None, "None"},
    };
};

// Advertisement kinds; Aoa is the app-open advertisement.
enum class AdsType : int32_t { Rewarded = 0, Interstitial = 1, Banner = 2, Aoa = 3 };
template <>
struct EnumTraits<AdsType> {
    using E = AdsType;
    // The integers do not line up with AdFormat: Interstitial is 1 here, while 1 there is
    // video_rewarded. Convert between the two member by member, never by a cast; Aoa has no
    // counterpart there at all.
    static constexpr EnumMember<E> members[] = {
        {E::Rewarded, "Rewarded"},
        {E::Interstitial, "Interstitial"},
        {E::Banner, "Banner"},
        {E::Aoa, "Aoa"},
    };
};

// Advertisement formats as analytics names them: the member names are the reported text.
enum class AdFormat : int32_t { interstitial = 0, video_rewarded = 1, banner = 2 };
template <>
struct EnumTraits<AdFormat> {
    using E = AdFormat;
    // Parse is case-sensitive, so "banner" is found here and "Banner" is not, while for AdsType it
    // is the other way round. Changing the spelling of a row changes the text that ToString hands
    // out.
    static constexpr EnumMember<E> members[] = {
        {E::interstitial, "interstitial"},
        {E::video_rewarded, "video_rewarded"},
        {E::banner, "banner"},
    };
};

// Object pools known by name; None pools an object under its own name.
enum class Pool : int32_t { None = 0 };
template <>
struct EnumTraits<Pool> {
    using E = Pool;
    // The single row is needed: C++ has no arrays of length zero, so the table cannot be empty.
    static constexpr EnumMember<E> members[] = {{E::None, "None"}};
};

// What AutoDestroy does when its time is up.
enum class TypeDestroy : int32_t { Disable = 0, Despawn = 1, Destroy = 2 };
template <>
struct EnumTraits<TypeDestroy> {
    using E = TypeDestroy;
    // A value-initialised TypeDestroy is Disable, the member with value 0.
    static constexpr EnumMember<E> members[] = {
        {E::Disable, "Disable"},
        {E::Despawn, "Despawn"},
        {E::Destroy, "Destroy"},
    };
};

// Local axis AutoRotate turns about.
enum class RotateAxis : int32_t { X = 0, Y = 1, Z = 2 };
template <>
struct EnumTraits<RotateAxis> {
    using E = RotateAxis;
    // Position and value agree, X, Y and Z being 0, 1 and 2. The names are capitals, so Parse("x")
    // is absent.
    static constexpr EnumMember<E> members[] = {{E::X, "X"}, {E::Y, "Y"}, {E::Z, "Z"}};
};

// Colour tag of a ZEDebug log line.
enum class ZeColor : int32_t {
    // The colour a value-initialised ZeColor has.
    White = 0,
    Black = 1,
    Red = 2,
    Green = 3,
    Blue = 4,
    Orange = 5,
    Violet = 6,
    Aqua = 7,
    Gray = 8,
    Magenta = 9,
    Purple = 10,
    Yellow = 11,
};
template <>
struct EnumTraits<ZeColor> {
    using E = ZeColor;
    // Holds names only, no colour values; code that needs an actual colour has to map the member
    // itself.
    static constexpr EnumMember<E> members[] = {
        {E::White, "White"}, {E::Black, "Black"},     {E::Red, "Red"},       {E::Green, "Green"},
        {E::Blue, "Blue"},   {E::Orange, "Orange"},   {E::Violet, "Violet"}, {E::Aqua, "Aqua"},
        {E::Gray, "Gray"},   {E::Magenta, "Magenta"}, {E::Purple, "Purple"}, {E::Yellow, "Yellow"},
    };
};
