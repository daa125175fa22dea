#pragma once
// One frame of a run as the main loop fed it to the engine: the real time it stepped, the
// platform notices delivered before the step and the input events the input layer took in it.
// A list of them is the whole input of a run: replayed frame by frame on the same data, seed and
// starting record, it gives the same game.
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/platform/PlatformNotice.h"

struct TimelineFrame {
    float delta = 0.f;  // seconds of real time passed to Engine::Step
    std::vector<PlatformNotice> notices;
    std::vector<InputEvent> events;  // oldest first, as InputEvents::Take answers them
};
