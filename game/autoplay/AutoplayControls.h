/*
 * Constant strings that the autoplay driver hands to UiQuery or compares names with. A path begins
 * with a screen, popup or button object and walks down to a child. Some entries are only read for
 * visibility or text, and a few stand for several objects, which the driver expands itself.
 */
#pragma once
// The names of the controls the autoplay presses and reads, as UiQuery paths: one list, so a
// renamed control is mended here.
namespace AutoplayControls {
// Main screen and the reward buttons on it.
inline constexpr const char* kMainPlay = "MainScreen/Play";
inline constexpr const char* kMainSettings = "MainScreen/Setting";
inline constexpr const char* kMainShop = "MainScreen/Shop";
// Read, not pressed: after the first look at the shop, a visible badge plans a visit that buys.
inline constexpr const char* kShopBadge = "MainScreen/ShopNotif";
inline constexpr const char* kMainHunters = "MainScreen/SwapHunter";
inline constexpr const char* kMainDaily = "DailyRewardButton/Button";
inline constexpr const char* kDailyBadge = "DailyRewardButton/Notif";
inline constexpr const char* kMainWheel = "LuckyWheelButton/Button";
// The driver compares this text with "Spin"; under any other caption the wheel is left out of the
// errands.
inline constexpr const char* kWheelCaption = "LuckyWheelButton/Text";
inline constexpr const char* kMainOnline = "OnlineRewardButton/Button";
inline constexpr const char* kOnlineBadge = "OnlineRewardButton/Notif";
// Role choice.
// The tiles are the children of the row, named Prop1, Prop2, Hunter1, Hunter2.
inline constexpr const char* kRoleTiles = "SelectRoleScreen/Tiles";
// Compared with the start of a tile's name, so Prop1 and Prop2 both match.
inline constexpr const char* kPropTilePrefix = "Prop";
inline constexpr const char* kHunterTilePrefix = "Hunter";
inline constexpr const char* kRefuse = "SelectRoleScreen/Refuse";
// In the match.
inline constexpr const char* kHideButton = "PlayScreen/Hide";
inline constexpr const char* kCollectIntroClose = "CollectModePlayScreen/CloseIntro";
// Its visibility, once the intro's close button is gone, marks the start of collecting.
inline constexpr const char* kCollectTimer = "CollectModePlayScreen/Timer";
inline constexpr const char* kHunterTimer = "HunterPlayScreen/Timer";
// Results.
inline constexpr const char* kClaimPlain = "VictoryScreen/Claim";
inline constexpr const char* kClaimMultiplied = "VictoryScreen/ClaimAds";
inline constexpr const char* kRetry = "LoseScreen/Retry";
inline constexpr const char* kSkip = "LoseScreen/Skip";
inline constexpr const char* kUnlockClaim = "HunterUnlockScreen/Claim";
inline constexpr const char* kUnlockRefuse = "HunterUnlockScreen/Refuse";
// Popups.
inline constexpr const char* kShopTile = "PopupShop/Content/ShopItem";
inline constexpr const char* kShopClose = "PopupShop/Close";
// A root to build on: the driver appends /Day1/Button up to /Day7/Button.
inline constexpr const char* kDailyPopup = "PopupDailyReward";
inline constexpr const char* kDailyClose = "PopupDailyReward/Close";
inline constexpr const char* kWheelSpin = "PopupLuckyWheel/SpinButton";
inline constexpr const char* kWheelClose = "PopupLuckyWheel/Close";
// Matches several chests; the driver collects them all and picks among those that can be pressed.
inline constexpr const char* kChest = "PopupChestRoom/Chest/ChestButton";
// While this shows, no further chest is pressed and the popup is closed instead.
inline constexpr const char* kChestGetKey = "PopupChestRoom/GetKey";
inline constexpr const char* kChestClose = "PopupChestRoom/Close";
inline constexpr const char* kLeaderboardContinue = "PopupLeaderboard/Continue";
inline constexpr const char* kLeaderboardAddRank = "PopupLeaderboard/AddRank";
inline constexpr const char* kLeaderboardNoThanks = "PopupLeaderboard/NoThanks";
inline constexpr const char* kConsentAgree = "PopupConsent/Agree";
inline constexpr const char* kRateLater = "PopupRate/Cancel";
inline constexpr const char* kOnlineClaim = "PopupOnlineReward/Claim";
inline constexpr const char* kOnlineClose = "PopupOnlineReward/Close";
inline constexpr const char* kOfflineClaim = "PopupOfflineReward/Claim";
inline constexpr const char* kMessageOk = "PopupMessage/Button";
}  // namespace AutoplayControls
