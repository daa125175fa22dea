/*
 * Sets up a linear tween that holds the action until completion.
 */
#include "engine/tween/DelayedCallTween.h"

DelayedCallTween::DelayedCallTween(float seconds, std::function<void()> action)
    : TweenCore(seconds), _action(std::move(action)) {
    ease = Ease::Linear;
}
