/*
 * Checks where BlobShadow::Place puts a caster's shadow and how wide and dark it is. Casters and
 * colliders are set at known heights, a fixed step is run, and the optional placement is compared
 * with the surface expected below. The last test has no colliders and expects the shadow at the
 * object's own position.
 */
#include "engine/render/BlobShadow.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Gives the caster no collider, so whatever the search below it meets was put there by the test
// itself.
MeshRenderer* Caster(const Vec3& position, float radius = 0.5f) {
    GameObject* go = GameObject::Create("Caster");
    go->transform()->SetPosition(position);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetBlobShadowRadius(radius);
    return renderer;
}
}  // namespace

class BlobShadowTest : public PhysicsFixture {};

TEST_F(BlobShadowTest, LiesOnTheSurfaceBelowAndFadesWithHeight) {
    Floor(0.f);
    Box("Step", Vec3(3.f, 0.25f, 0.f), Vec3(1.f, 0.5f, 1.f));  // its top at 0.5 m
    MeshRenderer* standing = Caster(Vec3(0.f, 0.f, 0.f));
    MeshRenderer* onStep = Caster(Vec3(3.f, 0.5f, 0.f));
    MeshRenderer* jumping = Caster(Vec3(0.f, 1.f, 2.f));
    // Its origin is 5 cm under the floor's surface, so a search starting exactly at the origin
    // would begin below the surface it has to find.
    MeshRenderer* sunk = Caster(Vec3(-2.f, -0.05f, 0.f));
    StepFixed();
    const auto a = BlobShadow::Place(*standing), b = BlobShadow::Place(*onStep),
               c = BlobShadow::Place(*jumping), d = BlobShadow::Place(*sunk);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_NEAR(a->centre.y, 0.f, 1e-3f);
    EXPECT_NEAR(a->normal.y, 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(a->alpha, 1.f);
    EXPECT_FLOAT_EQ(a->radius, 0.5f);
    EXPECT_NEAR(b->centre.y, 0.5f, 1e-3f) << "on the step, not the floor beneath it";
    EXPECT_NEAR(c->centre.y, 0.f, 1e-3f);
    // The fade is held between loose bounds, so its exact curve may change without breaking the
    // test.
    EXPECT_LT(c->alpha, 0.8f) << "paler a metre up";
    EXPECT_GT(c->alpha, 0.2f);
    EXPECT_GT(c->radius, 0.5f) << "and wider";
    EXPECT_NEAR(d->centre.y, 0.f, 1e-3f) << "an object sunk into the floor shadows its surface";
    EXPECT_FLOAT_EQ(d->alpha, 1.f);

    jumping->transform()->SetPosition(Vec3(0.f, BlobShadow::kFadeHeight + 0.1f, 2.f));
    EXPECT_FALSE(BlobShadow::Place(*jumping)) << "gone high enough up";
    // The radius goes to 0 before the caster returns to the floor, so height can no longer be what
    // denies the shadow.
    jumping->SetBlobShadowRadius(0.f);
    jumping->transform()->SetPosition(Vec3(0.f, 0.f, 2.f));
    EXPECT_FALSE(BlobShadow::Place(*jumping)) << "no radius, no shadow";
}

TEST_F(BlobShadowTest, IgnoresWhatIsAboveTheFeetTriggersAndTheObjectsOwnColliders) {
    Floor(0.f);
    // A table top at 0.75 m: a character under the table shadows the floor, not the table.
    Box("Table top", Vec3(0.f, 0.75f, 0.f), Vec3(1.4f, 0.05f, 0.9f));
    // Spans 0 to 1 m in height and 1 to 3 m in x, so the caster at x = 2 stands inside it. Were
    // triggers counted, the shadow could land on its top.
    TriggerBox("Hide region", Vec3(2.f, 0.5f, 0.f), Vec3(2.f, 1.f, 2.f));
    MeshRenderer* underTable = Caster(Vec3(0.f, 0.f, 0.f));
    MeshRenderer* inRegion = Caster(Vec3(2.f, 0.f, 0.f));
    // A prop whose own collider (a plinth) lies below its origin must not catch its own shadow.
    MeshRenderer* crate = Caster(Vec3(-3.f, 0.4f, 0.f));
    auto* own = crate->gameObject()->AddComponent<BoxCollider>();
    own->SetSize(Vec3(0.8f, 0.2f, 0.8f));
    // The plinth's centre is at 0.4 - 0.3 = 0.1 m and it is 0.2 m tall, so its top is at 0.2 m; a
    // shadow caught there would read 0.2 instead of 0.
    own->SetCenter(Vec3(0.f, -0.3f, 0.f));
    StepFixed();
    for (MeshRenderer* r : {underTable, inRegion}) {
        const auto shadow = BlobShadow::Place(*r);
        ASSERT_TRUE(shadow) << r->gameObject()->name();
        EXPECT_NEAR(shadow->centre.y, 0.f, 1e-3f) << r->gameObject()->name();
    }
    const auto crateShadow = BlobShadow::Place(*crate);
    ASSERT_TRUE(crateShadow);
    EXPECT_NEAR(crateShadow->centre.y, 0.f, 1e-3f);
}

TEST(BlobShadowWithoutPhysicsTest, StaysAtTheObjectsOwnHeight) {
    Engine engine;
    GameObject* go = GameObject::Create("Caster");
    go->transform()->SetPosition(Vec3(1.f, 2.f, 3.f));
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetBlobShadowRadius(0.4f);
    // No height fade applies here, so the expected alpha is the renderer's own 0.5.
    renderer->SetAlpha(0.5f);
    const auto shadow = BlobShadow::Place(*renderer);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->centre, Vec3(1.f, 2.f, 3.f));
    EXPECT_FLOAT_EQ(shadow->radius, 0.4f);
    EXPECT_FLOAT_EQ(shadow->alpha, 0.5f) << "a faded object casts a faded shadow";
}
