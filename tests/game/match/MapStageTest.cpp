/*
 * Boots the game, runs it until a virtual camera exists, and then checks that the current level's
 * map stands in the scene and that the camera is active.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/match/MapBuilder.h"
#include "game/match/MapStage.h"
#include "game/match/MapTemplate.h"
#include "support/GameFixture.h"

namespace {
using MapStageTest = GameFixture;

TEST_F(MapStageTest, TheLevelsMapIsPlacedAndShownFromItsOverviewCamera) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return FindFirstObjectOfType<VirtualCamera>() != nullptr; }, 900));
    // Adds up the children of each object with that name, so a map placed twice would double the
    // count and fail.
    int hideRegions = 0;
    for (const auto& go : engine->objects())
        if (go && go->name() == MapBuilder::kHideRegions) hideRegions += go->transform()->childCount();
    const MapTemplate* level1 = Singleton<GameManager>::Instance()->currentMapConfig->GetMap();
    ASSERT_TRUE(level1);
    EXPECT_EQ(hideRegions, static_cast<int>(level1->data().hideRegions.size()))
        << "the level's map is in the scene";
    EXPECT_TRUE(FindFirstObjectOfType<VirtualCamera>()->isActiveAndEnabled());
}
}  // namespace
