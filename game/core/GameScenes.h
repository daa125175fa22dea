#pragma once
// The game's scenes, built by code: the start-up scene with the global managers, and one
// gameplay scene per mode holding its match controller, camera and map container.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "game/core/Enums.h"
#include "game/core/ZEGameSetting.h"

class GameScenes {
public:
    static constexpr SceneIndex kStartupScene = SceneIndex::Splash;

    // Reads the designer data every scene needs (configuration, build settings) into the
    // configuration manager. False, with every problem in `errors`, when it cannot be used:
    // the game does not start on bad data.
    static bool LoadDesignerData(const AssetDatabase& database, AssetErrors& errors);
    // Registers every scene's builder with the scene manager (idempotent).
    static void RegisterAll();

private:
    static void BuildSplash();
    static void BuildGameCamera();
    static void BuildGameplay();
    static void BuildGameplayCollect();
    static ZEGameSetting& BuildSettings();
};
