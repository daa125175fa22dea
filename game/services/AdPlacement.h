#pragma once
// The placements the game passes to the ad mediation service: interstitials the game shows by
// itself at fixed moments, and the rewarded ads the player starts (the reward is the caller's).
class AdPlacement {
public:
    // --- interstitials
    static constexpr const char* WinLevel = "WinLevel";      // the win screen opens
    static constexpr const char* LoseLevel = "LoseLevel";    // the lose screen opens
    static constexpr const char* PlayerHide = "PlayerHide";  // the hiding countdown ends
    static constexpr const char* IdleInter = "IdleInter";    // the main screen was left untouched

    // --- rewarded
    static constexpr const char* BuySkinAds = "BuySkinAds";
    static constexpr const char* ClaimHunter = "ClaimHunter";
    static constexpr const char* SkipDailyRewardDay = "SkipDailyRewardDay";
    static constexpr const char* SpinLuckyWheelAds = "SpinLuckyWheelAds";
    static constexpr const char* ClaimOnlineGiftAds = "ClaimOnlineGiftAds";
    static constexpr const char* ClaimOfflineRewardAds = "ClaimOfflineRewardAds";
    static constexpr const char* UpRankToNextTier = "UpRankToNextTier";
    static constexpr const char* ClaimMoneyAds = "ClaimMoneyAds";
    static constexpr const char* SkipLv = "SkipLv";
    static constexpr const char* ChangeProp = "ChangeProp";
    static constexpr const char* FreezeTimer = "FreezeTimer";
    static constexpr const char* SelectHunter = "SelectHunter";
    static constexpr const char* SelectHider = "SelectHider";
};
