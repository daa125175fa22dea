// The guide line's smoothing and the props a re-roll may give.
#include <gtest/gtest.h>

#include "game/match/GameController.h"
#include "game/match/Map.h"
#include "game/match/MatchRulesFixture.h"
#include "game/match/TutorialLine.h"

namespace {
class LevelObjectsTest : public MatchRulesFixture {};

TEST_F(LevelObjectsTest, TheGuideLineGetsAPointForEveryWholeTenCentimetreStep) {
    // The count is 2 gaps times the whole steps in each, plus the end point: 0.25 holds two steps
    // of 0.1, so 2 * 2 + 1 = 5. A gap of 0.05 holds none but still counts as one, giving 3, so no
    // path point is lost.
    struct Case {
        float spacing;
        size_t points;
    } cases[] = {{0.25f, 5}, {0.15f, 3}, {0.3f, 7}, {0.05f, 3}};  // 3 points, 2 gaps
    for (const Case& c : cases) {
        const std::vector<Vec3> path{Vec3(0.f), Vec3(c.spacing, 0.f, 0.f), Vec3(2.f * c.spacing, 0.f, 0.f)};
        const std::vector<Vec3> smooth = TutorialLine::Smooth(path, TutorialLine::kSpacing);
        ASSERT_EQ(smooth.size(), c.points) << c.spacing;
        EXPECT_EQ(smooth.front(), path.front());
        EXPECT_EQ(smooth.back(), path.back());
        for (const Vec3& p : smooth)
            EXPECT_NEAR(p.y, 0.f, 1e-5f) << "on a straight path the curve stays on it";
    }
    // 0.25 apart: one point midway between each pair.
    const auto smooth = TutorialLine::Smooth({Vec3(0.f), Vec3(0.25f, 0.f, 0.f), Vec3(0.5f, 0.f, 0.f)}, 0.1f);
    EXPECT_NEAR(smooth[1].x, 0.125f, 1e-4f);
}

TEST_F(LevelObjectsTest, AReRollOffersEveryOtherFittingPropOnce) {
    const PropConfig* sofa = NewProp("Sofa");
    const PropConfig* lamp = NewProp("Lamp");
    const PropConfig* bed = NewProp("Bed");
    GameObject* root = GameObject::Create("Map");
    auto* map = root->AddComponent<Map>();
    // Lamp fits both regions, so gathering props region by region meets it twice; the expected
    // lists hold it once, at its first place.
    map->hideRegions = {Region(NewRegionKind("LivingRoom", {sofa, lamp}), Vec3(0.f), Vec3(2.f)),
                        Region(NewRegionKind("Bedroom", {lamp, bed}), Vec3(5.f, 0.f, 0.f), Vec3(2.f))};
    auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
    controller->map = map;
    EXPECT_EQ(controller->ReRollCandidates(lamp), (std::vector<const PropConfig*>{sofa, bed}));
    // With no current prop, nothing is left out.
    EXPECT_EQ(controller->ReRollCandidates(nullptr), (std::vector<const PropConfig*>{sofa, lamp, bed}));
    // A refused re-roll returns an empty string; this controller was never taken into a hiding
    // phase.
    EXPECT_EQ(controller->ReRoll(), "") << "outside the hiding phase";
}
}  // namespace
