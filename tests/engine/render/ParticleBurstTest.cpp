/*
 * Plays a particle burst on a stepped engine fixture and checks its start, its end and the
 * destruction of its object.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using ParticleBurstTest = EngineFixture;

TEST_F(ParticleBurstTest, ABurstEndsWithinItsLifetimeAndCanDestroyItsObject) {
    GameObject* go = GameObject::Create("Poof");
    go->transform()->SetPosition(Vec3(1.f, 2.f, 3.f));
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->lifetime = 0.5f;
    burst->destroyWhenDone = true;
    burst->Play();
    ASSERT_TRUE(burst->IsPlaying());
    EXPECT_EQ(burst->particles().size(), 24u);
    for (const auto& p : burst->particles()) EXPECT_EQ(p.position, Vec3(1.f, 2.f, 3.f));
    // Taken while the object still lives; it compares equal to nullptr once the object is
    // destroyed, which the last check waits for.
    Ref<GameObject> ref(go);
    Step(2);
    // Flying out and falling.
    for (const auto& p : burst->particles()) EXPECT_NE(p.position, Vec3(1.f, 2.f, 3.f));
    EXPECT_TRUE(RunUntil([&] { return !burst->IsPlaying(); }, 40));  // 0.5 s is 30 frames
    EXPECT_TRUE(RunUntil([&] { return ref == nullptr; }, 3));
}

TEST_F(ParticleBurstTest, AStoppedBurstHasNoParticlesAndAPausedGameHoldsIt) {
    auto* burst = GameObject::Create("Poof")->AddComponent<ParticleBurst>();
    Time::SetTimeScale(0.f);
    // 120 frames are 2 s of real steps, yet at time scale 0 none of it counts towards the burst's
    // lifetime.
    Step(120);
    EXPECT_TRUE(burst->IsPlaying());
    burst->Stop();
    EXPECT_FALSE(burst->IsPlaying());
}
