/*
 * Shows the saved wheel progress as a text, a slider and milestone markers. Build only lays them
 * out, with an empty text and the slider at zero, so Init has to follow to bring in the saved
 * value; UpdateProgress then animates later changes. Both compare the progress with the thresholds
 * that key rewardMap.
 */
#include "game/progression/LuckyWheelProgress.h"

#include <sstream>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelBuilder.h"

namespace {
constexpr int kMaxProgress = 10;
constexpr int kMilestones[] = {3, 6, 10};
constexpr float kBarHeight = 46.f;
}  // namespace

// Without a game manager the progress counts as 0, which leaves the bar empty and the markers
// unmarked.
int LuckyWheelProgress::Progress() const {
    auto* gm = Gm();
    return gm ? gm->data.user.luckyWheelProgress : 0;
}

std::string LuckyWheelProgress::ProgressText(int progress, float maximum) {
    std::ostringstream text;
    text << "Progress: " << progress << "/" << maximum;  // a float in its plain form: 10, 7.5
    return text.str();
}

void LuckyWheelProgress::Init() {
    const int p = Progress();
    if (progressSlider) {
        // A fill still running would go on moving the slider away from the value set next.
        Tweens::Kill(progressSlider.get());
        progressSlider->SetValueWithoutNotify(static_cast<float>(p));
        if (progressTxt) progressTxt->SetText(ProgressText(p, progressSlider->maxValue()));
    }
    for (auto& [threshold, marker] : rewardMap)
        if (marker) marker->SetClaimed(p >= threshold);
}

void LuckyWheelProgress::UpdateProgress() {
    const int p = Progress();
    if (!progressSlider) {
        UpdateMarkers(p);
        return;
    }
    if (progressTxt) progressTxt->SetText(ProgressText(p, progressSlider->maxValue()));
    Ref<LuckyWheelProgress> self(this);
    Tweens::Kill(progressSlider.get());
    // The text has already jumped to the new value while the bar takes kFillSeconds. The markers
    // wait for its end and use the p read above, so they match where the bar stopped.
    UiTweens::Value(progressSlider.get(), static_cast<float>(p), kFillSeconds)
        .SetUpdate(true)
        .OnComplete([self, p] {
            if (self) self->UpdateMarkers(p);
        });
}

// Only an exact hit pops: at 6, marker 3 is simply marked, 6 runs Claim and 10 is unmarked. After
// the wrap to 1 the marks all go out. A second call with the same progress pops and raises onClaim
// again.
void LuckyWheelProgress::UpdateMarkers(int progress) {
    for (auto& [threshold, marker] : rewardMap) {
        if (!marker) continue;
        if (threshold == progress)
            marker->Claim();
        else
            marker->SetClaimed(progress >= threshold);
    }
}

LuckyWheelProgress* LuckyWheelProgress::Build(Transform* parent, Vec2 position, float width) {
    const UiStyle& style = UiStyle::Current();
    RectTransform* rt = UiFactory::CreateRect("LuckyWheelProgress", parent);
    rt->SetSizeDelta(Vec2(width, 200.f));
    rt->SetAnchoredPosition(position);
    auto* progress = rt->gameObject()->AddComponent<LuckyWheelProgress>();
    progress->progressTxt = PanelBuilder::Label("Text", rt->transform(), "", style.fontSize.small,
                                                Vec2(width, 60.f), Vec2(0.f, 70.f));
    progress->progressTxt->SetColor(PanelBuilder::Palette::muted);

    Image* fill =
        PanelBuilder::FillBar("Bar", rt->transform(), Vec2(width - 60.f, kBarHeight), Vec2(-30.f, 0.f));
    auto* slider = fill->transform()->parent()->gameObject()->AddComponent<Slider>();
    slider->SetRange(0.f, static_cast<float>(kMaxProgress));
    slider->SetFillRect(fill->rectTransform());
    slider->SetInteractable(false);  // shows progress; not the player's to drag
    slider->SetValueWithoutNotify(0.f);
    progress->progressSlider = slider;

    Ref<LuckyWheelProgress> self(progress);
    using Handler = void (LuckyWheelProgress::*)();
    // Paired by index with kMilestones: a further milestone needs a handler here, or the loop
    // reads past the end.
    const Handler handlers[] = {&LuckyWheelProgress::ClaimReward1, &LuckyWheelProgress::ClaimReward2,
                                &LuckyWheelProgress::ClaimReward3};
    const float barWidth = width - 60.f;
    for (size_t i = 0; i < std::size(kMilestones); ++i) {
        const int threshold = kMilestones[i];
        // Measured from the bar's left end, so it must use the same width and -30 shift as the
        // FillBar call. With width 660 the bar is 600 wide and starts at -330, which puts 3 at
        // -150 and 10 at 270, the right end.
        const float x = -30.f - barWidth * 0.5f + barWidth * static_cast<float>(threshold) / kMaxProgress;
        auto* marker = LuckyWheelProgressReward::Build(rt->transform(), Vec2(x, 0.f), threshold);
        const Handler handler = handlers[i];
        marker->onClaim.AddListener(progress, [self, handler] {
            if (self) (self.get()->*handler)();
        });
        progress->rewardMap.Set(threshold, marker);
    }
    return progress;
}
