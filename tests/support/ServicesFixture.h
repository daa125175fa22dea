#pragma once
// The game booted as the app boots it (services included) with the outside services'
// stand-ins tuned for tests: instant answers, every ad filled, and a server file of the test's
// own. Tests change the stand-ins' settings (Tune) and the server (WriteServer) as they need.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/platform/Application.h"
#include "game/services/GameServices.h"
#include "sdk/SdkRuntime.h"
#include "support/GameFixture.h"

class ServicesFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        serverFile = root / "server.json";
        WriteServer(R"({"values": {}})");
        std::ofstream(dataFolder / "config" / "services.json") << R"({
          "mediation": {
            "rewarded": {"fillRate": 1, "loadLatency": 0.5, "showLength": 3, "ecpm": 10},
            "interstitial": {"fillRate": 1, "loadLatency": 0.5, "showLength": 2, "ecpm": 5},
            "banner": {"fillRate": 1, "loadLatency": 0.5, "ecpm": 1},
            "initLatency": 0.1, "bannerHeight": 100
          },
          "appOpen": {"fillRate": 0, "loadLatency": 0.1, "showLength": 2, "ecpm": 4},
          "analytics": {"callbackLatency": 0.05, "fetchLatency": 0.1,
                        "remoteConfigFile": ")" + serverFile.string() +
                                                                      R"("}
        })";
    }

    void TearDown() override {
        GameFixture::TearDown();
        Clock::UseSystemClock();
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void WriteServer(const std::string& json) { std::ofstream(serverFile) << json; }

    // Changes the stand-ins' settings from now on.
    void Tune(const std::function<void(SdkSettings&)>& change) {
        SdkSettings settings = SdkRuntime::Get()->settings();
        change(settings);
        SdkRuntime::Get()->Configure(settings);
    }

    // Boots and runs until analytics is up (events flow).
    void BootServices() {
        Boot();
        ASSERT_TRUE(RunUntil([] { return GameServices::IsAnalyticsInited(); }, 600));
    }

    // A second start of the game on the same save folder: a new engine, booted again.
    void Restart() {
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        App::AddWorldSystems(*engine, dataFolder, false);
        input = engine->GetSystem<InputSystem>();
        engine->GetSystem<UiSystem>()->SetScreenSize({1080.f, 1920.f});
        BootServices();
    }

    // Rewrites one top-level member of a designer file of the test's data folder.
    void SetDesignerValue(const std::string& file, const std::string& member, const nlohmann::json& value) {
        const auto path = dataFolder / file;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        json[member] = value;
        std::ofstream(path) << json.dump(2);
    }

    std::filesystem::path serverFile;
};
