#pragma once
// One animation event as it reaches its receivers: the event's name as the state graph writes
// it ("FootstepLeft"), the state it belongs to and its normalised time in that state.
#include <string>

class Animator;

struct AnimationEvent {
    std::string name;
    std::string state;
    float normalizedTime = 0.f;    // [0, 1], as written in the graph
    Animator* animator = nullptr;  // the sender; valid during the call
};
