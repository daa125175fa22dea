// Who wears which prop at the start of the hiding phase.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/PropConfig.h"
#include "game/match/GameControllerHidingState.h"

namespace {
using Hiding = GameControllerHidingState;

// The three lists hold raw pointers into `owned`. Each config sits behind its own `unique_ptr`, so
// growth of `owned` moves the owners but leaves the configs at their addresses. The tutorial props
// are two of the suitable ones, not extra configs.
class PropHandoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) suitable.push_back(New("Fit" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) bruh.push_back(New("Bruh" + std::to_string(i)));
        tutorial = {suitable[0], suitable[1]};
    }
    const PropConfig* New(const std::string& name) {
        owned.push_back(std::make_unique<PropConfig>());
        owned.back()->name = name;
        return owned.back().get();
    }
    bool IsBruh(const PropConfig* p) const { return std::find(bruh.begin(), bruh.end(), p) != bruh.end(); }
    // `rules` is a non-const reference because the handout writes `lastLevelBeingCantHideProp`
    // back into it, which the first test reads afterwards.
    Hiding::Handout HandOut(Hiding::HandoutRules& rules, const PropConfig* selected = nullptr) {
        return Hiding::HandOut(suitable, bruh, tutorial, selected, 5, rules);
    }

    std::vector<std::unique_ptr<PropConfig>> owned;
    std::vector<const PropConfig*> suitable, bruh, tutorial;
};

TEST_F(PropHandoutTest, UnsuitablePropsByRateAndByTheLevelBefore) {
    struct Case {
        float rate;
        int level, lastBruhLevel;
        bool playerBruh;
        int bruhBots;
    } cases[] = {
        {0.f, 5, 0, false, 0},  // rate 0: nobody
        {1.f, 5, 0, true, 0},   // rate 1: the player, and then no bot in the same match
        {1.f, 5, 4, false, 1},  // never on two levels in a row: one bot instead
        {1.f, 5, 3, true, 0},
    };
    for (const Case& c : cases) {
        // Rates 0 and 1 leave nothing to chance about whether an unsuitable prop is handed out, so
        // the result must be the same for every seed.
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            Random::InitState(seed);
            // Built anew for each seed: a handout that gave the player an unsuitable prop sets the
            // last level to 5, which would change the next one.
            Hiding::HandoutRules rules{false, false, c.level, c.lastBruhLevel, c.rate};
            const Hiding::Handout h = HandOut(rules);
            EXPECT_EQ(h.playerUnsuitable, c.playerBruh) << c.rate << " " << c.lastBruhLevel;
            EXPECT_EQ(IsBruh(h.playerProp), c.playerBruh);
            EXPECT_EQ(std::count_if(h.botProps.begin(), h.botProps.end(), [&](auto* p) { return IsBruh(p); }),
                      c.bruhBots);
            // The level is recorded when the player wears the unsuitable prop, not when a bot
            // does: with last level 4 the bot gets it and the field stays 4.
            EXPECT_EQ(rules.lastLevelBeingCantHideProp, c.playerBruh ? c.level : c.lastBruhLevel);
        }
    }
}

TEST_F(PropHandoutTest, EveryoneWearsADifferentSuitablePropAndTheChosenOneIsThePlayers) {
    Random::InitState(9);
    Hiding::HandoutRules rules{false, false, 5, 0, 0.f};
    const Hiding::Handout h = HandOut(rules, suitable[3]);
    EXPECT_EQ(h.playerProp, suitable[3]);
    std::vector<const PropConfig*> worn = h.botProps;
    worn.push_back(h.playerProp);
    // Sorting the pointers puts equal ones side by side, so `adjacent_find` reaches the end
    // exactly when there is no duplicate.
    std::sort(worn.begin(), worn.end());
    EXPECT_EQ(std::adjacent_find(worn.begin(), worn.end()), worn.end()) << "no two hiders share a prop";
}

TEST_F(PropHandoutTest, TheFirstLevelOnTheTutorialMapGivesATutorialPropAndNoUnsuitableOne) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Random::InitState(seed);
        // Rate 1 gives someone an unsuitable prop at level 5 in the first test, so its absence
        // here comes from the first-level and tutorial rules, not from luck.
        Hiding::HandoutRules rules{true, true, 1, 0, 1.f};
        const Hiding::Handout h = HandOut(rules);
        EXPECT_NE(std::find(tutorial.begin(), tutorial.end(), h.playerProp), tutorial.end());
        EXPECT_EQ(h.unsuitableBot, -1);
        EXPECT_FALSE(std::any_of(h.botProps.begin(), h.botProps.end(), [&](auto* p) { return IsBruh(p); }));
    }
}
}  // namespace
