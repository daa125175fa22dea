#pragma once
// A headless engine with the game's designer data and a throw-away save folder: a copy of the
// shipped data (assets/), read as the app reads it. Each test starts with no saved record.
// Boot connects the whole game as the app does (RegisterAll); tests observe the game manager's
// call-outs through Links().trace and never connect a link themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterAll.h"
#include "game/core/GameRegistry.h"
#include "game/core/GameScenes.h"
#include "game/match/MatchScreens.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root = temp.path();
        dataFolder = root / "data";
        saveFolder = root / "save";
        fs::create_directories(dataFolder / "maps");
        fs::create_directories(saveFolder);
        fs::copy(fs::path(HS_SOURCE_DIR) / "assets", dataFolder,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        ASSERT_TRUE(PrefsStore::Open(saveFolder));
        EngineFixture::SetUp();
        App::AddWorldSystems(*engine, dataFolder, false);
        input = engine->GetSystem<InputSystem>();
        engine->GetSystem<UiSystem>()->SetScreenSize({1080.f, 1920.f});
    }
    void TearDown() override {
        MatchScreens::Reset();
        EngineFixture::TearDown();
        PrefsStore::Close();
    }
    // Plays the house as one small room (tests/fixtures/maps/one-room.json): a quick match whose
    // props and hiding places a test can know.
    void UseOneRoomHouse() {
        std::filesystem::copy_file(std::filesystem::path(HS_SOURCE_DIR) / "tests/fixtures/maps/one-room.json",
                                   dataFolder / "maps/house.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Loads the designer data, connects the game and loads the start-up scene, as the app does.
    void Boot() {
        AssetErrors errors;
        ASSERT_TRUE(App::LoadDesignerData(AssetSystem::Database(), errors)) << errors.Report();
        RegisterAll(*engine);
        GameScenes::LoadStartupScene();
    }
    // The links of this test's engine (the registry is made on first use).
    GameLinks& Links() { return GameRegistry::Of(*engine).links; }

    // A player's hands: press a control by its path ("MainScreen/Play") through the same
    // hit-test a finger goes through, and hold a joystick axis.
    bool Press(std::string_view path) { return UiQuery::Press(path); }
    void SetAxis(std::string_view name, float value) { input->SetAxis(name, value); }
    void ReleaseAxis(std::string_view name) { input->ReleaseAxis(name); }

    TempFolder temp{"hideseek-game"};
    std::filesystem::path root, dataFolder, saveFolder;
    InputSystem* input = nullptr;
};
