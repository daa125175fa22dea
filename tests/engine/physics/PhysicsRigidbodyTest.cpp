// Rigid bodies: gravity, resting on the floor, kinematic and gravity-free bodies, impulses and
// forces, the throw of a kinematic prop, moving by hand, the collision matrix, waking up.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

namespace {
// Expected values rest on a fixed step of 0.02 s, so 50 steps are one second; a different step or
// gravity in the fixture would shift many of the numbers below.
class PhysicsRigidbodyTest : public PhysicsFixture {
protected:
    // A 1 m dynamic crate whose centre is at `position`.
    Rigidbody* Crate(const Vec3& position, int layer = 0) {
        // The box exists before the body is added; the last test covers the opposite order. A
        // crate at rest on the floor has its centre at y = 0.5, half its edge.
        BoxCollider* box = Box("Crate", position, Vec3(1.f), layer);
        return box->gameObject()->AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsRigidbodyTest, FallsAndComesToRestOnTheFloor) {
    Floor();
    Rigidbody* crate = Crate(Vec3(0.f, 3.f, 0.f));
    StepFixed(10);
    EXPECT_NEAR(crate->velocity().y, -9.81f * 0.2f, 0.05f) << "free fall for 0.2 s";
    EXPECT_LT(crate->transform()->position().y, 3.f);
    // The 2.5 m drop takes about 0.71 s, so 140 more steps (2.8 s) leave ample time to land and
    // settle.
    StepFixed(140);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(crate->velocity()), 0.f, 0.05f);
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity), 0.5f) << "lands flat";
}

TEST_F(PhysicsRigidbodyTest, KinematicAndGravityFreeBodiesStayPut) {
    Rigidbody* kinematic = Crate(Vec3(-2.f, 3.f, 0.f));
    kinematic->SetIsKinematic(true);
    Rigidbody* floating = Crate(Vec3(2.f, 3.f, 0.f));
    floating->SetUseGravity(false);
    // In this one second gravity would pull a free body down about 4.9 m, so either flag failing
    // would show. The crates are 4 m apart and cannot touch.
    StepFixed(50);
    EXPECT_EQ(kinematic->transform()->position(), Vec3(-2.f, 3.f, 0.f));
    EXPECT_NEAR(glm::distance(floating->transform()->position(), Vec3(2.f, 3.f, 0.f)), 0.f, 1e-4f);
    kinematic->AddImpulse(Vec3(0.f, 10.f, 0.f));
    StepFixed();
    EXPECT_EQ(kinematic->transform()->position(), Vec3(-2.f, 3.f, 0.f))
        << "impulses do not move kinematic bodies";
}

