// Every shipped map walked as the bots walk it: five bots run to the hide regions' sample points
// while the hunter patrols, then a lone high-priority bot visits each region's corners. No trip
// may stall, each ends within its stopping distance (or, where others stand on the point, at
// rest beside them), and speeds do not flicker across the bots' moving threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigLoader.h"
#include "game/match/MapBuilder.h"
#include "game/match/MapNavCheck.h"
#include "support/EngineFixture.h"

namespace {
// Built by joining string literals, so HS_SOURCE_DIR has to expand to a quoted string.
const std::filesystem::path kShippedData = HS_SOURCE_DIR "/assets";
// Serves both as each agent's stopping distance and as the allowance Watch takes off when it
// measures the excess, so the two stay in step.
constexpr float kStop = 0.2f;
constexpr float kPause = 0.5f;  // seconds a bot stands between trips

// Distance on the ground plane. Height is left out, so a difference between the agent's y and the
// goal's does not count as a miss.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

std::shared_ptr<const MapData> Shipped(const std::string& name) {
    // The database, configs and models are static: they are set up on the first call, shared by
    // all maps and outlive each parsed map. The map itself is read afresh on each call.
    static AssetDatabase database(kShippedData);
    static GameConfig game;
    static SoundConfig sound;
    static ModelLibrary models(kShippedData);
    // Runs once, after the statics above exist, and fills game and sound in place. A failed load
    // is remembered, so it fails for the later maps too.
    static const bool loaded = [] {
        AssetErrors errors;
        return ConfigLoader::Load(database, game, sound, errors);
    }();
    EXPECT_TRUE(loaded);
    AssetErrors errors;
    const AssetHandle asset = database.ReadJson("maps/" + name + ".json", errors);
    auto map = asset ? MapData::Parse(asset, MapCatalogue::Of(game, models), errors) : nullptr;
    EXPECT_TRUE(map) << errors.Report();
    return map;
}

// One agent's trips: each must end in time, and how it ended.
struct Walker {
    // Not owned; the component belongs to the game object made by Spawn.
    NavMeshAgent* agent = nullptr;
    Vec3 goal{0.f};
    std::string what;  // the goal, for messages
    bool busy = false;
    // Seconds: clock is the time spent on the current trip, limit the time allowed for it, and
    // pause counts down between trips. A pause starting at 0 lets the first trip begin at once.
    float clock = 0.f, limit = 0.f, pause = 0.f;
    bool moving = false;
    int flips = 0;
};

// Results of one group of walkers. Each finished trip lands in exactly one of complete, shortOfIt
// or stalls, so those three add up to trips. The worst values start at 0 and so never go negative.
struct Tally {
    int trips = 0, complete = 0, shortOfIt = 0, maxFlips = 0;
    float worstExcess = 0.f, worstShort = 0.f;
    std::vector<std::string> stalls;
};
}  // namespace

