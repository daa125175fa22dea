#pragma once
// After a won level, the hunter outfit being earned: its figure, how full its bar was before this
// win, then the bar filling one step. A full bar offers the outfit for one rewarded ad ("CLAIM")
// or lets it go ("NO, THANKS"); otherwise the screen closes itself a second later. Closing, in any
// of the three ways, counts the win exactly once and then runs the caller's continuation (the
// next level).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class HunterSkinConfig;
class ZEButton;

class HunterUnlockScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::HunterUnlockScreen;
    static constexpr float kFillSeconds = 1.f;                  // real time
    static constexpr float kCloseDelay = 1.f;                   // real time, after a bar that is not full
    static constexpr const char* kClaimHunter = "ClaimHunter";  // rewarded placement

    Ref<RectTransform> hunterPreview;  // the outfit's figure
    Ref<Image> fill;                   // covers the part still locked: 1 - progress
    Ref<Text> progress;                // "{0}%"
    Ref<ZEButton> claimButton, refuseButton;

    static void Show(const HunterSkinConfig& hunterSkinConfig, std::function<void()> onClose);
    // What the victory screen does on leaving: the screen for the outfit being earned, or
    // `onClose` at once when every hunter outfit is owned.
    static void ShowForWin(std::function<void()> onClose);
    static Ref<HunterUnlockScreen> Instance() { return _instance; }
    static HunterUnlockScreen* Build(GameObject& root);
    // v x 100 to the nearest integer, halves to the even one, and "%".
    static std::string PercentText(float v);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Close() override;
    void Init(const HunterSkinConfig& hunterSkinConfig, std::function<void()> onClose);
    void OnAnimInCompleted();
    void Claim();
    void SetFill(float v);

    float unlockProgress() const { return _unlockProgress; }

private:
    void OnFilled(bool unlocked);

    static inline Ref<HunterUnlockScreen> _instance;
    std::function<void()> _onClose;
    const HunterSkinConfig* _hunterSkinConfig = nullptr;  // owned by the configuration
    int _currentProgress = 0;                             // wins already counted
    float _unlockProgress = 0.f;                          // [0, 1] now shown
    bool _counted = true;                                 // this showing's win has been counted
};
