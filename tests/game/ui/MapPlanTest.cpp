// The plan of a map drawn from its data (the new-map popup's picture): pieces stay inside the
// picture, keep the map's proportions and orientation, and walls show their doorways as gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ConfigManager.h"
#include "game/core/MapConfig.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MapPlan.h"
#include "game/ui/PopupNewMap.h"
#include "support/MapFixture.h"
#include "support/ServicesFixture.h"

namespace {
// The fixture map: floors cover x in [-5, 5] and z in [-9, 5] (the porch reaches south); the
// front wall (z = -5) has a 1.2 m doorway at x = 0, the back wall (z = 5) a window only.
constexpr Vec2 kSize(400.f, 300.f);

// The thin pieces crossing the plan's line at `y` (UI units): the walls lying along it.
std::vector<Rect> WallsAlong(const std::vector<MapPlan::Piece>& pieces, float y) {
    std::vector<Rect> walls;
    for (const MapPlan::Piece& p : pieces)
        if (p.rect.height < 8.f && p.rect.width > 8.f && p.rect.yMin() <= y && p.rect.yMax() >= y)
            walls.push_back(p.rect);
    std::sort(walls.begin(), walls.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    return walls;
}

TEST(MapPlanTest, FitsTheFloorsAndShowsDoorwaysAsGaps) {
    MapFixture fixture;
    auto map = fixture.Read();
    ASSERT_TRUE(map);
    const auto pieces = MapPlan::Pieces(*map, kSize);
    ASSERT_FALSE(pieces.empty());
    const Rect inner{-kSize.x * 0.5f + MapPlan::kMargin, -kSize.y * 0.5f + MapPlan::kMargin,
                     kSize.x - 2.f * MapPlan::kMargin, kSize.y - 2.f * MapPlan::kMargin};
    for (const MapPlan::Piece& p : pieces) {
        EXPECT_GE(p.rect.xMin(), inner.xMin() - 1e-3f);
        EXPECT_LE(p.rect.xMax(), inner.xMax() + 1e-3f);
        EXPECT_GE(p.rect.yMin(), inner.yMin() - 1e-3f);
        EXPECT_LE(p.rect.yMax(), inner.yMax() + 1e-3f);
        EXPECT_GT(p.rect.width, 0.f);
        EXPECT_GT(p.rect.height, 0.f);
    }
    // 10 m by 14 m into 364 x 264: the height limits, one scale on both axes.
    const float scale = inner.height / 14.f;
    const float centreZ = -2.f;
    const auto front = WallsAlong(pieces, (-5.f - centreZ) * scale);
    ASSERT_EQ(front.size(), 2u) << "the doorway splits the front wall";
    EXPECT_NEAR(front[1].xMin() - front[0].xMax(), 1.2f * scale, 0.5f);
    EXPECT_NEAR((front[0].xMax() + front[1].xMin()) * 0.5f, 0.f, 0.5f) << "the gap where the door is";
    // A window is wall on a plan: the back wall (north, at the top) runs unbroken.
    const auto back = WallsAlong(pieces, (5.f - centreZ) * scale);
    ASSERT_FALSE(back.empty());
    for (size_t i = 1; i < back.size(); ++i) EXPECT_LE(back[i].xMin(), back[i - 1].xMax() + 0.01f);
    EXPECT_NEAR(back.back().xMax() - back.front().xMin(), 10.f * scale, 0.5f + 0.2f * scale);
}

TEST(MapPlanTest, TooSmallAPictureDrawsNothing) {
    MapFixture fixture;
    auto map = fixture.Read();
    ASSERT_TRUE(map);
    EXPECT_TRUE(MapPlan::Pieces(*map, Vec2(2.f * MapPlan::kMargin)).empty());
    EXPECT_TRUE(MapPlan::Pieces(*map, Vec2(0.f)).empty());
}

class MapPlanPopupTest : public ServicesFixture {};

int ActivePlans(Transform* picture) {
    int plans = 0;
    for (Transform* child : picture->children())
        if (child->gameObject()->name() == MapPlan::kName && child->gameObject()->activeSelf()) ++plans;
    return plans;
}

TEST_F(MapPlanPopupTest, EveryShippedMapGetsItsOwnPlan) {
    BootServices();
    ASSERT_TRUE(RunUntil([] { return !Singleton<GUIManager>::Instance()->IsLoadingShown(); }, 1200));
    const auto& maps = Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs;
    ASSERT_GE(maps.size(), 2u);
    for (const auto& config : maps) {
        PopupNewMap::Show(*config);
        Step();
        auto popup = PopupNewMap::Instance();
        ASSERT_TRUE(popup);
        Transform* picture = popup->mapIcon->transform();
        ASSERT_EQ(ActivePlans(picture), 1) << config->mapName << ": one plan, the earlier one replaced";
        Transform* plan = picture->Find(MapPlan::kName);
        ASSERT_TRUE(plan);
        const size_t count = plan->gameObject()->GetComponentsInChildren<Image>(false).size();
        EXPECT_GT(count, 10u) << config->mapName << ": floors, walls and furniture";
    }
}
}  // namespace
