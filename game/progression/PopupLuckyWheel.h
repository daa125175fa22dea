#pragma once
// The prize wheel: eight slots, seven coin prizes drawn from the pool and one gift, laid out
// anew each time the popup opens. One free spin per freeSpinInterval seconds; a rewarded ad
// spins at any time. The landing slot is chosen before the wheel moves, then the wheel turns 5-7
// whole times and stops on it over 5 seconds; the prize is paid when it stops.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/progression/LuckyWheelProgress.h"
#include "game/progression/WheelItem.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupLuckyWheel : public UIPanel {
public:
    static constexpr int kSlots = 8;
    static constexpr float kSlotDegrees = 45.f;  // slot i is under the pointer at -45 * i
    static constexpr float kSpinSeconds = 5.f;
    static constexpr int kMaxProgress = 10;

    std::vector<Ref<WheelItem>> wheelItems;  // in slot order
    Ref<Transform> spin;                     // the turning wheel (about z)
    Ref<ZEButton> spinBtn;                   // free spin; starts non-interactable
    Ref<Text> spinBtnLabel;
    Ref<ZEButton> adSpinBtn;
    float giftRate = 10.f;  // percent [0, 100] of spins that land on the gift
    Ref<LuckyWheelProgress> luckyWheelProgress;

    static void Show();
    static Ref<PopupLuckyWheel> Instance() { return _instance; }
    static PopupLuckyWheel* Build(GameObject& root);

    // freeSpinInterval minus the whole seconds since the last free spin; ready below 0. A wheel
    // never spun (or a gap beyond the 32-bit range) is ready.
    static int GetRemainTime();

    UiPanelType GetId() const override { return UiPanelType::PopupLuckyWheel; }
    void OnAppear() override;
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void UpdateSpinBtn();
    void FreeSpin();
    void SpinAds();
    void Spin();

    bool IsSpinning() const { return _isSpinning; }
    int GiftRewardIndex() const { return _giftRewardIndex; }
    int LastTarget() const { return _lastTarget; }  // the slot the last spin chose, -1 before any
    float Angle() const { return _angle; }          // degrees about z

private:
    void InitItems();
    int ChooseTarget() const;
    void SetAngle(float degrees);
    void OnSpinEnd(int target);

    static inline Ref<PopupLuckyWheel> _instance;
    bool _isSpinning = false;
    int _giftRewardIndex = 0;
    int _lastTarget = -1;
    float _angle = 0.f;
};
