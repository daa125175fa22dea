// The start of the game as a player sees it, with every subsystem connected as the app
// connects it (the fixture's Boot): loading overlay up, the level's scene and map loaded, overlay down, the
// map shown from its overview camera, and the music started.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"
#include "support/GameFixture.h"

namespace {
class StartupScenarioTest : public GameFixture {
protected:
    bool OverlayShown() {
        auto gui = Singleton<GUIManager>::Instance();
        return gui && gui->loadingUi && gui->loadingUi->root && gui->loadingUi->root->activeInHierarchy();
    }
};

TEST_F(StartupScenarioTest, FromLaunchToTheFirstLevelsMap) {
    Boot();
    Step();
    EXPECT_TRUE(OverlayShown()) << "the loading overlay covers the first load";
    ASSERT_TRUE(RunUntil([] { return FindFirstObjectOfType<VirtualCamera>() != nullptr; }, 60 * 10));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), static_cast<int>(SceneIndex::Gameplay));
    auto gm = Singleton<GameManager>::Instance();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->currentMapConfig->mapRef, "maps/tutorial");
    EXPECT_EQ(gm->currentGameMode, GameMode::Normal);
    EXPECT_TRUE(Singleton<GUIManager>::Instance()) << "the managers survive the scene load";
    ASSERT_TRUE(AudioAssistant::Instance());
    EXPECT_EQ(AudioAssistant::Instance()->currentTrack, "Background");
}
}  // namespace
