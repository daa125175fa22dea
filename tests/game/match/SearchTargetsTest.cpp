// Who the bot hunter visits, and in which order.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/match/GameControllerSearchingState.h"
#include "game/match/MatchRulesFixture.h"

namespace {
using Search = GameControllerSearchingState;

class SearchTargetsTest : public MatchRulesFixture {
protected:
    void SetUp() override {
        MatchRulesFixture::SetUp();
        player = Thing(Vec3(0.f), true);
        // Real props at 4, 1, 3 and 2 metres from the player.
        for (float d : {4.f, 1.f, 3.f, 2.f}) realProps.push_back(Thing(Vec3(d, 0.f, 0.f), false, false));
    }
    std::vector<Search::Candidate> Bots(std::initializer_list<bool> sus) {
        std::vector<Search::Candidate> out;
        float x = -1.f;
        for (bool s : sus) out.push_back({Thing(Vec3(x -= 1.f, 0.f, 0.f), s), s});
        return out;
    }
    std::vector<IProp*> Build(bool playerSus, float r, float ignoreRate, int wanted,
                              const std::vector<Search::Candidate>& bots) {
        return Search::BuildTargets({player, playerSus}, r, ignoreRate, wanted, bots, realProps, Vec3(0.f));
    }
    FakeProp* player = nullptr;
    std::vector<IProp*> realProps;
};

TEST_F(SearchTargetsTest, ASuspiciousPlayerIsListedUnlessTheHunterIgnoresIt) {
    struct Case {
        bool sus;
        float r, ignoreRate;
        bool listed;
    } cases[] = {
        {true, 0.f, 0.f, true},     // rate 0: a suspicious player is always a target
        {true, 0.99f, 1.f, false},  // rate 1: never
        {true, 0.5f, 0.5f, true},   // r >= rate
        {true, 0.49f, 0.5f, false}, {false, 1.f, 0.f, false},  // hidden in a fitting place: never
    };
    for (const Case& c : cases) {
        const auto targets = Build(c.sus, c.r, c.ignoreRate, 3, {});
        ASSERT_EQ(targets.size(), 3u);
        EXPECT_EQ(targets.front() == player, c.listed) << c.sus << " " << c.r << " " << c.ignoreRate;
    }
}

TEST_F(SearchTargetsTest, SuspiciousBotsThenTheNearestRealPropsFillTheWantedCount) {
    const auto bots = Bots({true, false, true, true});
    // The first-level count of 3: the player and the first two suspicious bots.
    auto targets = Build(true, 1.f, 0.f, 3, bots);
    EXPECT_EQ(targets, (std::vector<IProp*>{player, bots[0].prop, bots[2].prop}));
    // 5 wanted: the three suspicious bots, then the props nearest the player (1 m, 2 m).
    targets = Build(false, 1.f, 0.f, 5, bots);
    EXPECT_EQ(targets,
              (std::vector<IProp*>{bots[0].prop, bots[2].prop, bots[3].prop, realProps[1], realProps[3]}));
    // The player alone suspicious: it and the two nearest props.
    targets = Build(true, 1.f, 0.f, 3, Bots({false, false}));
    EXPECT_EQ(targets, (std::vector<IProp*>{player, realProps[1], realProps[3]}));
    // Nothing suspicious and no props: an empty list, the search ends at once.
    EXPECT_TRUE(Search::BuildTargets({player, false}, 1.f, 0.f, 3, Bots({false}), {}, Vec3(0.f)).empty());
}

TEST_F(SearchTargetsTest, TheFirstVisitIsRandomThenNearestToThePlayerWithTheEarlierOnATie) {
    std::vector<IProp*> list{realProps[0], realProps[2], realProps[1]};  // 4 m, 3 m, 1 m
    EXPECT_EQ(Search::PickNext(list, false, Vec3(0.f)), 2u);
    IProp* twin = Thing(Vec3(0.f, 0.f, 1.f), false, false);  // also 1 m away, listed later
    list.push_back(twin);
    EXPECT_EQ(Search::PickNext(list, false, Vec3(0.f)), 2u);
    std::vector<int> seen(list.size(), 0);
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) ++seen[Search::PickNext(list, true, Vec3(0.f))];
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 20) << "entry " << i << " is drawn first too";
}
}  // namespace
