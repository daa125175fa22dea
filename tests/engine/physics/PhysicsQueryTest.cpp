// Queries by layer mask: overlap spheres, rays and sphere casts; colliders following their
// Transforms (pose, scale, rotation); the collider reported for a body of several shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsFixture.h"

namespace {
// Places colliders at known distances, calls the static Physics queries and compares the collider
// returned, its distance, point and normal with values worked out from the box faces. New
// colliders are expected to be found at once, while later Transform changes count only after a
// fixed step or SyncTransforms. The last fixture leaves out the physics world to check that
// queries then come back empty and log an error. Expected colliders are compared by pointer, so
// the builders' return values serve as the reference.
constexpr float kEps = 2e-3f;

class PhysicsQueryTest : public PhysicsFixture {};

TEST_F(PhysicsQueryTest, OverlapSphereFindsOnlyCollidersOfTheAskedLayers) {
    Collider* plain = Box("Plain", Vec3(0.5f, 0.f, 0.f), Vec3(1.f), 0);
    Collider* region = TriggerBox("Region", Vec3(0.f), Vec3(4.f), 8);
    // The query sphere of radius 0.5 reaches only 5 cm into this box, whose near face is at z
    // 0.45.
    Collider* prop = Box("Prop", Vec3(0.f, 0.f, 0.7f), Vec3(0.5f), 8);  // z 0.45 to 0.95
    Collider* other = Box("Other", Vec3(-0.9f, 0.f, 0.f), Vec3(1.f), 9);
    // Shares the prop's layer but starts 9.5 m away, so it must be left out by distance, not by
    // mask.
    Box("Far", Vec3(10.f, 0.f, 0.f), Vec3(1.f), 8);
    const struct {
        uint32_t mask;
        bool triggers;
        std::vector<Collider*> expected;  // in creation order
    } cases[] = {
        {LayerMask::Bit(8), true, {region, prop}},
        {LayerMask::Bit(8), false, {prop}},
        {LayerMask::Bit(8) | LayerMask::Bit(9), true, {region, prop, other}},
        {LayerMask::Bit(0), true, {plain}},
        {Physics::kAllLayers, true, {plain, region, prop, other}},
        {LayerMask::Bit(5), true, {}},
    };
    // Whole vectors are compared, so the order of the results counts as well as their content.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
        EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), 0.5f, c.mask, c.triggers), c.expected);
    }
    // Exact shapes, not boxes around them: off the prop's edge, the boxes overlap, the shapes do not.
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0.45f, 0.f, 1.15f), 0.25f, LayerMask::Bit(8), false).empty());
    // The prop's edge is at x 0.25, z 0.95. The first sphere is 0.2 m off on both axes, 0.28 m in
    // all, and misses with its 0.25 m radius; this one is 0.15 m off on both, 0.21 m in all, and
    // touches.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.4f, 0.f, 1.1f), 0.25f, LayerMask::Bit(8), false),
              (std::vector<Collider*>{prop}));
}

TEST_F(PhysicsQueryTest, RaycastReturnsTheNearestHitOfTheAskedLayers) {
    Collider* mist = TriggerBox("Mist", Vec3(0.f, 0.f, 3.f), Vec3(1.f), 0);      // faces at z 2.5
    Collider* crate = Box("Crate", Vec3(0.f, 0.f, 5.f), Vec3(1.f), 8);           // 4.5
    Collider* wall = Box("Wall", Vec3(0.f, 0.f, 10.f), Vec3(4.f, 4.f, 1.f), 0);  // 9.5
    // Stands between the crate and the wall, so it becomes the nearest solid hit once a mask drops
    // layer 8 but keeps layer 2.
    Collider* hidden = Box("Hidden", Vec3(0.f, 0.f, 7.f), Vec3(1.f), 2);         // 6.5, "Ignore Raycast"
    const struct {
        uint32_t mask;
        bool triggers;
        float maxDistance;
        Collider* expected;
        float distance;
    } cases[] = {
        {Physics::kDefaultRaycastLayers, true, Physics::Infinity, mist, 2.5f},
        {Physics::kDefaultRaycastLayers, false, Physics::Infinity, crate, 4.5f},
        {~LayerMask::Bit(8), false, Physics::Infinity, hidden, 6.5f},  // "Ignore Raycast", when asked for
        {LayerMask::Bit(0), false, Physics::Infinity, wall, 9.5f},
        {LayerMask::Bit(0), false, 9.f, nullptr, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
        // The direction has length 2, yet distances are expected in metres: the first case must
        // give 2.5, not 1.25.
        const auto hit = Physics::Raycast(Vec3(0.f), Vec3(0.f, 0.f, 2.f), c.maxDistance, c.mask, c.triggers);
        // A distance of 0 marks a row that expects no hit: there the ray ends at 9 m, short of the
        // wall's face at 9.5.
        if (c.distance == 0.f) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, kEps);
        EXPECT_NEAR(glm::distance(hit->point, Vec3(0.f, 0.f, c.distance)), 0.f, kEps);
        EXPECT_NEAR(glm::distance(hit->normal, Vec3(0.f, 0.f, -1.f)), 0.f, kEps);
    }
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), Vec3(0.f))) << "a zero direction finds nothing";
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryColliderOnceNearestFirst) {
    // Created out of distance order, so a list in creation order would fail the check.
    Collider* far = Box("Far", Vec3(0.f, 0.f, 8.f), Vec3(1.f));
    Collider* near = Box("Near", Vec3(0.f, 0.f, 2.f), Vec3(1.f));
    Collider* mid = TriggerBox("Mid", Vec3(0.f, 0.f, 5.f), Vec3(1.f));
    const auto hits = Physics::RaycastAll(Vec3(0.f), Vec3(0.f, 0.f, 1.f));
    std::vector<Collider*> order;
    for (const auto& h : hits) order.push_back(h.collider.get());
    EXPECT_EQ(order, (std::vector<Collider*>{near, mid, far}));
    // With triggers excluded, the middle box drops out and two remain, both within the 20 m.
    EXPECT_EQ(Physics::RaycastAll(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 20.f, Physics::kAllLayers, false).size(),
              2u);
}

