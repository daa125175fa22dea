#pragma once
// The tween vocabulary of the game: factories for value, transform and timeline tweens,
// delayed calls, and control by id or by target.
//
//   Tweens::Scale(title, Vec3(1), 0.5f).SetEase(Ease::OutBack);
//   Tweens::LocalMoveY(popup, d, 0.35f).SetRelative().OnComplete([this] { OnAnimInComplete(); });
//   Tweens::To<int>([this] { return _shown; }, [this](int v) { Show(v); }, money, 0.2f)
//       .SetEase(Ease::Linear).SetTarget(this);
//   Tweens::DelayedCall(1.5f, [this] { Clear(); }, /*ignoreTimeScale=*/true).SetTarget(this);
//   Tweens::Kill(transform);            // every tween on it, without completing
//   co_await WaitForTween(tween);       // in a routine
//
// Durations are seconds of game time unless SetUpdate(true) (real time). A tween eases
// OutQuad unless told otherwise; sequences and delayed calls run linear. Transform tweens
// target their transform and die with it. Kill / Complete / Pause by id or target reach root
// tweens, and a sequence holding a nested tween with that id or target counts as one: it is
// the sequence that is killed, completed or paused. Targets match exactly (a transform is not
// its GameObject).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCurve.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

class Object;
class Transform;

class Tweens {
public:
    // --- values (T: float, int, Vec2, Vec3, Vec4/Color) ---
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    // --- transforms (world unless Local) ---
    static Tween Move(Transform* t, const Vec3& to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, const Vec3& to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    static Tween Rotate(Transform* t, const Vec3& toEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const Vec3& toEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform* t, const Vec3& to, float duration);  // local scale
    static Tween Scale(Transform* t, float to, float duration);        // all three axes
    static Tween ScaleX(Transform* t, float to, float duration);
    static Tween ScaleY(Transform* t, float to, float duration);
    static Tween ScaleZ(Transform* t, float to, float duration);

    // --- timelines and calls ---
    static ::Sequence Sequence();
    static Tween DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = false);

    // --- control; each answers how many root tweens it reached ---
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const std::string& id);
    static int Complete(const Object* target);
    static int Pause(const std::string& id);
    static int Pause(const Object* target);
    static int Resume(const std::string& id);
    static int Resume(const Object* target);
    static int TogglePause(const std::string& id);
    static int TogglePause(const Object* target);
    // True while a tween with that id or target is alive (paused ones too unless playingOnly).
    static bool IsTweening(const std::string& id, bool playingOnly = false);
    static bool IsTweening(const Object* target, bool playingOnly = false);
    static size_t ActiveCount();  // root tweens alive, waiting ones included
};

template <TweenValue T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return TweenManager::Get().Add(
        std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

// A routine waits until the tween has completed or was killed (an empty handle: not at all).
// Like any routine wait, it resumes in a later frame's routine phase.
UntilAwaiter WaitForTween(Tween tween);
