/*
 * Owns the root tweens and moves them once per AdvanceAnimations call. Add registers a tween by
 * serial and parks it in _incoming; a later frame's walk sorts it into the game-time or real-time
 * list and advances it, and Compact then drops dead and empty slots. Callers get a handle built
 * from the serial, which Find turns back into a pointer. The bulk operations collect serials first
 * and look each one up again before touching it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace {
TweenManager* g_current = nullptr;
// Process-wide, so a handle kept from an earlier engine never names a tween of this one.
uint64_t g_nextSerial = 1;
}  // namespace

TweenManager::TweenManager() { g_current = this; }

TweenManager::~TweenManager() {
    // Nothing is called back: the engine is going.
    _bySerial.clear();
    for (auto& list : _lists) list.clear();
    _incoming.clear();
    // A manager created later may already have replaced this one; its registration must survive.
    if (g_current == this) g_current = nullptr;
}

TweenManager& TweenManager::Get() {
    assert(g_current && "no TweenManager: create an Engine first (tests: use the engine fixture)");
    return *g_current;
}

TweenManager* TweenManager::Current() { return g_current; }

Tween TweenManager::Add(std::unique_ptr<TweenCore> tween) {
    TweenCore* raw = tween.get();
    raw->_serial = g_nextSerial++;
    raw->_manager = this;
    // AdvanceAnimations compares this stamp with the current frame, which is what holds a new
    // tween back until the next one.
    raw->_createdFrame = Time::frameCount();
    _bySerial[raw->_serial] = raw;
    _incoming.push_back(std::move(tween));
    return Tween(raw->_serial);
}

TweenCore* TweenManager::Find(uint64_t serial) const {
    auto it = _bySerial.find(serial);
    return it == _bySerial.end() ? nullptr : it->second;
}

void TweenManager::Unregister(uint64_t serial) { _bySerial.erase(serial); }

// Moves ownership of a root tween out of its slot. Its _bySerial entry stays valid, because the
// heap object itself does not move, so the nested tween can still be found by serial.
std::unique_ptr<TweenCore> TweenManager::TakeForNesting(uint64_t serial, const TweenCore* into) {
    TweenCore* t = Find(serial);
    if (!t) {
        Log::Warning("Sequence: the tween to add has ended or never existed; nothing added");
        return nullptr;
    }
    if (t == into || !t->IsRoot() || t->begun()) {
        Log::Warning(t == into ? "Sequence: a sequence cannot hold itself"
                     : !t->IsRoot()
                         ? "Sequence: that tween is already in a sequence"
                         : "Sequence: that tween has already started; add tweens as you create them");
        return nullptr;
    }
    if (into->Matches([t](const TweenCore& c) { return &c == t; })) return nullptr;
    auto takeFrom = [&](std::vector<std::unique_ptr<TweenCore>>& list) -> std::unique_ptr<TweenCore> {
        // Searched from the back, where the most recently added tweens are.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->get() == t) return std::move(*it);  // the slot stays, empty, until the walk ends
        return nullptr;
    };
    if (auto owned = takeFrom(_incoming)) return owned;
    for (auto& list : _lists)
        if (auto owned = takeFrom(list)) return owned;
    return nullptr;
}

// Serials are returned instead of pointers, so a caller can run callbacks between lookups. Slots
// emptied by TakeForNesting or by placement are skipped.
std::vector<uint64_t> TweenManager::RootsWhere(const std::function<bool(const TweenCore&)>& pred) const {
    std::vector<uint64_t> out;
    auto scan = [&](const std::vector<std::unique_ptr<TweenCore>>& list) {
        for (const auto& t : list)
            if (t && t->alive() && t->Matches(pred)) out.push_back(t->serial());
    };
    scan(_lists[0]);
    scan(_lists[1]);
    scan(_incoming);
    return out;
}

int TweenManager::Kill(const std::function<bool(const TweenCore&)>& pred, bool complete) {
    int n = 0;
    // Looked up again one by one: a kill callback may end or create others.
    for (uint64_t serial : RootsWhere(pred))
        if (TweenCore* t = Find(serial)) {
            t->Kill(complete);
            ++n;
        }
    // Counts the tweens actually reached: one that an earlier callback removed from _bySerial is
    // not included.
    return n;
}

int TweenManager::Complete(const std::function<bool(const TweenCore&)>& pred) {
    int n = 0;
    for (uint64_t serial : RootsWhere(pred))
        if (TweenCore* t = Find(serial)) {
            t->Complete();
            ++n;
        }
    return n;
}

int TweenManager::SetPlaying(const std::function<bool(const TweenCore&)>& pred, int mode) {
    int n = 0;
    for (uint64_t serial : RootsWhere(pred))
        if (TweenCore* t = Find(serial)) {
            // Toggling reads each root's own state, so a mixed group swaps: playing ones pause and
            // paused ones resume.
            t->SetPlaying(mode == 0 ? false : mode == 1 ? true : !t->playing());
            ++n;
        }
    return n;
}

int TweenManager::KillAll(bool complete) {
    return Kill([](const TweenCore&) { return true; }, complete);
}

size_t TweenManager::liveCount() const {
    size_t n = 0;
    for (const auto* list : {&_lists[0], &_lists[1], &_incoming})
        for (const auto& t : *list)
            if (t && t->alive()) ++n;
    return n;
}

void TweenManager::AdvanceAnimations() {
    const int64_t frame = Time::frameCount();
    // Placement leaves a null slot in _incoming until Compact. The current value of
    // ignoreTimeScale picks the list, so a switch made right after creation is already honoured.
    for (auto& t : _incoming)
        if (t && t->alive() && t->createdFrame() < frame)
            _lists[t->ignoreTimeScale ? 1 : 0].push_back(std::move(t));
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    for (auto& list : _lists) {
        const size_t count = list.size();  // tweens placed during the walk wait a frame
        // Walked by index up to a fixed count, and nothing is erased before Compact, so callbacks
        // cannot shift the slots still to be visited.
        for (size_t i = 0; i < count; ++i) {
            TweenCore* t = list[i].get();
            if (!t || !t->alive()) continue;
            // The tween's own flag picks the clock, not the list it sits in, so one switched since
            // placement gets the right delta before Compact moves it.
            t->Advance(t->ignoreTimeScale ? real : scaled);
        }
    }
    Compact();
}

void TweenManager::Compact() {
    auto gone = [](const std::unique_ptr<TweenCore>& t) { return !t || !t->alive(); };
    _incoming.erase(std::remove_if(_incoming.begin(), _incoming.end(), gone), _incoming.end());
    // Empty slots must go before the pass below, whose predicate dereferences each pointer.
    for (auto& list : _lists) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    // A tween switched between game and real time after it was placed changes list here.
    for (int from = 0; from < 2; ++from) {
        auto& list = _lists[from];
        auto misplaced = [from](const std::unique_ptr<TweenCore>& t) {
            return (t->ignoreTimeScale ? 1 : 0) != from;
        };
        if (std::none_of(list.begin(), list.end(), misplaced)) continue;
        // The stable split keeps the update order of the tweens that stay and of those that move.
        // Tweens sent from list 0 to list 1 already match there, so the second round leaves them
        // alone.
        auto split =
            std::stable_partition(list.begin(), list.end(), [&](const auto& t) { return !misplaced(t); });
        for (auto it = split; it != list.end(); ++it) _lists[1 - from].push_back(std::move(*it));
        list.erase(split, list.end());
    }
}