TEST_F(PhysicsQueryTest, QueriesStartingInsideAColliderDoNotReportIt) {
    // Surrounds the origin by 1 m on each side, so both the ray and the 0.5 m sphere start wholly
    // inside. Leaving through its far face must not count as a hit either.
    Box("Around", Vec3(0.f), Vec3(2.f));
    Collider* ahead = Box("Ahead", Vec3(0.f, 0.f, 5.f), Vec3(1.f));
    const auto ray = Physics::Raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, ahead);
    const auto sweep = Physics::SphereCast(Vec3(0.f), 0.5f, Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->collider, ahead);
}

TEST_F(PhysicsQueryTest, SphereCastReportsHowFarTheCentreTravelled) {
    Collider* wall = Box("Wall", Vec3(0.f, 0.f, 5.f), Vec3(4.f, 4.f, 1.f));
    const auto hit = Physics::SphereCast(Vec3(0.f, 1.f, 0.f), 0.5f, Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 4.f, kEps);  // face at 4.5, less the radius
    // The point lies on the wall's face, not at the sphere's centre, which stopped at z 4.
    EXPECT_NEAR(glm::distance(hit->point, Vec3(0.f, 1.f, 4.5f)), 0.f, 0.01f);
    EXPECT_NEAR(glm::distance(hit->normal, Vec3(0.f, 0.f, -1.f)), 0.f, kEps);
    // The wall's top is at y 2. At height 3 the sphere's lowest point is 2.5 and clears it; at 2.4
    // it is 1.9 and catches the edge.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0.f, 3.f, 0.f), 0.5f, Vec3(0.f, 0.f, 1.f)))
        << "passes over the wall";
    EXPECT_TRUE(Physics::SphereCast(Vec3(0.f, 2.4f, 0.f), 0.5f, Vec3(0.f, 0.f, 1.f)))
        << "grazes its top edge";
    EXPECT_EQ(Physics::SphereCastAll(Vec3(0.f, 1.f, 0.f), 0.5f, Vec3(0.f, 0.f, 1.f)).size(), 1u);
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformsAtTheNextFixedStep) {
    BoxCollider* box = Box("Box", Vec3(0.f, 0.f, 5.f), Vec3(1.f));
    // Moved after the collider was created and with no step since, so the first ray must still
    // meet the old face at 4.5.
    box->transform()->SetPosition(Vec3(0.f, 0.f, 3.f));
    auto hit = Physics::Raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, kEps) << "queries see the last fixed step";
    StepFixed();
    hit = Physics::Raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, kEps);

    // A parent's scale and the object's rotation shape the collider too.
    GameObject* parent = GameObject::Create("Parent");
    box->transform()->SetParent(parent->transform());
    parent->transform()->SetLocalScale(Vec3(2.f));  // the box is now 2 m, centred at z 6
    box->transform()->SetLocalRotation(Quaternion::Euler(0.f, 45.f, 0.f));
    // Takes the place of a fixed step, so the new parent, scale and rotation reach the physics
    // world without advancing time.
    Physics::SyncTransforms();
    const Vec3 centre(0.f, 0.f, 6.f);
    const Vec3 face = box->transform()->rotation() * Vector3::back;  // the turned face's normal
    // Starts 3 m out along the turned face's normal. The scaled box has a half size of 1 m, which
    // leaves 2 m to the face.
    hit = Physics::Raycast(centre + face * 3.f, -face);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.f, kEps);
    EXPECT_NEAR(glm::distance(hit->normal, face), 0.f, kEps);
    // A 2 m square turned by 45 degrees is as wide as its diagonal, about 2.83 m.
    EXPECT_NEAR(box->bounds().size().x, 2.f * std::sqrt(2.f), 0.02f);
}

