#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "game/match/MapBuilder.h"
#include "game/match/MapStage.h"
#include "support/GameFixture.h"

namespace {
using MapStageTest = GameFixture;

TEST_F(MapStageTest, TheLevelsMapIsPlacedAndShownFromItsOverviewCamera) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return FindFirstObjectOfType<VirtualCamera>() != nullptr; }, 900));
    int hideRegions = 0;
    for (const auto& go : engine->objects())
        if (go && go->name() == MapBuilder::kHideRegions) hideRegions += go->transform()->childCount();
    EXPECT_GE(hideRegions, 6) << "the tutorial map's hiding places are in the scene";
    EXPECT_TRUE(FindFirstObjectOfType<VirtualCamera>()->isActiveAndEnabled());
}
}  // namespace
