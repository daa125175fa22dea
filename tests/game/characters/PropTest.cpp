// A real prop thrown by a hunter: it flies with the throw alone.
#include "game/characters/Prop.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

class PropTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
    }
};

TEST_F(PropTest, AThrownPropGetsTheThrowAndNotTheCarryingHandsVelocity) {
    GameObject* hand = GameObject::Create("Hand");
    GameObject* go = GameObject::Create("Chair", hand->transform());
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    auto* prop = go->AddComponent<Prop>();
    Step();
    // Carried: the hand runs sideways at 6 m/s, the kinematic prop along with it.
    for (int frame = 0; frame < 30; ++frame) {
        hand->transform()->SetPosition(hand->transform()->position() + Vec3(0.1f, 0.f, 0.f));
        Step();
    }
    go->transform()->SetParent(nullptr);
    prop->Throw(Vec3(0.f, 0.f, 2.f));
    const Vec3 velocity = body->velocity();
    EXPECT_NEAR(velocity.x, 0.f, 1e-4f);
    EXPECT_NEAR(velocity.y, 0.f, 1e-4f);
    EXPECT_NEAR(velocity.z, Prop::kThrowImpulse / body->mass(), 1e-4f);
}

}  // namespace