TEST_F(PhysicsQueryTest, ShapesOfEveryKindAreHit) {
    GameObject* go = GameObject::Create("Capsule");
    go->transform()->SetPosition(Vec3(0.f, 0.f, 5.f));
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleCollider::Axis::X);
    // The height includes the rounded ends, so with a radius of 0.5 the end spheres are centred at
    // x -1.5 and 1.5. The ray at x 1.8 passes 0.3 m from a centre and meets the surface 0.4 m
    // before z 5.
    capsule->SetHeight(4.f);  // from x -2 to 2
    GameObject* hullObject = GameObject::Create("Hull");
    hullObject->transform()->SetPosition(Vec3(0.f, 0.f, -5.f));
    auto* hull = hullObject->AddComponent<MeshCollider>();
    // The eight corners of a 2 m cube plus its centre, an interior point that must not change the
    // hull.
    hull->SetPoints({{-1, -1, -1},
                     {1, -1, -1},
                     {-1, 1, -1},
                     {1, 1, -1},
                     {-1, -1, 1},
                     {1, -1, 1},
                     {-1, 1, 1},
                     {1, 1, 1},
                     {0, 0, 0}});
    auto hit = Physics::Raycast(Vec3(1.8f, 0.f, 0.f), Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, capsule);
    EXPECT_NEAR(hit->distance, 4.6f, kEps);  // on the rounded end: 5 - sqrt(0.5^2 - 0.3^2)
    hit = Physics::Raycast(Vec3(0.f), Vec3(0.f, 0.f, -1.f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, hull);
    EXPECT_NEAR(hit->distance, 4.f - 0.01f, kEps);  // the hull's 1 cm margin
}

TEST_F(PhysicsQueryTest, ABodyOfSeveralCollidersReportsTheOneHit) {
    GameObject* go = GameObject::Create("Table");
    go->transform()->SetPosition(Vec3(0.f, 0.f, 5.f));
    // Added before the two boxes, which both join this one body, so a hit has to be traced back to
    // the single shape that was struck.
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* left = go->AddComponent<BoxCollider>();
    left->SetCenter(Vec3(-1.f, 0.f, 0.f));
    auto* right = go->AddComponent<BoxCollider>();
    right->SetCenter(Vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(left->attachedRigidbody(), go->GetComponent<Rigidbody>());
    auto hit = Physics::Raycast(Vec3(1.f, 0.f, 0.f), Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, right);
    hit = Physics::Raycast(Vec3(-1.f, 0.f, 0.f), Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, left);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(1.f, 0.f, 4.5f), 0.2f), (std::vector<Collider*>{right}));
    // The bounds follow the collider's own centre offset; the object itself is at x 0.
    EXPECT_NEAR(left->bounds().center().x, -1.f, kEps);
}

TEST_F(PhysicsQueryTest, ControllersAreHitLikeColliders) {
    CharacterController* cc = Character(Vec3(0.f, 0.f, 5.f));
    const auto hit = Physics::Raycast(Vec3(0.f, 1.f, 0.f), Vec3(0.f, 0.f, 1.f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, cc);
    // The capsule's side is at 5 - 0.5 = 4.5. The skin is not part of the shape that queries see,
    // or the distance would be 4.42.
    EXPECT_NEAR(hit->distance, 4.5f, kEps);
}

// Derives from EngineFixture directly, because PhysicsFixture would add a PhysicsWorld in SetUp.
class PhysicsWithoutWorldTest : public EngineFixture {};

TEST_F(PhysicsWithoutWorldTest, QueriesFindNothingAndSayWhyOnce) {
    LogCapture log;
    // Creating a collider without a world must also work, and it counts towards the single error
    // expected below.
    GameObject::Create("Box")->AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f, 0.f, -5.f), Vec3(0.f, 0.f, 1.f)));
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0.f), 1.f).empty());
    // One collider and two queries may log only one error between them, and its text must name the
    // call that adds the world.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("AddSystem"));
}
}  // namespace
