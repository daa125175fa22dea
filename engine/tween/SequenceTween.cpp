/*
 * Keeps a list of nested tweens, intervals and callbacks and plays them against one play head.
 * Adding an item just records it; Layout later turns placements into start times and lengths and
 * sorts the items by start. Render gets each loop pass from the base class, applies the sequence's
 * own ease to both ends of the move, then fires the callbacks crossed and sends nested tweens to
 * their local positions. A false from a visit means a callback changed the tree, and it is passed
 * straight up.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"

SequenceTween::SequenceTween() : TweenCore(0.f) { ease = Ease::Linear; }

bool SequenceTween::CanAdd(const char* what) const {
    if (!begun()) return true;
    Log::Warning(std::string("Sequence ") + what +
                 ": the sequence has already started; build it before its first frame");
    return false;
}

void SequenceTween::AddTween(Placement placement, double at, std::unique_ptr<TweenCore> tween) {
    // An endless tween has an infinite TotalLength, which would push everything appended after it
    // to infinity.
    if (tween->loops < 0) {
        Log::Warning("Sequence: an endless tween cannot be nested; it plays one loop");
        tween->loops = 1;
    }
    tween->AdoptInto(this);
    Item item;
    item.placement = placement;
    item.at = std::max(0.0, at);
    item.tween = std::move(tween);
    _items.push_back(std::move(item));
    _laidOut = false;
}

void SequenceTween::AddInterval(double seconds) {
    Item item;
    item.interval = std::max(0.0, seconds);
    _items.push_back(std::move(item));
    _laidOut = false;
}

void SequenceTween::AddCallback(Placement placement, double at, std::function<void()> callback) {
    Item item;
    item.placement = placement;
    item.at = std::max(0.0, at);
    item.callback = std::move(callback);
    _items.push_back(std::move(item));
    _laidOut = false;
}

double SequenceTween::Duration() const {
    Layout();
    return _duration;
}

void SequenceTween::ForEachChild(const std::function<void(TweenCore&)>& fn) {
    for (auto& item : _items)
        if (item.tween) fn(*item.tween);
}

void SequenceTween::Startup() {
    // Begin tests speedBased right after this call and would overwrite the laid-out duration.
    speedBased = false;  // a timeline has no speed
    Layout();
}

// Goes in the order added, since Append and Join depend on the items before them. A 0.3 s tween, a
// callback and a 0.2 s interval appended in turn start at 0, 0.3 and 0.3, and the end is 0.5; a
// Join after them starts at 0.3, with the interval.
void SequenceTween::Layout() const {
    if (_laidOut) return;
    double end = 0.0, lastStart = 0.0;
    for (auto& item : _items) {
        switch (item.placement) {
            case Placement::Append:
                item.start = end;
                break;
            case Placement::Join:
                item.start = lastStart;
                break;
            case Placement::Insert:
                item.start = item.at;
                break;
        }
        if (item.tween) {
            // Locked before it is measured: a speed-based tween gets its length here, and later
            // items build on it.
            item.tween->LockDuration();
            item.length = item.tween->TotalLength();
        } else {
            item.length = item.interval;
        }
        lastStart = item.start;
        end = std::max(end, item.start + item.length);
    }
    const_cast<SequenceTween*>(this)->_duration = end;
    _order.resize(_items.size());
    std::iota(_order.begin(), _order.end(), size_t{0});
    std::stable_sort(_order.begin(), _order.end(),
                     [this](size_t a, size_t b) { return _items[a].start < _items[b].start; });
    _laidOut = true;
}

bool SequenceTween::Rewind(bool toEnd, uint64_t ep) {
    // A restarting loop puts every tween back where the loop starts, latest first.
    auto visit = [&](Item& item) {
        // A tween not yet reached is left alone, so that it still reads its start values when the
        // play head gets there.
        if (!item.tween || !item.tween->begun()) return true;
        return item.tween->GotoPosition(toEnd ? item.length : 0.0) && !Stale(ep);
    };
    if (toEnd) {
        for (size_t idx : _order)
            if (!visit(_items[idx])) return false;
    } else {
        for (auto it = _order.rbegin(); it != _order.rend(); ++it)
            if (!visit(_items[*it])) return false;
    }
    return true;
}

bool SequenceTween::Render(int64_t /*loop*/, double from, double to, bool fresh, bool first) {
    const double d = Duration();
    auto eased = [&](double x) {
        // The clamp keeps an overshooting ease inside the timeline, and a zero length avoids the
        // division.
        return d > 0.0 ? std::clamp(d * static_cast<double>(EaseFraction(static_cast<float>(x / d))), 0.0, d)
                       : 0.0;
    };
    const double a = eased(from), b = eased(to);
    const bool restartLike = loopType != LoopType::Yoyo;
    // A loop that starts over runs the callbacks at its start again; a yoyo turn does not.
    const bool inclusive = first || (fresh && restartLike);
    const uint64_t ep = epoch();
    auto visit = [&](Item& item, bool forward) {
        if (!item.tween) {
            if (!item.callback) return true;
            const double t = item.start;
            // The start of a move is excluded and its end included, so a callback at 0.3 runs on
            // the move 0.2 to 0.3 and not again on 0.3 to 0.4.
            const bool crossed = forward ? ((t > a || (inclusive && t >= a)) && t <= b)
                                         : ((t < a || (inclusive && t <= a)) && t >= b);
            if (!crossed) return true;
            Call(item.callback);
            return !Stale(ep);
        }
        const double lo = std::min(a, b), hi = std::max(a, b);
        // An item that ended within this move still counts, so it reaches its exact end: one at
        // 0.5 lasting 0.3 s, on a move from 0.6 to 1.0, goes to 0.3.
        if (item.start + item.length < lo || item.start > hi) return true;
        return item.tween->GotoPosition(std::clamp(b - item.start, 0.0, item.length)) && !Stale(ep);
    };
    // The eased positions decide the direction, so a curve that dips runs the items backwards for
    // that stretch.
    if (b >= a) {
        if (fresh && !first && restartLike && !Rewind(false, ep)) return false;
        for (size_t idx : _order)
            if (!visit(_items[idx], true)) return false;
    } else {
        if (fresh && restartLike && !Rewind(true, ep)) return false;
        for (auto it = _order.rbegin(); it != _order.rend(); ++it)
            if (!visit(_items[*it], false)) return false;
    }
    return true;
}
