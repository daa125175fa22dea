// Loading a gameplay scene through the game manager's level flow: activation held for the
// first app-open ad, the overlay, the stored completion, and the map that fails to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/match/MapTemplate.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupMessage.h"
#include "support/GameFixture.h"

namespace {

class LoadingManagerTest : public GameFixture {
protected:
    void BootWithUi(bool adsEnabled) {
        Links().trace.onCall = [this](std::string_view link) {
            if (link == "initGameController") ++controllerInits;
        };
        // An app-open ad that takes longer than the hold to load, so only the switch lifts it.
        std::ofstream(dataFolder / "config" / "services.json") << R"({"appOpen": {"loadLatency": 100}})";
        Boot();
        if (adsEnabled) return;
        // The remote configuration turns the ads off once it has answered (a value the server
        // sent in an earlier run); the first load is held until then or for the whole hold.
        ASSERT_TRUE(RunUntil([] { return Remote() && Remote()->isReady; }, 600));
        Remote()->shouldShowAds = false;
        ASSERT_TRUE(RunUntil([&] { return controllerInits > 0; }, 600));
        controllerInits = 0;
    }
    static RemoteConfigManager* Remote() { return FindFirstObjectOfType<RemoteConfigManager>(); }
    LoadingManager* Loading() { return Singleton<LoadingManager>::Instance().get(); }
    GUIManager* Gui() { return Singleton<GUIManager>::Instance().get(); }
    std::shared_ptr<AsyncOperation> HeldOperation() {
        EXPECT_TRUE(RunUntil([&] { return Loading()->currentOperation() != nullptr; }, 60));
        auto op = Loading()->currentOperation();
        EXPECT_TRUE(RunUntil([&] { return op && op->progress() >= 0.9f; }, 60));
        return op;
    }

    int controllerInits = 0;
};

TEST_F(LoadingManagerTest, WithAdsOffTheSceneActivatesAsSoonAsItReachesNinetyPercent) {
    BootWithUi(false);

    Loading()->LoadScene(SceneIndex::Gameplay, {}, false);
    EXPECT_TRUE(Gui()->IsLoadingShown());
    auto op = HeldOperation();
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->allowSceneActivation()) << "allowed in the frame it reached 0.9";
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), static_cast<int>(SceneIndex::Gameplay));

    EXPECT_TRUE(Gui()->IsLoadingShown()) << "the map and the full bar come first";
    ASSERT_TRUE(RunUntil([&] { return controllerInits > 0; }, 120));
    EXPECT_TRUE(Singleton<GameManager>::Instance()->IsMapLoaded());
    EXPECT_FALSE(Gui()->IsLoadingShown()) << "hidden before the completion runs";
    EXPECT_EQ(Loading()->currentOperation(), nullptr);

    // The stored completion stays for later loads of the same scene.
    Loading()->LoadScene(SceneIndex::Gameplay, {}, false);
    ASSERT_TRUE(RunUntil([&] { return controllerInits > 1; }, 120));
    Loading()->LoadScene(SceneIndex::Gameplay, {}, true);
    RunFor(2.f);
    EXPECT_EQ(controllerInits, 2) << "overrideNullAction cleared it";
}

TEST_F(LoadingManagerTest, WithAdsOnTheLoadedSceneWaitsSixSecondsForTheAppOpenAd) {
    BootWithUi(true);
    Step();
    auto op = HeldOperation();
    ASSERT_TRUE(op);
    RunFor(5.f);
    EXPECT_FALSE(op->allowSceneActivation());
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    RunFor(1.2f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(RunUntil([&] { return controllerInits == 1; }, 120));
}

TEST_F(LoadingManagerTest, AMapThatFailsToLoadAsksToRetryAboveTheOverlay) {
    BootWithUi(true);
    // A template gone before level 1 asks for it: the load fails as a broken asset would.
    MapConfig& level1 = *Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs.front();
    level1.SetTemplate(nullptr);
    ASSERT_TRUE(RunUntil([] { return PopupMessage::Instance() != nullptr; }, 120));
    EXPECT_FALSE(Gui()->IsLoadingShown()) << "the overlay would cover the message";
    EXPECT_NE(UiQuery::TextOf("PopupMessage/Message")->find("maps/tutorial"), std::string::npos);
    RunFor(0.5f);
    EXPECT_EQ(UiQuery::TextOf("PopupMessage/Button"), "RETRY");

    level1.SetTemplate(std::make_shared<const MapTemplate>(std::make_shared<const MapData>(),
                                                           std::make_shared<ModelLibrary>(dataFolder)));
    EXPECT_TRUE(UiQuery::Press("PopupMessage/Button"));
    EXPECT_TRUE(Gui()->IsLoadingShown()) << "back for the retry";
    EXPECT_EQ(PopupMessage::Instance(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return controllerInits == 1; }, 600));
    EXPECT_FALSE(Gui()->IsLoadingShown());
}

}  // namespace
