/*
 * Builds tweens and hands them to the current TweenManager, which owns and advances them; callers
 * get back a handle. The transform factories differ only in the getter and setter they supply:
 * most go through Bound, the single-axis ones through Axis or ScaleAxis, and the two rotations
 * build a RotationTween directly. The control calls turn an id or a target into a predicate and
 * let the manager apply it to matching roots. Apart from a transform factory given null,
 * everything here that reaches the manager needs one to exist, since Get asserts it.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DelayedCallTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenCore.h"

// Sections: transform tweens · timelines and calls · control

namespace {
// The getter and setter hold the raw transform: the tween is bound to it and never calls
// them once it is destroyed.
bool Usable(const Transform* t) {
    // Checked before the manager is touched, so a null transform logs an error and yields a
    // default handle instead of a tween.
    if (t) return true;
    Log::Error("Tweens: a transform tween was asked for a null transform; no tween made");
    return false;
}

// T is named by the caller because it cannot be deduced through the std::function conversions.
// Passing t as the bound object makes ValueTween both bind to it and record it as target, which is
// how Kill(transform) finds the tween.
template <class T, class Get, class Set>
Tween Bound(Transform* t, Get get, Set set, T end, float duration) {
    if (!Usable(t)) return Tween();
    return TweenManager::Get().Add(std::make_unique<ValueTween<T>>(
        std::function<T()>(get), std::function<void(T)>(set), end, duration, t));
}

// Tweens one component of the position. The setter reads the whole vector afresh on each step and
// replaces only its axis, so MoveX and MoveY can run on one transform together without undoing
// each other. Caching the vector at the start would break that.
Tween Axis(Transform* t, int axis, float to, float duration, bool local) {
    if (local)
        return Bound<float>(
            t, [t, axis] { return t->localPosition()[axis]; },
            [t, axis](float v) {
                Vec3 p = t->localPosition();
                p[axis] = v;
                t->SetLocalPosition(p);
            },
            to, duration);
    return Bound<float>(
        t, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            Vec3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        },
        to, duration);
}

// Uses the same read, change and write back as Axis, so the other two scale components keep
// whatever other code gives them.
Tween ScaleAxis(Transform* t, int axis, float to, float duration) {
    return Bound<float>(
        t, [t, axis] { return t->localScale()[axis]; },
        [t, axis](float v) {
            Vec3 s = t->localScale();
            s[axis] = v;
            t->SetLocalScale(s);
        },
        to, duration);
}

// An empty id matches nothing; otherwise a control call with an empty string would reach every
// tween that was never given an id.
bool HasId(const TweenCore& t, const std::string& id) { return !id.empty() && t.id == id; }
// Compares object identity. A null target matches nothing, so a tween whose target reference reads
// as null is not picked up by a null argument.
bool HasTarget(const TweenCore& t, const Object* target) {
    return target && t.hasTarget && t.target.get() == target;
}
}  // namespace

// --- transform tweens ---------------------------------------------------------------------

Tween Tweens::Move(Transform* t, const Vec3& to, float duration) {
    return Bound<Vec3>(
        t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration);
}
Tween Tweens::MoveX(Transform* t, float to, float duration) { return Axis(t, 0, to, duration, false); }
Tween Tweens::MoveY(Transform* t, float to, float duration) { return Axis(t, 1, to, duration, false); }
Tween Tweens::MoveZ(Transform* t, float to, float duration) { return Axis(t, 2, to, duration, false); }

Tween Tweens::LocalMove(Transform* t, const Vec3& to, float duration) {
    return Bound<Vec3>(
        t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) { return Axis(t, 0, to, duration, true); }
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) { return Axis(t, 1, to, duration, true); }
Tween Tweens::LocalMoveZ(Transform* t, float to, float duration) { return Axis(t, 2, to, duration, true); }

// Skips Bound because the goal is in Euler angles while the getter and setter exchange
// quaternions, so it must make its own null check.
Tween Tweens::Rotate(Transform* t, const Vec3& toEuler, float duration, RotateMode mode) {
    if (!Usable(t)) return Tween();
    return TweenManager::Get().Add(std::make_unique<RotationTween>(
        [t] { return t->rotation(); }, [t](Quat q) { t->SetRotation(q); }, toEuler, duration, mode, t));
}

Tween Tweens::LocalRotate(Transform* t, const Vec3& toEuler, float duration, RotateMode mode) {
    if (!Usable(t)) return Tween();
    return TweenManager::Get().Add(std::make_unique<RotationTween>([t] { return t->localRotation(); },
                                                                   [t](Quat q) { t->SetLocalRotation(q); },
                                                                   toEuler, duration, mode, t));
}

Tween Tweens::Scale(Transform* t, const Vec3& to, float duration) {
    return Bound<Vec3>(
        t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration);
}
// Spreads the number over three axes, so 2 scales towards (2, 2, 2).
Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vec3(to), duration); }
Tween Tweens::ScaleX(Transform* t, float to, float duration) { return ScaleAxis(t, 0, to, duration); }
Tween Tweens::ScaleY(Transform* t, float to, float duration) { return ScaleAxis(t, 1, to, duration); }
Tween Tweens::ScaleZ(Transform* t, float to, float duration) { return ScaleAxis(t, 2, to, duration); }

// --- timelines and calls ------------------------------------------------------------------

::Sequence Tweens::Sequence() {
    // The leading :: is needed: inside Tweens the plain name Sequence means this function, not the
    // handle class. The timeline is registered like any root tween, then its serial is rewrapped
    // in the richer handle.
    return ::Sequence(TweenManager::Get().Add(std::make_unique<SequenceTween>()).serial());
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale) {
    Tween t = TweenManager::Get().Add(std::make_unique<DelayedCallTween>(seconds, std::move(action)));
    // Set before the call returns, so the tween is already on real time when the manager first
    // places it in a list.
    if (ignoreTimeScale) t.SetUpdate(true);
    return t;
}

// --- control ------------------------------------------------------------------------------

int Tweens::Kill(const std::string& id, bool complete) {
    // Capturing id by reference is enough here: the manager finishes evaluating the predicate over
    // all roots before it kills the first one.
    return TweenManager::Get().Kill([&id](const TweenCore& t) { return HasId(t, id); }, complete);
}
int Tweens::Kill(const Object* target, bool complete) {
    return TweenManager::Get().Kill([target](const TweenCore& t) { return HasTarget(t, target); }, complete);
}
int Tweens::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }

int Tweens::Complete(const std::string& id) {
    return TweenManager::Get().Complete([&id](const TweenCore& t) { return HasId(t, id); });
}
int Tweens::Complete(const Object* target) {
    return TweenManager::Get().Complete([target](const TweenCore& t) { return HasTarget(t, target); });
}

int Tweens::Pause(const std::string& id) {
    // The last argument is the SetPlaying mode: 0 pauses, 1 resumes and 2 toggles, here and in the
    // calls below.
    return TweenManager::Get().SetPlaying([&id](const TweenCore& t) { return HasId(t, id); }, 0);
}
int Tweens::Pause(const Object* target) {
    return TweenManager::Get().SetPlaying([target](const TweenCore& t) { return HasTarget(t, target); }, 0);
}
int Tweens::Resume(const std::string& id) {
    return TweenManager::Get().SetPlaying([&id](const TweenCore& t) { return HasId(t, id); }, 1);
}
int Tweens::Resume(const Object* target) {
    return TweenManager::Get().SetPlaying([target](const TweenCore& t) { return HasTarget(t, target); }, 1);
}
int Tweens::TogglePause(const std::string& id) {
    return TweenManager::Get().SetPlaying([&id](const TweenCore& t) { return HasId(t, id); }, 2);
}
int Tweens::TogglePause(const Object* target) {
    return TweenManager::Get().SetPlaying([target](const TweenCore& t) { return HasTarget(t, target); }, 2);
}

bool Tweens::IsTweening(const std::string& id, bool playingOnly) {
    // RootsWhere also matches through nested tweens, but the state tested is the root's. With
    // playingOnly, a nested match therefore counts by whether its sequence is playing.
    for (uint64_t s : TweenManager::Get().RootsWhere([&id](const TweenCore& t) { return HasId(t, id); }))
        if (Tween(s).IsActive() && (!playingOnly || Tween(s).IsPlaying())) return true;
    return false;
}
bool Tweens::IsTweening(const Object* target, bool playingOnly) {
    for (uint64_t s :
         TweenManager::Get().RootsWhere([target](const TweenCore& t) { return HasTarget(t, target); }))
        if (Tween(s).IsActive() && (!playingOnly || Tween(s).IsPlaying())) return true;
    return false;
}

size_t Tweens::ActiveCount() { return TweenManager::Get().liveCount(); }

UntilAwaiter WaitForTween(Tween tween) {
    // The handle is captured by value, so the wait does not depend on the caller's variable.
    // Completion and killing both end it, as only IsActive is asked.
    return Until([tween] { return !tween.IsActive(); });
}