class ShippedMapCrowdTest : public EngineFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        map = Shipped(GetParam());
        // A fatal failure here keeps the test body from running, so the tests can use map and mesh
        // without checking them.
        ASSERT_TRUE(map);
        const NavMeshBuildResult nav = MapBuilder::BuildNavMesh(*map);
        ASSERT_TRUE(nav.ok()) << nav.error;
        mesh = nav.navMesh;
        // The mesh is in place before a test spawns agents or sends them anywhere.
        engine->AddSystem(std::make_unique<NavWorld>())->SetNavMesh(mesh);
    }
    NavMeshAgent* Spawn(const Vec3& at, int priority, float speed = 3.5f) {
        GameObject* go = GameObject::Create("Bot");
        go->transform()->SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = 0.3f;
        agent->speed = speed;
        agent->stoppingDistance = kStop;
        agent->avoidancePriority = priority;
        return agent;
    }
    // Starts a trip and resets its clock and flip count. It returns nothing because the ASSERT
    // macros need a void function.
    void Send(Walker& w, const Vec3& goal, std::string what) {
        // The length comes straight from the mesh, so the time limit does not depend on the agent
        // having worked out its own path.
        const NavMeshPath path = mesh->CalculatePath(w.agent->transform()->position(), goal);
        ASSERT_TRUE(w.agent->SetDestination(goal)) << what;
        w.goal = goal;
        w.what = std::move(what);
        w.busy = true;
        // As an example of the limit set next, a 35 m path at 3.5 m/s takes 10 s, so the trip is
        // allowed 4 + 30 = 34 s.
        w.clock = 0.f;
        // Three times the walk, and a few seconds for company.
        w.limit = 4.f + 3.f * path.Length() / w.agent->speed;
        w.flips = 0;
    }
    // Steps one frame of a trip; true when it has ended (arrived or given up on).
    bool Watch(Walker& w, Tally& tally) {
        // Call once per stepped frame, since the clock advances by one frame each time.
        w.clock += kFrame;
        const bool moving = glm::length(w.agent->velocity()) > 0.1f;
        // A flip is a crossing of the 0.1 speed threshold in either direction. Send leaves moving
        // as it was, so setting off from rest counts as one flip.
        w.flips += moving != w.moving ? 1 : 0;
        w.moving = moving;
        // The distance only counts once the path is ready; a trip just sent must not pass as
        // arrived.
        const bool arrived =
            !w.agent->pathPending() && w.agent->remainingDistance() <= w.agent->stoppingDistance;
        // Arrival is tested first, so a trip that arrives on its last allowed frame is not a
        // stall.
        if (!arrived && w.clock < w.limit) return false;
        ++tally.trips;
        tally.maxFlips = std::max(tally.maxFlips, w.flips);
        const Vec3 at = w.agent->transform()->position();
        if (!arrived) {
            char line[160];
            std::snprintf(line, sizeof line, "%s: stalled at (%.1f, %.1f, %.1f), %.1f m to go after %.0f s",
                          w.what.c_str(), at.x, at.y, at.z, w.agent->remainingDistance(), w.clock);
            tally.stalls.push_back(line);
        } else if (w.agent->pathStatus() == NavMeshPathStatus::Complete) {
            ++tally.complete;
            // An agent resting 0.21 m from its goal has an excess of 0.01 m.
            tally.worstExcess = std::max(tally.worstExcess, Flat(at, w.goal) - kStop);
        } else {
            // The agent reckons it has arrived, but its path is not marked complete, so the full
            // distance to the goal is recorded.
            ++tally.shortOfIt;
            tally.worstShort = std::max(tally.worstShort, Flat(at, w.goal));
        }
        w.busy = false;
        w.pause = kPause;
        return true;
    }
    // Region sample points as the bots would be sent to them: some of each region's grid, and
    // its four bottom corners.
    std::vector<std::pair<Vec3, std::string>> Goals(bool cornersOnly) const {
        std::vector<std::pair<Vec3, std::string>> goals;
        for (const MapHideRegion& region : map->hideRegions) {
            const std::vector<Vec3> points = MapNavCheck::SamplePoints(region);
            // The samples are three equal layers, the bottom one first.
            const size_t layer = points.size() / 3;
            std::vector<Vec3> picked;
            if (cornersOnly) {
                // Points along z in one row, which is how far apart rows lie in the list. With 5
                // across and 15 to a layer, the corners are 0, 4, 10 and 14.
                const size_t across =
                    static_cast<size_t>(std::ceil(region.size.z / MapNavCheck::kSampleSpacing)) + 1;
                picked = {points[0], points[across - 1], points[layer - across], points[layer - 1]};
            } else {
                // Starts a fifth of the way into a layer and steps a little over half a layer.
                // With 15 to a layer that picks 3, 11, 19, 27, 35 and 43, two from each. The + 1
                // keeps the step above zero.
                for (size_t i = layer / 5; i < points.size(); i += layer / 2 + 1) picked.push_back(points[i]);
            }
            // A point with no floor to snap to is left out, so a region may give fewer goals than
            // points picked.
            for (const Vec3& p : picked)
                if (const auto floor = MapNavCheck::Snap(*mesh, p)) goals.emplace_back(*floor, region.name);
        }
        return goals;
    }
    void Report(const char* phase, const Tally& t) {
        std::printf(
            "[ %s ] %s: %d trips, %d complete (worst %.2f m past the stopping distance), %d stopped short "
            "(worst %.2f m), %zu stalls, at most %d speed flips a trip\n",
            GetParam(), phase, t.trips, t.complete, t.worstExcess, t.shortOfIt, t.worstShort, t.stalls.size(),
            t.maxFlips);
        // Each stall becomes a failure of its own, so one run lists them all.
        for (const std::string& stall : t.stalls) ADD_FAILURE() << phase << ": " << stall;
        EXPECT_LE(t.worstExcess, 0.02f) << phase;
        EXPECT_LE(t.worstShort, 1.5f) << phase << ": stopped short only beside others on the point";
        // Whole-number form of "at most one trip in ten"; it also holds when there were no trips.
        EXPECT_LE(t.shortOfIt * 10, t.trips) << phase << ": most trips end where they were sent";
        // Off and on, and a few give-ways in company; stalls showed hundreds.
        EXPECT_LE(t.maxFlips, 8) << phase << ": a bot's person/prop form follows its speed";
    }

    std::shared_ptr<const MapData> map;
    std::shared_ptr<NavMesh> mesh;
};

