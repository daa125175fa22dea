#pragma once
// The player's progress, part of the saved record: level, money, outfits and the state of the
// reward features. Fields in the order the record writes them; the key count and the two equipped
// outfits are written after them under their property names (KeyCount, CurrentSkin,
// CurrentHunterSkin).
#include <cstdint>
#include <string>

#include "game/core/DateTime.h"
#include "game/core/Enums.h"
#include "game/core/SerializedDictionary.h"

class SkinConfigGroup;
class HunterSkinConfigGroup;

class UserData {
public:
    static constexpr int32_t MaxKeyCount = 3;  // chest-room keys held at most

    DateTime lastTimeLogOut = DateTime::Now();  // last time the app went to the background or quit
    int32_t level = 1;                          // the level to be played next, from 1
    int32_t lastLevelBeingCantHideProp = 0;     // last level whose hiding phase gave an unsuitable prop
    int32_t money = 0;                          // coins; changed through the game manager
    int32_t score = 0;                          // leaderboard score
    std::string name;                           // display name, edited on the main screen
    int32_t luckyWheelProgress = 0;             // 0-10
    bool isConsentUpdated = false;              // the consent popup has been answered
    DateTime lastFreeSpinTime;                  // minimum date: never spun
    int32_t dailyRewardClaimedCount = 0;        // claims ever made
    DateTime lastDailyRewardClaimTime;          // minimum date: never claimed
    bool isFirstTimePlayHunter = true;          // until the first win as hunter
    bool freeRoleSelect = true;                 // the next role choice needs no advertisement
    bool freeWinRewardClaimAds = true;          // the next multiplied win reward needs no advertisement
    bool rated = false;
    int32_t totalScoreOffset = 0;                      // added to the leaderboard rivals' scores
    int32_t sessionPlayed = 0;                         // stored only
    SerializedDictionary<Skin, bool> skinUnlockedMap;  // owned outfits; filled by VerifyData
    SerializedDictionary<Skin, int32_t> skinPriceMap;  // price the player now pays (coins or ads left)
    HunterSkin currentUnlockProgressHunterSkin = HunterSkin::Default;  // locked hunter outfit being earned
    SerializedDictionary<HunterSkin, int32_t> hunterSkinLvRequireMap;  // wins left until each unlocks
    SerializedDictionary<HunterSkin, bool> hunterSkinUnlockedMap;      // owned hunter outfits

    // Chest-room keys; every write is clamped to 0...MaxKeyCount.
    int32_t KeyCount() const { return _keyCount; }
    void SetKeyCount(int32_t value);
    // The equipped outfits. Every write dispatches OnSkinUpdate / OnHunterSkinUpdate on the event
    // hub, also when the value is unchanged (and while a stored record is being read).
    Skin CurrentSkin() const { return _currentSkin; }
    void SetCurrentSkin(Skin value);
    HunterSkin CurrentHunterSkin() const { return _currentHunterSkin; }
    void SetCurrentHunterSkin(HunterSkin value);

    // Completes the outfit maps from the configuration: adds what is missing for every outfit and
    // lowers a stored price above the configured one; existing entries are otherwise kept. Then
    // picks the hunter outfit to work towards when none is. The first form reads the catalogues
    // of the configuration manager.
    void VerifyData();
    void VerifyData(const SkinConfigGroup& skins, const HunterSkinConfigGroup& hunterSkins);

    // Moves currentUnlockProgressHunterSkin to the next locked hunter outfit after it (wrapping
    // round, so the current one comes back only after a full cycle), or to Default when every
    // hunter outfit is owned.
    void GetNextUnlockHunterSkinConfig();

private:
    int32_t _keyCount = 0;
    Skin _currentSkin = Skin::Default;
    HunterSkin _currentHunterSkin = HunterSkin::Default;
};
