#pragma once
// Implemented by a component that wants the animation events of the Animator on its own object
// (a footstep listener beside a character's animator). Receivers are found when an event is
// delivered, so adding or removing one needs no registration; an event with no receiver is
// dropped silently.
#include "engine/anim/AnimationEvent.h"

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};
