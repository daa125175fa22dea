/*
 * Moves a tween along its time line and ends it. Advance and Complete on a root, or the parent
 * sequence for a nested tween, call GotoPosition, which begins the tween once its delay is over,
 * has RunPasses split the move into loop passes for Render, and then runs the update and
 * completion callbacks. The whole tree shares the root's epoch: Advance, Complete and Finish raise
 * it, and a walk that finds it changed after a callback must return without touching more state.
 * Finish marks the tree dead before it fires the kill callbacks.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

// Sections: settings and state · moving · passes · ending

namespace {
constexpr double kEpsilon = 1e-6;     // frame times are floats: 30 x (1/60) may fall short of 0.5
constexpr int64_t kMaxPasses = 1000;  // loop passes replayed in one move; older ones are skipped
constexpr double kInfinite = std::numeric_limits<double>::infinity();
}  // namespace

TweenCore::TweenCore(float durationOrSpeed) : _duration(std::max(0.f, durationOrSpeed)) {}

// --- settings and state -------------------------------------------------------------------

double TweenCore::LoopsLength() const {
    // With an infinite length GotoPosition never finds the end, so an endless tween stops only
    // when killed or when Complete gives it a loop count.
    if (loops < 0) return kInfinite;
    return Duration() * static_cast<double>(std::max(loops, 1));
}

float TweenCore::ElapsedPercentage(bool includeLoops) const {
    if (!_started) return 0.f;
    const double local = std::max(0.0, _position - delay);
    const double d = Duration();
    if (d <= 0.0) return _completed ? 1.f : 0.f;
    if (!includeLoops || loops < 0) {
        // At the very end fmod would wrap to 0: two loops of 0.5 s at 1.0 must give 1.
        if (loops > 0 && local >= LoopsLength() - kEpsilon) return 1.f;
        const double within = std::fmod(local, d) / d;
        return static_cast<float>(within);
    }
    return static_cast<float>(std::min(1.0, local / LoopsLength()));
}

float TweenCore::EaseFraction(float x) const {
    if (curve) return curve(x);
    return easeParam ? EaseEval(ease, x, *easeParam) : EaseEval(ease, x);
}

uint64_t TweenCore::epoch() const { return _root->_epoch; }
bool TweenCore::Stale(uint64_t epoch) const { return !_root->_alive || _root->_epoch != epoch; }

void TweenCore::Call(const std::function<void()>& fn) {
    if (!fn) return;
    // A copy: the callback may replace itself (OnComplete from inside OnComplete).
    auto call = fn;
    // A std::exception is logged and the walk goes on as if the callback had returned.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("a tween callback threw") + (id.empty() ? "" : " (tween '" + id + "')") +
                   ": " + e.what());
    }
}

void TweenCore::Bind(Object* object) {
    _bound = Ref<Object>(object);
    _hasBound = true;
}

bool TweenCore::Matches(const std::function<bool(const TweenCore&)>& pred) const {
    if (pred(*this)) return true;
    bool found = false;
    // ForEachChild cannot stop early, so the flag skips the test for the children left after a
    // match.
    const_cast<TweenCore*>(this)->ForEachChild([&](TweenCore& child) {
        if (!found && child.Matches(pred)) found = true;
    });
    return found;
}

void TweenCore::AdoptInto(TweenCore* parent) {
    _parent = parent;
    // Children already inside the adopted tween must follow to the new root too, or their walks
    // would compare a different epoch. Their direct parent stays the same.
    std::function<void(TweenCore&)> setRoot = [&](TweenCore& t) {
        t._root = parent->_root;
        t.ForEachChild(setRoot);
    };
    setRoot(*this);
}

void TweenCore::LockDuration() {
    if (_durationLocked) return;
    if (speedBased) {
        // Laid out in a sequence before it begins: measured from the values of this moment.
        double distance = 0.0;
        if (TargetsAlive()) {
            // This reading serves the measurement; Begin calls Startup again when the tween really
            // starts, but leaves the locked duration alone.
            Startup();
            distance = Distance();
        }
        // A distance of 90 at a speed of 180 lasts 0.5 s. A lost target or a speed of 0 gives no
        // length.
        _duration = _speed > 0.0 ? distance / _speed : 0.0;
    }
    _durationLocked = true;
}

// --- moving -------------------------------------------------------------------------------

void TweenCore::Advance(double dt) {
    if (!_alive || !_playing || dt <= 0.0) return;
    // A callback that advances the tween again thereby makes the outer walk stale.
    ++_epoch;
    GotoPosition(_position + dt);
}

bool TweenCore::TargetLost() {
    if (IsRoot()) {
        KillSilently();
        return false;
    }
    return true;  // a nested tween whose object is gone sits the rest out
}

bool TweenCore::Begin(uint64_t epoch) {
    _started = true;
    Startup();
    // Must follow Startup, which reads the values that Distance measures, and precede the
    // LoopsLength call in GotoPosition.
    if (speedBased && !_durationLocked) _duration = _speed > 0.0 ? Distance() / _speed : 0.0;
    if (!_startCalled) {
        _startCalled = true;
        Call(onStart);
        if (Stale(epoch)) return false;
        // The start callback may have destroyed the object this tween works on.
        if (!TargetsAlive()) {
            TargetLost();
            return false;
        }
    }
    return true;
}

bool TweenCore::GotoPosition(double pos) {
    if (!_alive) return false;
    const uint64_t ep = epoch();
    // Set even while the delay runs; from here on the handle refuses timing changes.
    _begun = true;
    if (!TargetsAlive()) return TargetLost();
    pos = std::max(pos, 0.0);
    const double oldPos = _position;
    if (!_started) {
        _position = pos;
        if (pos + kEpsilon < delay) return true;
        // A nested tween that lost its object in the start callback answers true here, so its
        // sequence carries on; a killed root answers false.
        if (!Begin(ep)) return !Stale(ep);
    }
    const double len = LoopsLength();
    // With a delay of 0.2 and two loops of 0.5 s, position 0.95 gives local 0.75, halfway through
    // the second loop.
    double local = std::clamp(pos - delay, 0.0, len);
    if (len - local < kEpsilon) local = len;
    const bool first = !_evaluated;
    // The first evaluation counts from 0 however far the frame leapt past the delay, so nothing at
    // the start is skipped.
    const double prevLocal = first ? 0.0 : std::clamp(oldPos - delay, 0.0, len);
    // The completion test matters when the update callback calls Complete at the end position:
    // nothing moves, yet the completion still has to run.
    if (!first && local == prevLocal && _completed == (local >= len)) {
        _position = delay + local;
        return true;  // nothing moved
    }
    _evaluated = true;
    // Stored before the passes, so callbacks that ask for progress or call Complete see the new
    // position.
    _position = delay + local;
    if (!RunPasses(prevLocal, local, first, ep)) return false;
    if (!TargetsAlive()) return TargetLost();
    Call(onUpdate);
    if (Stale(ep)) return false;
    if (!TargetsAlive()) return TargetLost();
    if (local >= len) {
        if (!_completed) {
            _completed = true;
            OnCompleted();
            if (Stale(ep)) return false;
            Call(onComplete);
            if (Stale(ep)) return false;
        }
        // A nested tween stays alive after completing, since its sequence may loop or play back
        // over it.
        if (IsRoot()) {
            Finish(false);
            return false;
        }
    } else {
        // Moving back from the end lets onComplete run again on the next pass.
        _completed = false;
    }
    return true;
}

// --- passes -------------------------------------------------------------------------------

bool TweenCore::RunPasses(double prev, double cur, bool first, uint64_t ep) {
    const double d = Duration();
    const bool yoyo = loopType == LoopType::Yoyo;
    // Mirrors odd yoyo loops: 0.1 into loop 1 of a 0.5 s tween is shown at 0.4.
    auto turn = [&](int64_t loop, double x) { return (yoyo && (loop & 1)) ? d - x : x; };
    // With no length there is nothing to divide by, so a single pass shows the last loop.
    if (d <= 0.0) {
        const int64_t last = loops > 0 ? loops - 1 : 0;
        return Render(last, 0.0, 0.0, true, first) && !Stale(ep);
    }
    const double len = LoopsLength();
    auto map = [&](double x, int64_t& loop, double& within) {
        // The final end belongs to the last loop and not to the start of one beyond it: with two
        // loops of 0.5 s, 0.75 maps to loop 1 at 0.25 and 1.0 to loop 1 at 0.5.
        if (loops > 0 && x >= len - kEpsilon) {
            loop = loops - 1;
            within = d;
            return;
        }
        loop = static_cast<int64_t>(std::floor(x / d));
        within = std::clamp(x - static_cast<double>(loop) * d, 0.0, d);
    };
    int64_t l0 = 0, l1 = 0;
    double w0 = 0.0, w1 = 0.0;
    if (!first) map(prev, l0, w0);
    map(cur, l1, w1);
    if (cur >= prev) {
        bool freshStart = first;
        if (l1 - l0 > kMaxPasses) {
            l0 = l1 - kMaxPasses;
            w0 = 0.0;
            freshStart = true;
        }
        // A move from 0.4 to 0.6 over 0.5 s loops renders loop 0 from 0.4 to 0.5, then loop 1 from
        // 0 to 0.1 as a fresh pass.
        for (int64_t l = l0; l <= l1; ++l) {
            const double a = l == l0 ? w0 : 0.0;
            const double b = l == l1 ? w1 : d;
            if (!Render(l, turn(l, a), turn(l, b), l != l0 || freshStart, first && l == l0)) return false;
            if (Stale(ep)) return false;
        }
    } else {
        if (l0 - l1 > kMaxPasses) {
            l0 = l1 + kMaxPasses;
            w0 = d;
        }
        // The same split in reverse, each earlier loop being entered at its end. A first
        // evaluation starts from 0 and so never gets here.
        for (int64_t l = l0; l >= l1; --l) {
            const double a = l == l0 ? w0 : d;
            const double b = l == l1 ? w1 : 0.0;
            if (!Render(l, turn(l, a), turn(l, b), l != l0, false)) return false;
            if (Stale(ep)) return false;
        }
    }
    return true;
}

bool TweenCore::Render(int64_t loop, double /*from*/, double to, bool /*fresh*/, bool /*first*/) {
    const double d = Duration();
    float x;
    // A tween without length jumps to its final state, which is the start value when a yoyo ends
    // on an odd loop index.
    if (d > 0.0)
        x = static_cast<float>(std::clamp(to / d, 0.0, 1.0));
    else
        x = (loopType == LoopType::Yoyo && (loop & 1)) ? 0.f : 1.f;
    ApplyFraction(EaseFraction(x), loop);
    return true;
}

