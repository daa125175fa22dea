#pragma once
// Runs the timed routines of the engine: resumes each suspended routine, in start order, in
// the routine phase of the frame once its wait is over. Cost: one condition test per live
// routine per frame (~20 ns) plus the resumptions.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/routine/Routine.h"

class RoutineScheduler final : public EngineSystem {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler() override;

    static RoutineScheduler& Get();  // the current engine's

    // Runs `routine` at once up to its first wait. `owner` may be null (engine-owned).
    RoutineHandle Start(Component* owner, Routine routine);
    void StopAllOwnedBy(const Component* owner);

    bool IsRunning(uint64_t id) const;
    bool IsPaused(uint64_t id) const;
    void Pause(uint64_t id);
    void Resume(uint64_t id);
    void Kill(uint64_t id);
    size_t liveCount() const { return _byId.size(); }

    // Used by the awaiters: the routine being resumed right now (0 outside one).
    uint64_t currentId() const { return _current; }
    // Starts a nested routine for `parentId`; returns its id, 0 when it finished at once.
    uint64_t StartNested(uint64_t parentId, Routine routine);

    void AfterUpdate() override;
    void OnComponentStopping(Component* component) override { StopAllOwnedBy(component); }

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::shared_ptr<bool> ownerLife;  // null for engine-owned routines
        uint64_t waiter = 0;              // a parent waiting for this one to end
        double pausedRemaining = -1.0;
        bool paused = false;
        bool killed = false;
        bool running = false;
    };
    Entry* Find(uint64_t id) const;
    uint64_t Adopt(const Component* owner, std::shared_ptr<bool> ownerLife, Routine routine);
    void ResumeEntry(Entry& e);
    void Finish(Entry& e);
    bool IsDue(const Entry& e) const;

    std::vector<std::unique_ptr<Entry>> _entries;  // start order; finished ones become null
    std::unordered_map<uint64_t, Entry*> _byId;
    uint64_t _nextId = 1;
    uint64_t _current = 0;
    bool _holes = false;
};
