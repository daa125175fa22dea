#pragma once
// The welcome-back gift: a fixed amount of coins, doubled by a rewarded ad; it pays once per
// showing whichever button is pressed first.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupOfflineReward : public UIPanel {
public:
    static constexpr int kReward = 1000;  // coins
    static constexpr int kAdMultiplier = 2;

    Ref<Text> rewardTxt;
    Ref<ZEButton> claimButton;
    Ref<ZEButton> claimAdsButton;

    static void Show();
    static Ref<PopupOfflineReward> Instance() { return _instance; }
    static PopupOfflineReward* Build(GameObject& root);

    UiPanelType GetId() const override { return UiPanelType::PopupOfflineReward; }
    void OnAppear() override;
    void OnDisappear() override;

    void Claim();
    void ClaimAds();
    bool claimed() const { return _claimed; }

private:
    void Pay(int coins);

    static inline Ref<PopupOfflineReward> _instance;
    int _reward = kReward;
    bool _claimed = false;
};
