// The rig finds a primitive humanoid's parts by name and poses them visibly over their rest pose.
#include "engine/anim/CharacterRig.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "support/EngineFixture.h"

namespace {

class AnimatorRigTest : public EngineFixture {
protected:
    // Builds Hider > Model, with the torso and both legs under the model and the head and arms
    // under the torso. The names differ in case, spaces and underscores, so finding them all shows
    // that the lookup ignores such differences.
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Hider");
        auto* model = GameObject::Create("Model", root->transform());
        auto* torso = Part("Torso", model->transform(), {0.f, 1.f, 0.f});
        Part("Head", torso, {0.f, 0.5f, 0.f});
        Part("arm_l", torso, {-0.3f, 0.4f, 0.f});  // spelt as a modeller might
        Part("Arm R", torso, {0.3f, 0.4f, 0.f});
        Part("LegL", model->transform(), {-0.1f, 0.9f, 0.f});
        Part("legr", model->transform(), {0.1f, 0.9f, 0.f});
        rig = root->AddComponent<CharacterRig>();
        animator = root->AddComponent<Animator>();
        AssetDatabase database(HS_SOURCE_DIR "/assets");
        AssetErrors errors;
        animator->SetController(AnimatorController::Load(database, "anim/character.json", errors));
        ASSERT_TRUE(errors.Ok()) << errors.Report();
    }
    // Every part rests with a turn of 10 degrees, so a rig that posed from, or went back to, no
    // rotation at all would be noticed.
    Transform* Part(const char* name, Transform* parent, Vec3 position) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalRotation(Quaternion::Euler(0.f, 10.f, 0.f));
        return go->transform();
    }
    // Where a limb that hangs along -y points now, in the character's space.
    Vec3 LimbDirection(BodyPart part) {
        // The direction goes out to the world and back into the root's space, so turning the
        // character does not change it. At rest it is (0, -1, 0), since a turn about y leaves down
        // as it is; any x or z therefore comes from the pose.
        return root->transform()->InverseTransformDirection(
            rig->PartTransform(part)->TransformDirection(Vector3::down));
    }

    GameObject* root = nullptr;
    CharacterRig* rig = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorRigTest, FindsEveryPartAndPosesThemPerState) {
    for (int i = 0; i < kBodyPartCount; ++i)
        EXPECT_NE(rig->PartTransform(static_cast<BodyPart>(i)), nullptr)
            << ToString(static_cast<BodyPart>(i));

    animator->SetFloat("Running", 1.f);
    animator->Play("Run");
    // A quarter of the 0.6 s pass, the moment at which the left footstep event fires.
    animator->Advance(0.6f * 0.25f);  // left foot down
    EXPECT_GT(LimbDirection(BodyPart::LegL).z, 0.3f) << "left leg swings forward";
    EXPECT_LT(LimbDirection(BodyPart::LegR).z, -0.3f) << "right leg swings back";
    EXPECT_LT(LimbDirection(BodyPart::ArmL).z, -0.2f) << "arms swing against the legs";

    animator->Play("Victory");
    animator->Advance(0.1f);
    EXPECT_GT(LimbDirection(BodyPart::ArmL).y, 0.5f) << "arms raised";
    EXPECT_GT(LimbDirection(BodyPart::ArmR).y, 0.5f);
    EXPECT_LT(LimbDirection(BodyPart::ArmL).x, 0.f) << "each arm on its own side";
    EXPECT_GT(LimbDirection(BodyPart::ArmR).x, 0.f);

    // Both position and rotation must return to the values the part was built with.
    rig->ApplyRest();
    Transform* head = rig->PartTransform(BodyPart::Head);
    EXPECT_EQ(head->localPosition(), Vec3(0.f, 0.5f, 0.f));
    EXPECT_LT(Quaternion::Angle(head->localRotation(), Quaternion::Euler(0.f, 10.f, 0.f)), 0.01f);
}

TEST_F(AnimatorRigTest, AReplacedPartIsFoundAgain) {
    animator->Advance(0.1f);
    Transform* old = rig->PartTransform(BodyPart::Head);
    Transform* torso = rig->PartTransform(BodyPart::Torso);
    // An outfit swap: the old model is destroyed at the end of the frame, the new one is built now.
    Destroy(old->gameObject());
    Transform* fresh = Part("Head", torso, {0.f, 0.6f, 0.f});
    rig->Rebind();
    EXPECT_EQ(rig->PartTransform(BodyPart::Head), fresh) << "the head on its way out is passed over";
    // Two frames carry the test past the deferred destruction and pose the new head. The tolerance
    // of 0.05 is narrow enough to fail if the old rest height of 0.5 were still in use.
    Step(2);
    EXPECT_NEAR(fresh->localPosition().y, 0.6f, 0.05f) << "posed around its own rest pose";

    // The part goes at once this time and Rebind is not called, so the query itself has to notice
    // the loss.
    DestroyImmediate(fresh->gameObject());
    Transform* third = Part("Head", torso, {0.f, 0.7f, 0.f});
    EXPECT_EQ(rig->PartTransform(BodyPart::Head), third) << "a destroyed part is looked up again by itself";
}

}  // namespace
