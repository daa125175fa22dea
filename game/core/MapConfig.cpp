/*
 * Hands out a map template that the data load has already read, through a posted task rather than
 * at once. LoadMap queues its callbacks and posts the task to the asset database; the task copies
 * source to map and runs the queue, and ReleaseMap undoes either stage. Both sides meet in
 * LoadState, whose map, loading and cancelled fields tell unloaded, on its way, cancelled and
 * loaded apart.
 */
#include "game/core/MapConfig.h"

#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

struct MapConfig::LoadState {
    std::shared_ptr<const MapTemplate> source;  // as the data load read it
    std::shared_ptr<const MapTemplate> map;     // while loaded
    // Stays true after a cancel until the posted task has run, so at most one task is pending.
    bool loading = false;
    bool cancelled = false;  // released while on its way
    std::vector<Completion> waiting;
    std::vector<Failure> failures;
};

namespace {

AssetDatabase* CurrentDatabase() {
    if (!Engine::Exists()) return nullptr;
    auto* system = Engine::Get().GetSystem<AssetSystem>();
    return system ? &system->database() : nullptr;
}

}  // namespace

MapConfig::MapConfig() : _state(std::make_shared<LoadState>()) {}
MapConfig::~MapConfig() = default;

void MapConfig::SetTemplate(std::shared_ptr<const MapTemplate> map) { _state->source = std::move(map); }
bool MapConfig::HasTemplate() const { return _state->source != nullptr; }
const MapTemplate* MapConfig::Template() const { return _state->source.get(); }
bool MapConfig::IsLoaded() const { return _state->map != nullptr; }
bool MapConfig::IsLoading() const { return _state->loading && !_state->cancelled; }
const MapTemplate* MapConfig::GetMap() const { return _state->map.get(); }

void MapConfig::LoadMap(Completion onComplete, Failure onFailed) {
    LoadState& state = *_state;
    if (state.map) {
        if (onComplete) onComplete();
        return;
    }
    if (onComplete) state.waiting.push_back(std::move(onComplete));
    if (onFailed) state.failures.push_back(std::move(onFailed));
    if (state.loading) {
        state.cancelled = false;  // wanted again before it arrived
        return;
    }

    AssetDatabase* database = CurrentDatabase();
    if (!database) {
        const std::string error = "map \"" + mapName + "\" (" + mapRef +
                                  ") cannot load: the engine has no AssetSystem; add one at start-up";
        Log::Error("MapConfig: " + error);
        // The lists are emptied before the callbacks run, so a failure handler may call LoadMap
        // again without touching the list being walked. Here onFailed runs inside LoadMap itself,
        // and loading is still false, so a later call tries afresh.
        auto failures = std::move(state.failures);
        state.waiting.clear();
        state.failures.clear();
        for (auto& failure : failures) failure(error);
        return;
    }

    state.loading = true;
    state.cancelled = false;
    std::weak_ptr<LoadState> weak = _state;
    database->Post([weak, address = mapRef, name = mapName] {
        // The strong reference keeps the state alive until the task ends, even if a callback
        // destroys the config.
        auto shared = weak.lock();
        if (!shared) return;
        // ReleaseMap has already dropped the callbacks; resetting both flags lets the next LoadMap
        // post a new task.
        if (shared->cancelled) {
            shared->loading = shared->cancelled = false;
            return;
        }
        shared->loading = false;
        auto waiting = std::move(shared->waiting);
        auto failures = std::move(shared->failures);
        shared->waiting.clear();
        shared->failures.clear();
        if (!shared->source) {
            const std::string error =
                address + ": not read with the designer data (a map of the catalogue is read at start-up)";
            Log::Warning("MapConfig: map \"" + name + "\" was not loaded: " + error);
            for (auto& failure : failures) failure(error);
            return;
        }
        shared->map = shared->source;
        // Completions may release or load again: they run on the moved-out list.
        for (auto& completion : waiting) completion();
    });
}

void MapConfig::ReleaseMap() {
    LoadState& state = *_state;
    if (state.map) {
        state.map.reset();
    } else if (state.loading) {
        state.cancelled = true;
        state.waiting.clear();
        state.failures.clear();
    }
}
