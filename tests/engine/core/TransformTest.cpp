/*
 * Checks the maths and the hierarchy rules of transforms: the rotation convention, conversion
 * between local and world poses, reparenting, sibling order and inherited activity. The suite uses
 * the shared engine fixture without any setup of its own. Expected positions are worked out by
 * hand from simple poses, and results are compared with a small tolerance because they pass
 * through floating-point rotations.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {
using TransformTest = EngineFixture;

// Compares each axis separately, so a failure names the axis that is off.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerAnglesFollowTheEngineConvention) {
    // Yaw 90 turns forward (+z) to the right (+x); pitch 90 turns forward to down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    // z is applied first, then x, then y.
    const Quat q = Quaternion::Euler(30, 45, 60);
    // In a quaternion product the rightmost factor acts on the vector first, so this spells out
    // roll, then pitch, then yaw.
    const Quat manual = Quaternion::AngleAxis(45, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                        Quaternion::AngleAxis(60, Vector3::forward);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(q, manual)), 1.f, 1e-5f);
    // Angles go to a quaternion and back. A pitch of 350 has to return as 350 and not as -10.
    for (Vec3 e : {Vec3(30, 45, 60), Vec3(350, 10, 0), Vec3(0, 270, 5), Vec3(80, 200, 300)})
        ExpectNear(Quaternion::ToEuler(Quaternion::Euler(e)), e, 1e-2f);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
}

TEST_F(TransformTest, WorldAndLocalPoses) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vec3(2.f));
    auto* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is doubled by the parent's scale, turned by the yaw from +z to
    // +x, and added to 10, which gives x = 12.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), Vector3::right);
    child->SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), and dividing by the scale
    // of 2 leaves (0, 2, 0).
    ExpectNear(child->localPosition(), {0, 2, 0});
    parent->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 4, 0});  // the cached child follows its parent
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    auto* a = GameObject::Create("a")->transform();
    a->SetPosition({5, 0, 0});
    a->SetEulerAngles({0, 90, 0});
    auto* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 1, 1});
    b->SetParent(a);  // world pose stays
    ExpectNear(b->position(), {1, 1, 1});
    b->SetParent(nullptr);
    ExpectNear(b->position(), {1, 1, 1});
    // With false the numbers are kept and read in the new parent's space, so the object moves in
    // the world.
    b->SetParent(a, false);  // local values stay
    ExpectNear(b->localPosition(), {1, 1, 1});
    ExpectNear(b->position(), a->TransformPoint({1, 1, 1}));
}

TEST_F(TransformTest, SiblingOrderFindAndCycles) {
    auto* root = GameObject::Create("root")->transform();
    auto* x = GameObject::Create("x", root)->transform();
    auto* y = GameObject::Create("y", root)->transform();
    GameObject::Create("deep", y);
    EXPECT_EQ(y->GetSiblingIndex(), 1);
    // Moving y to the front pushes x from index 0 to index 1.
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("y/deep")->name(), "deep");
    EXPECT_EQ(root->Find("x/deep"), nullptr);
    LogCapture log;
    // This would make a loop in the hierarchy. The call is refused with one logged error and the
    // root keeps having no parent.
    root->SetParent(y);
    EXPECT_EQ(root->parent(), nullptr) << "a parent cannot go under its own child";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsParents) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    parent->SetActive(false);
    // The object's own flag is separate from the effective state, which also depends on its
    // parents.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy()) << "leaving an inactive parent activates";
}
}  // namespace
