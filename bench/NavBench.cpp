// Navigation: building the mesh of a 40 m x 40 m furnished room (the figure that decides between
// building at map load and baking), and the per-frame cost of a crowd walking it.
// On the development machine (release build): one tile ~13 ms, tiles of 32/64/128 voxels
// 17/14/13 ms, monotone regions ~9 ms, cells of 0.25 m ~7 ms; a crowd of 6/12/24 agents
// 26/44/122 us per frame, ~3.5-5 us per agent (measured with the machine under load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"

namespace {
// A small fixed-seed generator: the room must be the same on every run.
struct Lcg {
    uint32_t state = 12345u;
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.f;
    }
    float Range(float a, float b) { return a + (b - a) * Next01(); }
};

void AddQuad(NavMeshBuilder& builder, float x0, float z0, float x1, float z1, float y) {
    const std::vector<Vec3> corners{{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
    builder.AddTriangles(corners, std::vector<int>{0, 1, 2, 0, 2, 3});
}

// A 40 m x 40 m hall split into six rooms by 3 m walls with doors, 90 pieces of furniture
// (beds, wardrobes, tables with walkable tops, crates, some turned), a staircase of 0.2 m steps
// up to a 1.6 m gallery, and two trampolines.
NavMeshBuilder FurnishedRoom(NavMeshBuildSettings settings) {
    NavMeshBuilder builder(settings);
    AddQuad(builder, -20.f, -20.f, 20.f, 20.f, 0.f);
    const float h = 1.5f;
    builder.AddBox({0.f, h, -20.1f}, {20.2f, h, 0.1f});
    builder.AddBox({0.f, h, 20.1f}, {20.2f, h, 0.1f});
    builder.AddBox({-20.1f, h, 0.f}, {0.1f, h, 20.2f});
    builder.AddBox({20.1f, h, 0.f}, {0.1f, h, 20.2f});
    // Inner walls along x = -7, x = 7 and z = 0, with 2.4 m doors.
    for (float x : {-7.f, 7.f}) {
        builder.AddBox({x, h, -14.5f}, {0.1f, h, 5.5f});
        builder.AddBox({x, h, 0.f}, {0.1f, h, 5.8f});
        builder.AddBox({x, h, 14.5f}, {0.1f, h, 5.5f});
    }
    for (float x : {-14.f, 14.f}) builder.AddBox({x, h, 0.f}, {4.2f, h, 0.1f});
    builder.AddBox({0.f, h, 0.f}, {4.2f, h, 0.1f});

    Lcg rng;
    for (int i = 0; i < 90;) {
        const Vec3 half(rng.Range(0.3f, 1.2f), rng.Range(0.2f, 1.1f), rng.Range(0.3f, 1.2f));
        const Vec3 centre(rng.Range(-19.f, 19.f), half.y, rng.Range(-19.f, 19.f));
        if (centre.x > 9.f && centre.z < -8.f) continue;  // keep the stairs and the gallery clear
        ++i;
        const float yaw = (i % 3 == 0) ? rng.Range(0.f, 90.f) : 0.f;
        const NavArea area = (i % 5 == 0) ? NavArea::Walkable : NavArea::NotWalkable;
        builder.AddBox(centre, half, Quaternion::Euler(0.f, yaw, 0.f), area);
    }
    // Staircase along +z in the south-east room, then the gallery.
    for (int step = 0; step < 8; ++step) {
        const float top = 0.2f * static_cast<float>(step + 1);
        builder.AddBox({15.f, top * 0.5f, -18.f + 0.35f * static_cast<float>(step)},
                       {1.f, top * 0.5f, 0.175f}, Quaternion::identity, NavArea::Walkable);
    }
    builder.AddBox({15.f, 0.8f, -13.175f}, {4.f, 0.8f, 2.2f}, Quaternion::identity, NavArea::Walkable);
    NavOffMeshLink jump;
    jump.start = {-16.f, 0.f, -16.f};
    jump.end = {15.f, 1.6f, -12.f};
    jump.duration = 1.f;
    builder.AddOffMeshLink(jump);
    jump.start = {-10.f, 0.f, 10.f};
    jump.end = {-3.f, 0.f, 10.f};
    builder.AddOffMeshLink(jump);
    return builder;
}

void Build(benchmark::State& state, NavMeshBuildSettings settings) {
    const NavMeshBuilder builder = FurnishedRoom(settings);
    NavMeshBuildResult result;
    for (auto _ : state) {
        result = builder.Build();
        benchmark::DoNotOptimize(result.navMesh);
    }
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    state.counters["polygons"] = result.stats.polygons;
    state.counters["tiles"] = result.stats.tiles;
    state.counters["triangles"] = result.stats.inputTriangles;
}

void BM_NavMeshBuild_SingleTile(benchmark::State& state) { Build(state, {}); }
BENCHMARK(BM_NavMeshBuild_SingleTile)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuild_Tiled(benchmark::State& state) {
    NavMeshBuildSettings settings;
    settings.tileSize = static_cast<int>(state.range(0));
    Build(state, settings);
}
BENCHMARK(BM_NavMeshBuild_Tiled)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuild_Partition(benchmark::State& state) {
    NavMeshBuildSettings settings;
    settings.partition = static_cast<NavMeshPartition>(state.range(0));
    Build(state, settings);
}
BENCHMARK(BM_NavMeshBuild_Partition)
    ->Arg(static_cast<int>(NavMeshPartition::Monotone))
    ->Unit(benchmark::kMillisecond);

// Layer partitioning is meant for tiles (on one 240 x 240 tile it takes ~250 ms).
void BM_NavMeshBuild_TiledLayers(benchmark::State& state) {
    NavMeshBuildSettings settings;
    settings.tileSize = 64;
    settings.partition = NavMeshPartition::Layers;
    Build(state, settings);
}
BENCHMARK(BM_NavMeshBuild_TiledLayers)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuild_CoarseCells(benchmark::State& state) {
    NavMeshBuildSettings settings;
    settings.cellSize = 0.25f;
    Build(state, settings);
}
BENCHMARK(BM_NavMeshBuild_CoarseCells)->Unit(benchmark::kMillisecond);

// One engine frame with N agents walking from one random reachable point to the next, with
// every avoidance priority; "per_agent" is the frame's cost divided by the agents.
void BM_NavCrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    auto* world = engine.AddSystem(std::make_unique<NavWorld>());
    NavMeshBuildResult built = FurnishedRoom({}).Build();
    if (!built.ok()) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    world->SetNavMesh(built.navMesh);
    Lcg rng;
    auto randomPoint = [&] {
        for (;;)
            if (auto hit =
                    built.navMesh->SamplePosition({rng.Range(-19.f, 19.f), 0.f, rng.Range(-19.f, 19.f)}, 2.f,
                                                  NavAreas::Mask(NavArea::Walkable)))
                return hit->position;
    };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Bot");
        go->transform()->SetPosition(randomPoint());
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = 0.3f;
        agent->stoppingDistance = 0.2f;
        agent->avoidancePriority = 1 + (98 * i) / std::max(1, count - 1);
        agent->SetDestination(randomPoint());
        agents.push_back(agent);
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);
    int trips = 0;
    // New destinations are part of the frame, as the bots' routines would set them.
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        for (NavMeshAgent* agent : agents)
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance) {
                agent->SetDestination(randomPoint());
                ++trips;
            }
    }
    state.counters["trips"] = trips;
    state.counters["per_agent"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavCrowdFrame)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
}  // namespace
