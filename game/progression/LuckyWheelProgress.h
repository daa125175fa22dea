#pragma once
// The lucky wheel's ten-step progress bar: every spin moves it one step (10 wraps to 1), and the
// milestone markers along it light up as their thresholds are reached.
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/ZEBehaviour.h"
#include "game/progression/LuckyWheelProgressReward.h"

class LuckyWheelProgress : public ZEBehaviour {
public:
    static constexpr float kFillSeconds = 0.5f;

    Ref<Slider> progressSlider;                                          // its maximum is the bar's length
    Ref<Text> progressTxt;                                               // "Progress: 3/10"
    SerializedDictionary<int, Ref<LuckyWheelProgressReward>> rewardMap;  // threshold -> marker

    // At once, from the saved progress: the bar's value and every marker's mark.
    void Init();
    // After a spin: the text, the bar sliding to the new value, then the markers (the one whose
    // threshold was just reached pops).
    void UpdateProgress();
    // The milestones' handlers; no milestone prize is defined, so they grant nothing.
    void ClaimReward1() {}
    void ClaimReward2() {}
    void ClaimReward3() {}

    static std::string ProgressText(int progress, float maximum);
    // The bar and three markers (3, 6, 10) under `parent`, `width` wide.
    static LuckyWheelProgress* Build(Transform* parent, Vec2 position, float width);

private:
    int Progress() const;
    void UpdateMarkers(int progress);
};