// --- ending -------------------------------------------------------------------------------

void TweenCore::Complete() {
    // A completion asked again from the update callback it runs is already under way.
    if (!_alive || _completing) return;
    _completing = true;
    if (loops < 0) {
        // An endless tween ends the loop it is in.
        const double d = Duration();
        const double local = std::max(0.0, _position - delay);
        // At 1.2 s into loops of 0.5 s this gives 3, so the tween ends at 1.5.
        loops = d > 0.0 ? static_cast<int>(std::floor(local / d)) + 1 : 1;
    }
    // Raised before the move, so that a walk whose callback called this stops while the new one
    // carries on.
    ++_root->_epoch;
    // Past any end: a speed-based tween learns its duration only as it begins.
    GotoPosition(kInfinite);
    _completing = false;
}

void TweenCore::Kill(bool complete) {
    if (!_alive) return;
    if (!TargetsAlive()) {
        KillSilently();  // its callbacks may touch the object that is gone
        return;
    }
    if (complete) {
        Complete();
        // Completing usually finishes a root already, and a second Finish would run onKill twice.
        // It is still alive when, for example, this call came from inside a completion under way.
        if (!_alive) return;
    }
    Finish(false);
}

void TweenCore::KillSilently() {
    if (_alive) Finish(true);
}

void TweenCore::MarkDead(bool silent) {
    _alive = false;
    if (_manager) _manager->Unregister(_serial);
    ForEachChild([silent](TweenCore& child) { child.MarkDead(silent); });
}

void TweenCore::Finish(bool silent) {
    // Every walk still on the stack sees the change and unwinds.
    ++_root->_epoch;
    MarkDead(silent);
    if (silent) return;
    // Forgotten first: a kill-callback that asks for this tween no longer finds it.
    std::function<void(TweenCore&)> fire = [&](TweenCore& t) {
        // The parent's kill callback runs before those of its children, and by now the whole tree
        // is dead.
        t.Call(t.onKill);
        t.ForEachChild(fire);
    };
    fire(*this);
}
