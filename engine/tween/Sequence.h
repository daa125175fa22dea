#pragma once
// Handle to a sequence: a timeline of tweens, intervals and callbacks, made by
// Tweens::Sequence() and built before its first frame:
//   Tweens::Sequence()
//       .Append(Tweens::LocalRotate(cam, Vec3(-25, 0, 0), 0.3f))
//       .AppendCallback([this] { Eat(); })
//       .AppendInterval(0.2f)
//       .Join(...)            // starts with the item added last
//       .Insert(1.f, ...)     // at 1 s from the start
//       .OnComplete(...);
// The tweens handed to it become its own: it drives and ends them. A Sequence is a Tween (pass
// it to Append of another sequence, to WaitForTween, to Kill).
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

class SequenceTween;

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(uint64_t serial) : Tween(serial) {}

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The settings of Tween, answering a Sequence so that building can go on.
    Sequence& SetEase(Ease ease) { return Again(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Again(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Again(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Again(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetId(std::string id) { return Again(Tween::SetId(std::move(id))); }
    Sequence& SetTarget(Object* target) { return Again(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> fn) { return Again(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Again(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Again(Tween::OnComplete(std::move(fn))); }
    Sequence& OnKill(std::function<void()> fn) { return Again(Tween::OnKill(std::move(fn))); }

private:
    Sequence& Again(Tween&) { return *this; }
    SequenceTween* Timeline(const char* what) const;
    Sequence& Place(int placement, float at, Tween tween, const char* what);
};
