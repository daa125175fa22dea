/*
 * Implements the handle by looking its serial up in the current TweenManager on each call and
 * working on the TweenCore found. Setters write straight into that object and return the handle,
 * so a chain goes on even when the tween is gone. Settings that affect timing first pass
 * TimingOpen, and the controls go through RootCore, which turns nested tweens away.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenCurve.h"
#include "engine/tween/TweenManager.h"

namespace {
// Timing fixed by a sequence's layout (or by the start of the tween) cannot change any more.
bool TimingOpen(TweenCore* t, const char* what) {
    // A tween counts as begun from its first move, even while still in its delay. A locked
    // duration has already been used to place the later items of a sequence.
    if (!t->begun() && !t->durationLocked()) return true;
    Log::Warning(std::string("Tween ") + what +
                 ": the tween has started or sits in a laid-out sequence; set it first");
    return false;
}
}  // namespace

TweenCore* Tween::Core() const {
    if (_serial == 0) return nullptr;
    TweenManager* m = TweenManager::Current();
    return m ? m->Find(_serial) : nullptr;
}

TweenCore* Tween::RootCore(const char* what) const {
    TweenCore* t = Core();
    if (t && !t->IsRoot()) {
        Log::Warning(std::string("Tween ") + what +
                     ": this tween is driven by a sequence; use the sequence's handle");
        return nullptr;
    }
    return t;
}

bool Tween::IsActive() const {
    // The target is tested here as well because a destroyed object ends its tween at the next
    // move, not at once.
    TweenCore* t = Core();
    return t && t->alive() && t->TargetsAlive();
}

bool Tween::IsPlaying() const {
    TweenCore* t = Core();
    if (!t || !t->alive() || !t->TargetsAlive()) return false;
    // A nested tween plays only while every sequence above it does, so the check climbs to the
    // root.
    for (TweenCore* p = t; p; p = p->parent())
        if (!p->playing()) return false;
    return true;
}

bool Tween::IsNested() const {
    TweenCore* t = Core();
    return t && !t->IsRoot();
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    TweenCore* t = Core();
    return t ? t->ElapsedPercentage(includeLoops) : 0.f;
}

float Tween::Duration(bool includeLoops) const {
    TweenCore* t = Core();
    if (!t) return 0.f;
    // For a sequence this may run its layout, which locks the timing of the tweens inside it.
    if (!includeLoops) return static_cast<float>(t->Duration());
    // LoopsLength is infinite for an endless tween, hence the -1; three loops of 0.5 s give 1.5.
    return t->loops < 0 ? -1.f : static_cast<float>(t->LoopsLength());
}

std::string Tween::id() const {
    TweenCore* t = Core();
    return t ? t->id : std::string();
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* t = Core()) {
        t->ease = ease;
        // A parameter meant for the previous ease must not carry over to this one.
        t->easeParam.reset();
        // EaseFraction prefers a curve to the ease, so a leftover curve would hide the new
        // setting.
        if (ease != Ease::Custom) t->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float param) {
    if (TweenCore* t = Core()) {
        t->ease = ease;
        t->easeParam = param;
        if (ease != Ease::Custom) t->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenCore* t = Core()) {
        t->ease = Ease::Custom;
        t->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetEase(const TweenCurve& curve) {
    // The lambda holds its own copy of the curve object, not a reference to the argument.
    return SetEase(std::function<float(float)>([curve](float x) { return curve.Evaluate(x); }));
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* t = Core(); t && TimingOpen(t, "SetDelay")) t->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* t = Core(); t && TimingOpen(t, "SetLoops")) {
        // Any negative count becomes -1, the endless mark, and 0 becomes 1, so a tween plays at
        // least one loop.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    // Refused for a nested tween, which gets its time from the sequence and not from a clock of
    // its own.
    if (TweenCore* t = RootCore("SetUpdate")) t->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenCore* t = Core(); t && TimingOpen(t, "SetSpeedBased")) t->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* t = Core(); t && TimingOpen(t, "SetRelative")) t->relative = relative;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* t = Core()) t->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenCore* t = Core()) {
        t->target = Ref<Object>(target);
        // Tells a tween that never had a target from one whose target was destroyed; TargetsAlive
        // needs the difference. A null target clears the tie.
        t->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Stored without a check of progress: once the start callback's moment has passed, a new one
    // is kept but not run.
    if (TweenCore* t = Core()) t->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenCore* t = Core()) t->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* t = Core()) t->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenCore* t = Core()) t->onKill = std::move(fn);
    return *this;
}

void Tween::Pause() {
    // Just Advance looks at this flag, so Complete and Kill still work on a paused tween.
    if (TweenCore* t = RootCore("Pause")) t->SetPlaying(false);
}
void Tween::Resume() {
    if (TweenCore* t = RootCore("Resume")) t->SetPlaying(true);
}
void Tween::TogglePause() {
    if (TweenCore* t = RootCore("TogglePause")) t->SetPlaying(!t->playing());
}
void Tween::Kill(bool complete) {
    if (TweenCore* t = RootCore("Kill")) t->Kill(complete);
}
void Tween::Complete() {
    if (TweenCore* t = RootCore("Complete")) t->Complete();
}
