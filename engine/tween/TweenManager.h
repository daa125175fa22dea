#pragma once
// Runs every tween and delayed call of the engine, in the animation phase of the frame (after
// routines, before LateUpdate). Two lists: tweens on game time (scaled, stopped at time scale 0)
// and on real time. A tween made during a frame first moves in the next one, so a 0.5 s tween
// made now completes exactly 0.5 s of its clock later.
//
// Callbacks may create, kill or complete tweens during the walk: new ones wait for the next
// frame, killed ones stay in their slot (dead) until the walk ends. Cost: ~32 ns per live
// transform tween per frame, setter included: 1,000 take ~0.2 % of a 60 Hz frame
// (bench/TweenBench.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"

class Object;
class TweenCore;

class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager& Get();      // the current engine's; asserts one exists
    static TweenManager* Current();  // null without an engine

    // Takes a new root tween; it first moves next frame.
    Tween Add(std::unique_ptr<TweenCore> tween);
    TweenCore* Find(uint64_t serial) const;  // live tweens, root and nested
    void Unregister(uint64_t serial);
    // Hands a root tween that has not moved yet to a sequence; null (and a warning) otherwise.
    std::unique_ptr<TweenCore> TakeForNesting(uint64_t serial, const TweenCore* into);

    // Root tweens for which pred holds on the tween or one of its nested tweens.
    std::vector<uint64_t> RootsWhere(const std::function<bool(const TweenCore&)>& pred) const;
    int Kill(const std::function<bool(const TweenCore&)>& pred, bool complete);
    int Complete(const std::function<bool(const TweenCore&)>& pred);
    int SetPlaying(const std::function<bool(const TweenCore&)>& pred,
                   int mode);  // 0 pause, 1 resume, 2 toggle
    int KillAll(bool complete);

    size_t liveCount() const;  // root tweens not yet ended, waiting ones included

    void AdvanceAnimations() override;

private:
    void Compact();

    std::vector<std::unique_ptr<TweenCore>> _lists[2];  // [0] game time, [1] real time
    std::vector<std::unique_ptr<TweenCore>> _incoming;  // made since the last walk
    std::unordered_map<uint64_t, TweenCore*> _bySerial;
};
