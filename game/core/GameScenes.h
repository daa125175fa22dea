#pragma once
// The game's scenes, built by code: the start-up scene with the global managers, and one
// gameplay scene per mode holding its match controller, camera and map container.
#include "game/core/Enums.h"

class GameScenes {
public:
    static constexpr SceneIndex kStartupScene = SceneIndex::Splash;
    // Registers every scene's builder with the scene manager (idempotent).
    static void RegisterAll();

private:
    static void BuildSplash();
    static void BuildGameplay();
    static void BuildGameplayCollect();
};
