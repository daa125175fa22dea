// The obstruction fader: what stands between the camera and its target fades, and comes back.
#include <gtest/gtest.h>

#include "engine/camera/ObstructionFader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/camera/CameraFixture.h"

namespace {

// Places a camera, a target and three props in a physics world, then checks which renderers the
// fader makes see-through as the target is set, cleared or destroyed around. Obstacles are found
// by their colliders, but alpha is read from the renderers, which sit on child objects; that is
// why the tests climb to the parent whenever they move, destroy or target a prop.
class ObstructionFaderTest : public CameraFixture {
protected:
    static constexpr int kObstacle = 9;

    void SetUp() override {
        CameraFixture::SetUp();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        // No rig: the camera stays where it is put, 10 m south of the target.
        camera->transform()->SetPosition(Vec3(0.f, 1.f, -10.f));
        fader = camera->gameObject()->AddComponent<ObstructionFader>();
        fader->layerMask = LayerMask::Bit(kObstacle);
        fader->radius = 0.3f;
        fader->fadedAlpha = 0.2f;
        fader->fadeTime = 0.25f;
        // The target shares the obstacle layer, so the mask alone cannot spare it. The lamp's near
        // side is 3.5 m off the line of sight, well outside the 0.3 m radius, and the table stands
        // on the line but on layer 0.
        target = Solid("Hider", Vec3(0.f, 1.f, 0.f), kObstacle);
        wall = Solid("Sofa", Vec3(0.f, 1.f, -5.f), kObstacle);
        aside = Solid("Lamp", Vec3(4.f, 1.f, -5.f), kObstacle);
        otherLayer = Solid("Table", Vec3(0.f, 1.f, -3.f), 0);
    }

    // A 1 m box with a collider on the root and its renderer on a child, as props are built.
    MeshRenderer* Solid(const std::string& name, const Vec3& position, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>();
        GameObject* model = GameObject::Create(name + " model", go->transform());
        return model->AddComponent<MeshRenderer>();
    }

    ObstructionFader* fader = nullptr;
    MeshRenderer *target = nullptr, *wall = nullptr, *aside = nullptr, *otherLayer = nullptr;
};

TEST_F(ObstructionFaderTest, OnlyWhatBlocksTheTargetFadesAndItComesBackAfterwards) {
    Step(3);
    EXPECT_EQ(fader->FadingCount(), 0u) << "no target, nothing fades";
    fader->SetTarget(target->transform()->parent()->gameObject());
    Step();
    EXPECT_LT(wall->alpha(), 1.f);
    EXPECT_GT(wall->alpha(), 0.2f) << "fading, not cut";
    // Thirty steps are 0.5 s, twice the fade time, so the alpha must have settled.
    Step(30);
    EXPECT_FLOAT_EQ(wall->alpha(), 0.2f);
    EXPECT_FLOAT_EQ(target->alpha(), 1.f) << "the target itself never fades";
    EXPECT_FLOAT_EQ(aside->alpha(), 1.f);
    EXPECT_FLOAT_EQ(otherLayer->alpha(), 1.f) << "not on the fader's layers";

    // The sofa moves out of the way.
    wall->transform()->parent()->SetPosition(Vec3(-4.f, 1.f, -5.f));
    // The count drops to zero only if a renderer is let go once it is opaque again.
    Step(30);
    EXPECT_FLOAT_EQ(wall->alpha(), 1.f);
    EXPECT_EQ(fader->FadingCount(), 0u);
}

TEST_F(ObstructionFaderTest, ClearingTheTargetOrSwitchingTheFaderOffRestoresTheFaded) {
    fader->SetTarget(target->transform()->parent()->gameObject());
    Step(30);
    ASSERT_FLOAT_EQ(wall->alpha(), 0.2f);
    fader->SetTarget(nullptr);
    Step(30);
    EXPECT_FLOAT_EQ(wall->alpha(), 1.f) << "nothing stays see-through for a target that is gone";

    fader->SetTarget(target->transform()->parent()->gameObject());
    Step(30);
    ASSERT_TRUE(fader->IsFaded(wall));
    // No step follows: switching off must restore the alpha at once, since a disabled fader cannot
    // be relied on to finish a fade, whereas clearing the target above is given time to fade back.
    fader->SetEnabled(false);
    EXPECT_FLOAT_EQ(wall->alpha(), 1.f);
    EXPECT_EQ(fader->FadingCount(), 0u);
}

TEST_F(ObstructionFaderTest, ARendererDestroyedWhileFadedIsForgotten) {
    // Five steps are a third of the fade time, so the renderer goes while its alpha is still
    // changing. After the destroy the wall pointer must not be read, so only the count is checked.
    fader->SetTarget(target->transform()->parent()->gameObject());
    Step(5);
    ASSERT_TRUE(fader->IsFaded(wall));
    Destroy(wall->transform()->parent()->gameObject());
    Step(3);
    EXPECT_EQ(fader->FadingCount(), 0u);
}

}  // namespace
