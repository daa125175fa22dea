#pragma once
// The game's scenes, built by code: the start-up scene with the global managers, and one
// gameplay scene per mode holding its camera and what the match folders add (its match
// controller, the map container). The other folders put their objects into a scene through
// the registry (GameRegistry::AddToScene), so the core knows none of them.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "game/core/Enums.h"

class GameRegistry;

class GameScenes {
public:
    static constexpr SceneIndex kStartupScene = SceneIndex::Splash;

    // Reads the designer data every scene needs (every file with a reader in ConfigReaders) into
    // the configuration manager, and puts the UI's look and the services' settings in use. False, with every
    // problem in `errors`, when it cannot be used: the game does not start on bad data.
    static bool LoadDesignerData(const AssetDatabase& database, AssetErrors& errors);
    // Registers every scene's builder with the scene manager (RegisterCore).
    static void Register(GameRegistry& registry);
    // The gameplay scene of a mode.
    static SceneIndex SceneOfMode(GameMode mode);
    static void LoadStartupScene();

private:
    static void BuildSplash(const GameRegistry& registry);
    static void BuildGameplay(const GameRegistry& registry, SceneIndex scene);
    static void BuildGameCamera();
};
