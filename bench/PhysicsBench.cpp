// Cost of the physics world: one fixed step with 100 awake bodies and 20 triggers, and one
// character-controller move through a furnished room.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
class TriggerCounter : public Component {
public:
    int stays = 0;
    void OnTriggerStay(Collider*) override { ++stays; }
};

BoxCollider* StaticBox(const char* name, const Vec3& position, const Vec3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// 100 crates and balls resting on a floor in a 10 x 10 grid, kept awake so every step solves
// their contacts; 20 trigger volumes over the grid, each holding about five of them.
void BM_PhysicsStep100Bodies20Triggers(benchmark::State& state) {
    Engine engine;
    PhysicsWorld* world = engine.AddSystem(std::make_unique<PhysicsWorld>());
    StaticBox("Floor", Vec3(0.f, -0.5f, 0.f), Vec3(40.f, 1.f, 40.f));
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition(
            Vec3(float(i % 10) - 4.5f, 0.3f + 0.1f * float(i % 3), float(i / 10) - 4.5f));
        if (i % 2)
            go->AddComponent<BoxCollider>()->SetSize(Vec3(0.6f));
        else
            go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        go->AddComponent<Rigidbody>()->SetSleepThreshold(0.f);
    }
    for (int i = 0; i < 20; ++i) {
        BoxCollider* zone = StaticBox(
            "Zone", Vec3(float(i % 5) * 2.f - 4.f, 0.5f, float(i / 5) * 2.5f - 3.75f), Vec3(1.6f, 1.f, 2.f));
        zone->SetIsTrigger(true);
        zone->gameObject()->AddComponent<TriggerCounter>();
    }
    for (int i = 0; i < 100; ++i) world->FixedStep(0.02f);  // settle
    for (auto _ : state) world->FixedStep(0.02f);
    state.counters["bodies"] = world->bodyCount();
    state.counters["triggerPairs"] = world->triggerPairCount();
}
BENCHMARK(BM_PhysicsStep100Bodies20Triggers)->Unit(benchmark::kMicrosecond);

// A character zigzagging through a walled room with a ledge and 30 props: sliding, stepping,
// standing. One Move (a frame's worth of running) per iteration.
void BM_CharacterControllerMove(benchmark::State& state) {
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    StaticBox("Floor", Vec3(0.f, -0.5f, 0.f), Vec3(40.f, 1.f, 40.f));
    StaticBox("North", Vec3(0.f, 1.5f, 10.f), Vec3(20.f, 3.f, 0.2f));
    StaticBox("South", Vec3(0.f, 1.5f, -10.f), Vec3(20.f, 3.f, 0.2f));
    StaticBox("Ledge", Vec3(0.f, 0.1f, 4.f), Vec3(20.f, 0.2f, 2.f));
    for (int i = 0; i < 30; ++i)
        StaticBox("Prop", Vec3(float(i % 6) * 3.f - 7.5f, 0.4f, float(i / 6) * 3.f - 7.f), Vec3(0.8f));
    GameObject* go = GameObject::Create("Character");
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetCenter(Vec3(0.f, 1.f, 0.f));
    engine.Step(1.f / 60.f);
    Vec3 heading(1.f, 0.f, 1.f);
    int frame = 0;
    for (auto _ : state) {
        const Vec3 p = go->transform()->position();
        if (std::abs(p.x) > 8.f) heading.x = p.x > 0.f ? -1.f : 1.f;
        if (std::abs(p.z) > 8.f) heading.z = p.z > 0.f ? -1.f : 1.f;
        if (++frame % 90 == 0) heading.x = -heading.x;  // turn now and then, so it never sticks
        cc->Move(Vec3(0.03f * heading.x, -0.01f, 0.1f * heading.z));
    }
    state.counters["x"] = go->transform()->position().x;
    state.counters["y"] = go->transform()->position().y;
}
BENCHMARK(BM_CharacterControllerMove)->Unit(benchmark::kMicrosecond);
}  // namespace
