#pragma once
// The seven-day login calendar: once per local calendar day the next tile of the strip can be
// claimed (days 1-6 coins, day 7 a gift); claims are counted, not consecutive days, and the
// strip starts again after the seventh. While nothing can be claimed a countdown to midnight
// shows, with a rewarded ad that skips the wait.
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/progression/DailyRewardItem.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupDailyReward : public UIPanel {
public:
    static constexpr int kDays = 7;

    std::array<Ref<DailyRewardItem>, kDays> dailyRewardItems;  // in strip order
    Ref<GameObject> claimable;                                 // shown while a claim is possible
    Ref<GameObject> notClaimable;                              // shown otherwise
    Ref<Text> timer;           // countdown to midnight; written only while nothing is claimable
    Ref<ZEButton> skipButton;  // in notClaimable: SkipDay

    static void Show();
    static Ref<PopupDailyReward> Instance() { return _instance; }
    static PopupDailyReward* Build(GameObject& root);

    // A new local calendar day since the last claim, compared field by field (day, month or
    // year greater); always true for a record that never claimed.
    static bool IsClaimable();
    // Whole seconds until the next local midnight.
    static int GetRemainTime();

    UiPanelType GetId() const override { return UiPanelType::PopupDailyReward; }
    void OnAppear() override;
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void UpdateTimer();
    void SkipDay();

private:
    static inline Ref<PopupDailyReward> _instance;
};
