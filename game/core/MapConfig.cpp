#include "game/core/MapConfig.h"

#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

struct MapConfig::LoadState {
    AssetHandle map;
    std::string loadedAddress;  // what the database counts the reference under
    int engineGeneration = 0;   // the engine whose database holds it
    bool loading = false;
    bool cancelled = false;  // released while on its way
    std::vector<Completion> waiting;
    std::vector<Failure> failures;
};

namespace {

AssetDatabase* DatabaseOf(int engineGeneration) {
    if (!Engine::Exists() || Engine::generation() != engineGeneration) return nullptr;
    auto* system = Engine::Get().GetSystem<AssetSystem>();
    return system ? &system->database() : nullptr;
}

}  // namespace

MapConfig::MapConfig() : _state(std::make_shared<LoadState>()) {}
MapConfig::~MapConfig() = default;

bool MapConfig::IsLoaded() const { return static_cast<bool>(_state->map); }
bool MapConfig::IsLoading() const { return _state->loading && !_state->cancelled; }
const AssetHandle& MapConfig::GetMap() const { return _state->map; }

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

    AssetDatabase* database = Engine::Exists() ? DatabaseOf(Engine::generation()) : nullptr;
    if (!database) {
        const std::string error = "map \"" + mapName + "\" (" + mapRef +
                                  ") cannot load: the engine has no AssetSystem; add one at start-up";
        Log::Error("MapConfig: " + error);
        auto failures = std::move(state.failures);
        state.waiting.clear();
        state.failures.clear();
        for (auto& failure : failures) failure(error);
        return;
    }

    state.loading = true;
    state.cancelled = false;
    state.engineGeneration = Engine::generation();
    state.loadedAddress = mapRef;
    std::weak_ptr<LoadState> weak = _state;
    database->LoadAsync(mapRef, [weak, database, address = mapRef, name = mapName](const AssetStatus& status,
                                                                                   const AssetHandle& asset) {
        auto shared = weak.lock();
        if (!shared || shared->cancelled) {
            // Nobody wants it any more: give back the reference the load took.
            if (status.Succeeded()) database->Release(address);
            if (shared) shared->loading = shared->cancelled = false;
            return;
        }
        shared->loading = false;
        auto waiting = std::move(shared->waiting);
        auto failures = std::move(shared->failures);
        shared->waiting.clear();
        shared->failures.clear();
        if (!status.Succeeded()) {
            Log::Warning("MapConfig: map \"" + name + "\" was not loaded: " + status.Error());
            for (auto& failure : failures) failure(status.Error());
            return;
        }
        shared->map = asset;
        // Completions may release or load again: they run on the moved-out list.
        for (auto& completion : waiting) completion();
    });
}

void MapConfig::ReleaseMap() {
    LoadState& state = *_state;
    if (state.map) {
        state.map = AssetHandle();
        if (AssetDatabase* database = DatabaseOf(state.engineGeneration))
            database->Release(state.loadedAddress);
    } else if (state.loading) {
        state.cancelled = true;
        state.waiting.clear();
        state.failures.clear();
    }
}