TEST_F(PhysicsRigidbodyTest, ImpulsesChangeVelocityAtOnceAndForcesOverTheStep) {
    Rigidbody* crate = Crate(Vec3(0.f, 3.f, 0.f));
    crate->SetUseGravity(false);
    crate->SetMass(2.f);
    crate->AddImpulse(Vec3(3.f, 0.f, 0.f));
    // Read before a step runs: 3 / 2 kg must give 1.5 m/s directly after the call.
    EXPECT_NEAR(crate->velocity().x, 1.5f, 1e-5f);
    crate->AddForce(Vec3(0.f, 0.f, 100.f));  // 50 m/s^2 for one step
    StepFixed();
    EXPECT_NEAR(crate->velocity().z, 1.f, 1e-4f);
    StepFixed();
    EXPECT_NEAR(crate->velocity().z, 1.f, 1e-4f) << "a force lasts one step";
    EXPECT_NEAR(crate->transform()->position().x, 1.5f * 0.04f, 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, AKinematicPropThrownBecomesDynamic) {
    Floor();
    Rigidbody* prop = Crate(Vec3(0.f, 0.5f, 0.f));
    prop->SetIsKinematic(true);
    StepFixed(5);
    prop->SetIsKinematic(false);
    prop->AddImpulse(glm::normalize(Vec3(0.f, 1.f, 1.f)) * 3.f);
    StepFixed(10);
    // 3 m/s along the diagonal is about 2.12 on each axis. With a mass of 1, 0.2 s carries the
    // prop about 0.42 m along z and, less the pull of gravity, up to about y = 0.71.
    EXPECT_GT(prop->transform()->position().z, 0.3f);
    EXPECT_GT(prop->transform()->position().y, 0.6f);
}

TEST_F(PhysicsRigidbodyTest, MovingByHandAndByMovePosition) {
    Rigidbody* crate = Crate(Vec3(0.f, 3.f, 0.f));
    crate->SetUseGravity(false);
    crate->SetVelocity(Vec3(1.f, 0.f, 0.f));
    StepFixed();
    crate->transform()->SetPosition(Vec3(10.f, 3.f, 0.f));  // a teleport keeps the velocity
    StepFixed();
    // One step at 1 m/s adds 0.02 to the new x; exactly 10 would mean the teleport had cost the
    // velocity.
    EXPECT_NEAR(crate->transform()->position().x, 10.02f, 1e-4f);

    Rigidbody* platform = Crate(Vec3(0.f, 0.f, 5.f));
    platform->SetIsKinematic(true);
    platform->MovePosition(Vec3(0.f, 1.f, 5.f));
    EXPECT_EQ(platform->transform()->position(), Vec3(0.f, 0.f, 5.f)) << "moves in the next step";
    StepFixed();
    EXPECT_EQ(platform->transform()->position(), Vec3(0.f, 1.f, 5.f));
    // The speed follows from the distance covered: 1 m in 0.02 s is 50 m/s.
    EXPECT_NEAR(platform->velocity().y, 50.f, 0.1f) << "a kinematic body knows how fast it went";
}

TEST_F(PhysicsRigidbodyTest, TheCollisionMatrixLetsLayersPassThrough) {
    BoxCollider* floor = Floor();
    floor->gameObject()->SetLayer(10);
    Rigidbody* ghost = Crate(Vec3(0.f, 1.f, 0.f), 11);
    Rigidbody* crate = Crate(Vec3(3.f, 1.f, 0.f), 12);
    Physics::IgnoreLayerCollision(10, 11);
    // Asked with the layers swapped, because an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
    // In 1.2 s a free fall covers about 7 m, so the ghost ends far below -2. The crate on layer 12
    // proves that the floor still holds other layers.
    StepFixed(60);
    EXPECT_LT(ghost->transform()->position().y, -2.f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsRigidbodyTest, ASleepingBodyWakesWhenItsFloorGoes) {
    BoxCollider* floor = Floor();
    Rigidbody* crate = Crate(Vec3(0.f, 0.5f, 0.f));
    // This has to be an ASSERT: if the crate never slept, the checks below would prove nothing
    // about waking.
    ASSERT_TRUE(RunUntil([&] { return crate->IsSleeping(); }, 600));
    floor->SetEnabled(false);
    StepFixed(30);
    EXPECT_FALSE(crate->IsSleeping());
    EXPECT_LT(crate->transform()->position().y, 0.f);
}

TEST_F(PhysicsRigidbodyTest, ABodyTakesItsObjectsCollidersInAnyOrder) {
    Floor();
    GameObject* a = GameObject::Create("BodyFirst");
    a->transform()->SetPosition(Vec3(-2.f, 2.f, 0.f));
    a->AddComponent<Rigidbody>();
    a->AddComponent<BoxCollider>();
    Rigidbody* b = Crate(Vec3(2.f, 2.f, 0.f));
    BoxCollider* trigger = b->gameObject()->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    // Neither the floor nor the extra trigger counts as a body.
    EXPECT_EQ(world->bodyCount(), 2);
    EXPECT_EQ(trigger->attachedRigidbody(), nullptr) << "triggers are never part of a body";
    StepFixed(100);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.02f);
    b->SetEnabled(false);  // its collider stays, static
    EXPECT_EQ(b->gameObject()->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    const auto hit =
        Physics::Raycast(Vec3(2.f, 3.f, 0.f), Vec3(0.f, -1.f, 0.f), 10.f, Physics::kAllLayers, false);
    ASSERT_TRUE(hit);
    // The resting crate's top is at y = 1 and the ray starts at y = 3, hence 2.
    EXPECT_NEAR(hit->distance, 2.f, 0.03f);
}
}  // namespace
