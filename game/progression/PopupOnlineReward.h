#pragma once
// The online gift: onlineRewardInterval seconds of play after launch, and again after each
// claim, a gift of onlineRewardValue coins can be claimed; a rewarded ad triples it. The popup
// shows either the gift with its two buttons or the countdown, and swaps the views with a
// shrink-and-grow when the gift becomes ready while it is open.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupOnlineReward : public UIPanel {
public:
    static constexpr float kSwapSeconds = 0.3f;
    static constexpr int kAdMultiplier = 3;

    Ref<GameObject> claimableRoot;     // the gift with its claim buttons
    Ref<GameObject> notClaimableRoot;  // the countdown
    Ref<Text> timer;
    Ref<Text> rewardValueTxt;
    Ref<ZEButton> claimButton;
    Ref<ZEButton> claimAdsButton;

    static void Show();
    static Ref<PopupOnlineReward> Instance() { return _instance; }
    static PopupOnlineReward* Build(GameObject& root);

    // Seconds of game time until the gift, rounded to the nearest (halves to even); ready below 0.
    static int GetRemainTime();
    // The wait starts again from now.
    static void ResetGiftTimer();

    UiPanelType GetId() const override { return UiPanelType::PopupOnlineReward; }
    void OnAppear() override;
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void UpdateTimer();
    void Claim();
    void ClaimAds();
    void ShowGift(bool isInit);
    void HideGift(bool isInit);

    bool IsClaimable() const { return _claimable; }
    int rewardValue() const { return _rewardValue; }

private:
    // Shows `to` growing from nothing; without isInit `from` first shrinks away.
    void Swap(GameObject* from, GameObject* to, bool isInit);

    static inline Ref<PopupOnlineReward> _instance;
    int _rewardValue = 0;
    bool _claimable = false;
};
