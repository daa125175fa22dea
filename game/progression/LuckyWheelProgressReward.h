#pragma once
// A milestone marker on the lucky wheel's progress bar: marked once the progress reaches its
// threshold, with a small pop when the spin that reaches it lands.
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/core/ZEBehaviour.h"

class LuckyWheelProgressReward : public ZEBehaviour {
public:
    static constexpr float kPopScale = 1.1f;
    static constexpr float kPopSeconds = 0.1f;

    Ref<Transform> rewardContainer;  // scaled by the claim pop
    Ref<GameObject> claimed;         // shown once the threshold is reached
    UiEvent<> onClaim;               // raised when the pop ends

    void Claim();
    void SetClaimed(bool isClaimed);

    static LuckyWheelProgressReward* Build(Transform* parent, Vec2 position, int threshold);
};
