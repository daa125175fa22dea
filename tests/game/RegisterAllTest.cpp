// The one seam that connects the game: links belong to the engine they were registered on, and
// registering twice builds each scene's managers once.
#include "game/RegisterAll.h"

#include <gtest/gtest.h>

#include "game/core/GameLinks.h"
#include "game/core/GameRegistry.h"
#include "game/match/MatchScreens.h"
#include "game/ui/GUIManager.h"
#include "support/GameFixture.h"

namespace {
using RegisterAllTest = GameFixture;

TEST_F(RegisterAllTest, LinksDieWithTheirEngine) {
    RegisterAll(*engine);
    EXPECT_TRUE(GameLinks::Get().initGui.connected());
    EXPECT_TRUE(GameLinks::Get().initGameController.connected());

    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(GameLinks::Get().initGui.connected()) << "a new engine starts with the core alone";
    EXPECT_FALSE(GameLinks::Get().initGameController.connected());
    EXPECT_EQ(GameRegistry::Current(), nullptr);
}

// The match's screen hooks too: what one engine's game (or a test) connected is gone for the next.
TEST_F(RegisterAllTest, MatchScreenHooksDieWithTheirEngine) {
    RegisterAll(*engine);
    EXPECT_TRUE(MatchScreens::Get().showVictoryScreen);
    MatchScreens::Get().showRatePopup = [] {};

    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(MatchScreens::Get().showVictoryScreen);
    EXPECT_FALSE(MatchScreens::Get().showRatePopup);
}

TEST_F(RegisterAllTest, RegisteringTwiceBuildsTheStartupManagersOnce) {
    RegisterAll(*engine);
    Boot();  // registers again
    Step();
    EXPECT_EQ(CountObjectsOfType<GUIManager>(true), 1);
}
}  // namespace
