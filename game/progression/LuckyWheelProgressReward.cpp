/*
 * Builds and drives one milestone marker, a round gift with a badge and its number below. The
 * marker does not know the current progress: its owner calls SetClaimed to switch the mark without
 * a pop, or Claim to mark it, pop it and raise onClaim.
 */
#include "game/progression/LuckyWheelProgressReward.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"

// The mark shows before the pop begins. Without a container there is nothing to scale, so onClaim
// is raised before Claim returns.
void LuckyWheelProgressReward::Claim() {
    SetClaimed(true);
    if (!rewardContainer) {
        onClaim.Invoke();
        return;
    }
    Tweens::Kill(rewardContainer.get());
    Ref<LuckyWheelProgressReward> self(this);
    // Two yoyo loops grow the container to 1.1 and bring it back, 0.1 s each way, so onClaim comes
    // about 0.2 s after the call.
    Tweens::Scale(rewardContainer.get(), kPopScale, kPopSeconds)
        .SetLoops(2, LoopType::Yoyo)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->onClaim.Invoke();
        });
}

void LuckyWheelProgressReward::SetClaimed(bool isClaimed) {
    if (claimed) claimed->SetActive(isClaimed);
}

LuckyWheelProgressReward* LuckyWheelProgressReward::Build(Transform* parent, Vec2 position, int threshold) {
    const UiStyle& style = UiStyle::Current();
    using C = RewardWidgets::Colours;
    RectTransform* rt = UiFactory::CreateRect("Milestone" + std::to_string(threshold), parent);
    rt->SetSizeDelta(Vec2(110.f));
    rt->SetAnchoredPosition(position);
    auto* marker = rt->gameObject()->AddComponent<LuckyWheelProgressReward>();
    Image* back = RewardWidgets::Piece("Container", rt->transform(), Vec2(110.f), Vec2(0.f),
                                       PanelBuilder::Palette::shade, 55.f);
    RewardWidgets::GiftIcon(back->transform(), 70.f, Vec2(0.f, 2.f));
    // The gift and the badge are children of this container and scale with it; the threshold label
    // hangs on the root and stays still.
    marker->rewardContainer = back->transform();
    Image* done =
        RewardWidgets::Piece("Claimed", back->transform(), Vec2(50.f), Vec2(36.f, -36.f), C::done, 25.f);
    PanelBuilder::Label("Tick", done->transform(), "OK", style.fontSize.small - 20, Vec2(50.f), Vec2(0.f))
        ->SetBold(true);
    marker->claimed = done->gameObject();
    done->gameObject()->SetActive(false);
    PanelBuilder::Label("Threshold", rt->transform(), std::to_string(threshold), style.fontSize.small - 8,
                        Vec2(110.f, 50.f), Vec2(0.f, -88.f))
        ->SetColor(PanelBuilder::Palette::muted);
    return marker;
}