TEST_P(ShippedMapCrowdTest, FiveBotsAndAPatrollingHunterReachEveryRegionAndPatrolPoint) {
    // One queue shared by all bots: whichever is idle and done pausing takes the next goal, so who
    // goes where depends on how the trips turn out.
    std::deque<std::pair<Vec3, std::string>> queue;
    for (auto& goal : Goals(false)) queue.push_back(std::move(goal));
    std::vector<Walker> bots;
    const int priorities[] = {5, 30, 55, 80, 99};
    // The bound of 5 also keeps i inside priorities.
    for (size_t i = 0; i < map->botSpawns.size() && i < 5; ++i)
        bots.push_back({Spawn(map->botSpawns[i].position, priorities[i])});
    Walker hunter{Spawn(map->botHunterSpawn.position, 85, 3.f)};
    std::vector<Vec3> patrol;
    for (const Vec3& p : map->patrolPoints)
        if (const auto floor = MapNavCheck::Snap(*mesh, p)) patrol.push_back(*floor);
    // Every patrol point must snap to the floor; a dropped one would otherwise just shorten the
    // round unnoticed.
    ASSERT_EQ(patrol.size(), map->patrolPoints.size());
    Step();

    Tally group, patrolTally;
    size_t nextPatrol = 0;
    int frames = 0;
    // A cap of 24,000 frames, so a run that never settles ends as a failure instead of hanging.
    const int maxFrames = 60 * 400;
    for (; frames < maxFrames; ++frames) {
        bool anyBusy = false;
        for (Walker& bot : bots) {
            if (bot.busy) {
                Watch(bot, group);
            } else if ((bot.pause -= kFrame) <= 0.f && !queue.empty()) {
                // Send takes the goal by reference into the queue, so the front entry may only be
                // popped afterwards.
                Send(bot, queue.front().first, "a bot to \"" + queue.front().second + "\"");
                queue.pop_front();
            }
            anyBusy |= bot.busy;
        }
        if (hunter.busy) {
            Watch(hunter, patrolTally);
        } else if ((hunter.pause -= kFrame) <= 0.f && nextPatrol < 2 * patrol.size()) {
            // The counter runs to twice the number of points and wraps, so the hunter walks the
            // round twice: with 4 points, count 5 is point 1 again.
            Send(hunter, patrol[nextPatrol % patrol.size()],
                 "the hunter to patrol point " + std::to_string(nextPatrol % patrol.size()));
            ++nextPatrol;
        }
        // An empty queue is not enough, since the last goals may still be under way.
        if (queue.empty() && !anyBusy && !hunter.busy && nextPatrol >= 2 * patrol.size()) break;
        Step();
    }
    // The loop leaves by its break with frames below the cap; reaching the cap means it ran out.
    EXPECT_LT(frames, maxFrames) << "the sweep did not finish";
    Report("bots", group);
    Report("hunter", patrolTally);
    EXPECT_EQ(patrolTally.trips, static_cast<int>(2 * patrol.size()));
}

TEST_P(ShippedMapCrowdTest, ALoneHighPriorityBotReachesEveryRegionsCorners) {
    Tally tally;
    Walker bot{Spawn(map->botSpawns.front().position, 90)};
    Step();
    for (const auto& [goal, region] : Goals(true)) {
        // Watch runs before the first Step of a trip, and its time limit guarantees that the wait
        // below ends. The pause is not used here: the next trip starts at once.
        Send(bot, goal, "a lone bot to a corner of \"" + region + "\"");
        while (!Watch(bot, tally)) Step();
    }
    Report("lone", tally);
}

// The map name becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapCrowdTest,
                         testing::Values("tutorial", "house", "office", "warehouse"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });
