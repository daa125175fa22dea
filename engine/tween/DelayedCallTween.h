#pragma once
// A call after a wait: a tween with no value whose end runs the action (before any completion
// callback). Killing it before then cancels the call; completing it runs the call at once.
#include <functional>

#include "engine/tween/TweenCore.h"

class DelayedCallTween final : public TweenCore {
public:
    DelayedCallTween(float seconds, std::function<void()> action);

protected:
    void Startup() override {}
    void OnCompleted() override { Call(_action); }

private:
    std::function<void()> _action;
};
