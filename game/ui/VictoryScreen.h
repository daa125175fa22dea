#pragma once
// The screen after a won match: who took part and who was caught, the map-progress bar moving
// one step on (with the new-map popup when this win completes the map's run), the reward paid
// plainly or multiplied by the moving multiplier bar (the multiplied claim costs a rewarded ad,
// except for the one free claim), coins flying into the money counter, and then the next level.
//
// Controls (names for UiQuery and the autoplay):
//   VictoryScreen/Claim     the plain claim: pays the reward
//   VictoryScreen/ClaimAds  the multiplied claim; shows 2 s after the screen opens
//   PopupNewMap/Close       the new-map popup over it, when this win completes the map's run
// The screen opens with the "WinLevel" interstitial over it: presses reach it once the ad is over.
//
// Leaving: 2 s after a claim the level advances. When a hunter outfit is being earned the unlock
// screen comes first (HunterUnlockScreen/Claim, HunterUnlockScreen/Refuse; it closes itself when
// the bar is not full). The next level then loads, and once it is up the won level's reward offers
// follow through the popup queue: the leaderboard with the level's score (PopupLeaderboard/Continue),
// then the chest room when three keys are held (PopupChestRoom/Close). A level with a key (every
// even level, RewardOffers) hands it over on this screen: it flies into the key bar.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class CharacterStatus;
class IProp;
class KeyStatus;
class LevelProgress;
class MoneyClaimFx;
class MoneyTween;
class MultiplierBar;
struct MultiplierBarConfig;
class UiConfetti;
class ZEButton;

class VictoryScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::VictoryScreen;
    static constexpr float kRevealSeconds = 2.f;     // real time until the multiplied claim shows
    static constexpr float kNextLevelSeconds = 2.f;  // real time from a claim to the next level
    static constexpr int kCoinLoops = 10;
    static constexpr float kCoinInterval = 0.05f;   // seconds between two coins
    static constexpr float kUnrewardedGrace = 1.f;  // a reward may follow its ad's close

    Ref<RectTransform> characterStatusContainer;
    const Template<CharacterStatus>* characterStatusTemplate = nullptr;
    Ref<LevelProgress> levelProgress;
    Ref<Text> progressDescription;
    Ref<Text> rewardValue;            // the plain reward
    Ref<Text> multipliedRewardValue;  // reward x the multiplier under the pointer
    Ref<MultiplierBar> multiplierBar;
    Ref<CanvasGroup> bgFade;  // dims the screen while the progress bar moves
    Ref<MoneyClaimFx> moneyClaimFx;
    Ref<ZEButton> claimButton;       // the multiplied claim
    Ref<GameObject> adsIcon;         // the ad mark on claimButton
    Ref<ZEButton> plainClaimButton;  // the plain claim
    Ref<MoneyTween> money;           // the counter the coins fly to
    Ref<KeyStatus> keyStatus;
    Ref<UiConfetti> confetti;
    Ref<RectTransform> title;  // pops in when the screen opens

    // player may be absent (a hunter's win: no player row).
    static void Show(IProp* player, const std::vector<IProp*>& bots, int reward);
    static Ref<VictoryScreen> Instance() { return _instance; }
    static VictoryScreen* Build(GameObject& root, const MultiplierBarConfig& bar);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init(IProp* player, const std::vector<IProp*>& bots, int reward);
    // spawn: where the coins start (the pressed control); absent: the effect's spawn point.
    void Claim(Transform* spawn);
    void ClaimAds(Transform* spawn);
    void NextLevel();

    int reward() const { return _reward; }
    bool isClaimed() const { return _isClaimed; }

private:
    void Pay(int value, Transform* spawn);
    void PlayProgress();
    void HandOverKey(Vec3 worldPos);
    void ReopenIfUnrewarded(int showing);

    static inline Ref<VictoryScreen> _instance;
    int _reward = 0;
    bool _isClaimed = false;
    bool _paid = false;     // this showing's reward went out (a second pay is refused)
    bool _leaving = false;  // NextLevel ran for this showing
    int _showing = 0;       // counts Inits, so late ad answers find their own showing
};
