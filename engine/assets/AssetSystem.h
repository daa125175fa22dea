#pragma once
// Puts the asset database into the frame: asynchronous loads complete on the main thread in
// the engine's early phase, one frame after they were asked for.
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/EngineSystem.h"

class AssetSystem final : public EngineSystem {
public:
    explicit AssetSystem(std::filesystem::path dataFolder) : _database(std::move(dataFolder)) {}
    void EarlyUpdate() override { _database.Update(); }
    AssetDatabase& database() { return _database; }

    // The current engine's database; asserts that the app added an AssetSystem.
    static AssetDatabase& Database();

private:
    AssetDatabase _database;
};
