// Where a bot hider goes to hide: a place that fits its prop with the bots' success rate.
#include <gtest/gtest.h>

#include "game/bots/BotHider.h"
#include "game/match/MatchRulesFixture.h"

namespace {
class BotHiderRulesTest : public MatchRulesFixture {};

TEST_F(BotHiderRulesTest, GoHideChoosesFittingPlacesWithTheSuccessRate) {
    const PropConfig* sofa = NewProp("Sofa");
    const PropConfig* lamp = NewProp("Lamp");
    const PropConfig* hydrant = NewProp("Fire Hydrant");
    HideRegion* lounge = Region(NewRegionKind("LivingRoom", {sofa, lamp}), Vec3(0.f), Vec3(2.f));
    HideRegion* bedroom = Region(NewRegionKind("Bedroom", {lamp}), Vec3(5.f, 0.f, 0.f), Vec3(2.f));
    const std::vector<HideRegion*> both{lounge, bedroom};
    using Regions = std::vector<HideRegion*>;
    struct Case {
        const PropConfig* prop;
        float r, rate;
        Regions expected;
    } cases[] = {
        {sofa, 0.99f, 1.f, {lounge}},  // rate 1: a fitting place whenever there is one...
        {sofa, 1.f, 1.f, {bedroom}},   // ...unless r is exactly 1
        {sofa, 0.f, 0.f, {bedroom}},   // rate 0: a place that does not fit
        {hydrant, 0.f, 1.f, both},     // fits nowhere: any place, all unfitting
        {lamp, 1.f, 0.f, both},        // fits everywhere: any place, all fitting
    };
    for (const Case& c : cases)
        EXPECT_EQ(BotHider::ChooseRegions(both, c.prop, c.r, c.rate), c.expected)
            << c.prop->name << " r " << c.r << " rate " << c.rate;
}
}  // namespace
