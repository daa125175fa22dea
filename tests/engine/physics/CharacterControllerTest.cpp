// The sweep-and-slide character: falling and standing, walking, walls (straight, diagonal, thin,
// corners), ledges and slopes, standing on props, being moved by hand, penetration recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace {
// Puts a CharacterController into small scenes of boxes, runs engine frames and reads back its
// feet position, velocity, grounded state and collision flags. Motion comes from Walker, which
// calls SimpleMove on each update, so gravity and pushing against walls go on even after a
// character has settled. The scene is shared by all iterations of a loop inside one test, so each
// loop destroys what it made before the next case. Expected positions follow from the 0.5 m
// radius, the 2 m height and the skin gap kept between the capsule and what it touches.
constexpr float kSkin = 0.08f;  // the default skin width: how high the feet float

// Walks the controller with SimpleMove every frame, as a player's movement does.
class Walker : public Component {
public:
    // Read afresh on every Update, so a test can change it between frames. A zero speed still
    // calls SimpleMove, which is what makes an idle character fall and settle.
    Vec3 speed{0.f};
    void Update() override { GetComponent<CharacterController>()->SimpleMove(speed); }
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    // A grounded character at `feet` (on the floor at height 0), walking at `speed`.
    CharacterController* Walking(const Vec3& feet, const Vec3& speed) {
        // RunFor advances the whole scene, not just this character, so anyone created earlier
        // keeps walking during the 0.2 s of settling.
        CharacterController* cc = Character(feet);
        cc->gameObject()->AddComponent<Walker>()->speed = Vec3(0.f);
        RunFor(0.2f);  // settle onto the floor first
        cc->GetComponent<Walker>()->speed = speed;
        return cc;
    }
    static Vec3 Feet(const CharacterController* cc) { return cc->transform()->position(); }
};

TEST_F(CharacterControllerTest, FallsToTheFloorAndStandsOnIt) {
    Floor();
    CharacterController* cc = Character(Vec3(0.f, 3.f, 0.f));
    cc->gameObject()->AddComponent<Walker>();
    // At 9.8 m/s² a 3 m drop takes about 0.78 s, so 0.3 s is still mid-fall, and the further 1.5 s
    // leaves ample time to land.
    RunFor(0.3f);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, -2.f) << "gravity builds up while airborne";
    RunFor(1.5f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc).y, kSkin, 0.01f);
    EXPECT_NEAR(glm::length(cc->velocity()), 0.f, 0.2f);
    // Compares against the height actually reached, not kSkin, so the tight 0.1 mm tolerance
    // catches slow sinking or creeping while standing.
    const float settled = Feet(cc).y;
    RunFor(1.f);
    EXPECT_NEAR(Feet(cc).y, settled, 1e-4f) << "standing still stays still";
}

TEST_F(CharacterControllerTest, WalksAtItsSpeedOnTheGround) {
    Floor();
    CharacterController* cc = Walking(Vec3(0.f), Vec3(0.f, 0.f, 3.f));
    RunFor(1.f);
    // The slack of 0.06 m equals 0.02 s of walking at 3 m/s.
    EXPECT_NEAR(Feet(cc).z, 3.f, 0.06f);
    EXPECT_NEAR(Feet(cc).y, kSkin, 0.01f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().z, 3.f, 0.01f);
}

TEST_F(CharacterControllerTest, AWallStopsItAndItSlidesAlongWhenGoingDiagonally) {
    Floor();
    Box("Wall", Vec3(0.f, 1.5f, 3.f), Vec3(20.f, 3.f, 0.2f));  // its face at z 2.9
    // The position is the capsule's axis, so it stops at 2.9 - 0.5 - 0.08 = 2.32.
    const float stop = 2.9f - 0.5f - kSkin;
    CharacterController* straight = Walking(Vec3(-5.f, 0.f, 0.f), Vec3(0.f, 0.f, 4.f));
    // The diagonal walker reaches z 2.32 after about 1.2 s and must spend the rest of its 2 s
    // sliding at the unchanged x speed of 2 m/s, ending near x 7.
    CharacterController* diagonal = Walking(Vec3(3.f, 0.f, 0.f), Vec3(2.f, 0.f, 2.f));
    RunFor(2.f);
    EXPECT_NEAR(Feet(straight).z, stop, 0.01f);
    EXPECT_NEAR(Feet(straight).x, -5.f, 1e-3f) << "no sideways drift";
    EXPECT_TRUE(HasFlag(straight->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(straight->isGrounded());
    EXPECT_NEAR(Feet(diagonal).z, stop, 0.01f);
    EXPECT_NEAR(Feet(diagonal).x, 3.f + 2.f * 2.f, 0.1f) << "keeps the motion along the wall";
    EXPECT_NEAR(diagonal->velocity().x, 2.f, 0.05f);
}

TEST_F(CharacterControllerTest, ThinWallsHoldAtAnySpeed) {
    Floor();
    // At 200 m/s even a 0.01 s frame covers 2 m, a hundred times the panel's 2 cm, so testing only
    // the end position of a move would miss it.
    Box("Panel", Vec3(0.f, 1.5f, 3.f), Vec3(20.f, 3.f, 0.02f));
    for (float speed : {10.f, 40.f, 200.f}) {
        SCOPED_TRACE(speed);
        CharacterController* cc = Walking(Vec3(0.f), Vec3(0.f, 0.f, speed));
        RunFor(0.5f);
        EXPECT_LT(Feet(cc).z, 3.f - 0.5f);
        // Left in place, this character would stand in front of the panel and stop the next one in
        // its stead.
        DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterControllerTest, ACornerHoldsItStill) {
    Floor();
    Box("North", Vec3(0.f, 1.5f, 3.f), Vec3(20.f, 3.f, 0.2f));
    Box("East", Vec3(3.f, 1.5f, 0.f), Vec3(0.2f, 3.f, 20.f));
    // A third, angled surface between the two walls gives the slide several contact directions to
    // resolve at once.
    Box("Slant", Vec3(2.f, 1.5f, 2.f), Vec3(0.2f, 3.f, 1.f))
        ->transform()
        ->SetEulerAngles(Vec3(0.f, 45.f, 0.f));
    for (const Vec3& speed : {Vec3(4.f, 0.f, 4.f), Vec3(5.f, 0.f, 3.f), Vec3(1.f, 0.f, 5.f)}) {
        SCOPED_TRACE(testing::Message() << speed.x << "," << speed.z);
        CharacterController* cc = Walking(Vec3(0.f), speed);
        RunFor(1.5f);
        const Vec3 held = Feet(cc);
        // Keeps the largest distance over 30 steps, because jitter that swings back to the start
        // would not show in the final position.
        float drift = 0.f;
        for (int i = 0; i < 30; ++i) {
            Step();
            drift = std::max(drift, glm::distance(Feet(cc), held));
        }
        EXPECT_LT(drift, 1e-3f);
        EXPECT_LT(held.x, 3.f - 0.5f);
        EXPECT_LT(held.z, 3.f - 0.5f);
        DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterControllerTest, StepsOntoLedgesNoHigherThanItsStepOffset) {
    // The cases close in on the 0.3 m step offset from both sides, with 0.29 and 0.35.
    const struct {
        float height;
        bool climbs;
    } ledges[] = {{0.1f, true}, {0.2f, true}, {0.29f, true}, {0.35f, false}, {1.f, false}};
    for (const auto& ledge : ledges) {
        SCOPED_TRACE(ledge.height);
        BoxCollider* floor = Floor();
        // Centring at half the height puts the top at exactly ledge.height. The block spans z 2 to
        // 8, and 2 s at 3 m/s bring a climber to about z 6, still on top.
        BoxCollider* block = Box("Ledge", Vec3(0.f, ledge.height / 2.f, 5.f), Vec3(10.f, ledge.height, 6.f));
        CharacterController* cc = Walking(Vec3(0.f), Vec3(0.f, 0.f, 3.f));  // stepOffset 0.3
        RunFor(2.f);
        if (ledge.climbs) {
            EXPECT_GT(Feet(cc).z, 3.f);
            EXPECT_NEAR(Feet(cc).y, ledge.height + kSkin, 0.01f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(Feet(cc).z, 2.f - 0.5f);
            EXPECT_NEAR(Feet(cc).y, kSkin, 0.01f);
        }
        // The casts give the braced list one common element type. Floor and ledge go too, since
        // the next case builds its own and an old, higher ledge would block it.
        for (Collider* c :
             {static_cast<Collider*>(floor), static_cast<Collider*>(block), static_cast<Collider*>(cc)})
            DestroyImmediate(c->gameObject());
    }
}

TEST_F(CharacterControllerTest, ClimbsGentleSlopesOnly) {
    const struct {
        float degrees;
        bool climbs;
    } slopes[] = {{25.f, true}, {40.f, true}, {55.f, false}, {70.f, false}};
    for (const auto& slope : slopes) {
        SCOPED_TRACE(slope.degrees);
        BoxCollider* floor = Floor();
        // A 10 m ramp whose low edge lies on the floor at z 1.
        const Quat tilt = Quaternion::Euler(-slope.degrees, 0.f, 0.f);
        // Guards the sign of the tilt: a ramp sloping down into the floor would let the steep
        // cases pass without testing anything.
        ASSERT_GT((tilt * Vector3::forward).y, 0.f);
        BoxCollider* ramp = Box("Ramp", Vec3(0.f), Vec3(6.f, 1.f, 10.f));
        ramp->transform()->SetRotation(tilt);
        // The local point (0, 0.5, -5) is the middle of the box's low top edge. Subtracting its
        // rotated offset places that edge at (0, 0, 1) for any angle.
        ramp->transform()->SetPosition(Vec3(0.f, 0.f, 1.f) - tilt * Vec3(0.f, 0.5f, -5.f));
        CharacterController* cc = Walking(Vec3(0.f, 0.f, -1.f), Vec3(0.f, 0.f, 3.f));
        RunFor(2.f);
        if (slope.climbs)
            EXPECT_GT(Feet(cc).y, 1.f);
        else
            EXPECT_LT(Feet(cc).y, 0.3f);
        for (Collider* c :
             {static_cast<Collider*>(floor), static_cast<Collider*>(ramp), static_cast<Collider*>(cc)})
            DestroyImmediate(c->gameObject());
    }
}

TEST_F(CharacterControllerTest, StandsOnABoxProp) {
    Floor();
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic prop" : "static prop");
        BoxCollider* prop = Box("Crate", Vec3(0.f, 0.5f, 0.f), Vec3(1.f));
        if (kinematic) prop->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // Lands off the crate's centre, so the x check below shows that it does not slide towards
        // an edge.
        CharacterController* cc = Character(Vec3(0.2f, 3.f, 0.1f));
        cc->gameObject()->AddComponent<Walker>();
        RunFor(1.5f);
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_NEAR(Feet(cc).y, 1.f + kSkin, 0.01f);
        EXPECT_NEAR(Feet(cc).x, 0.2f, 1e-3f);
        DestroyImmediate(cc->gameObject());
        DestroyImmediate(prop->gameObject());
    }
}

TEST_F(CharacterControllerTest, WalksOffAStepAndKeepsItsFeetOnTheGround) {
    Floor();
    Box("Stair", Vec3(0.f, 0.1f, -3.f), Vec3(4.f, 0.2f, 6.f));  // 0.2 m high, ends at z 0
    CharacterController* cc = Character(Vec3(0.f, 0.2f, -1.f));
    cc->gameObject()->AddComponent<Walker>();
    RunFor(0.3f);
    cc->GetComponent<Walker>()->speed = Vec3(0.f, 0.f, 3.f);
    bool everAirborne = false;
    // Checked on every step, because a short hop off the stair would be over before the loop ends.
    for (int i = 0; i < 60; ++i) {
        Step();
        everAirborne = everAirborne || !cc->isGrounded();
    }
    EXPECT_FALSE(everAirborne) << "a step down smaller than stepOffset is walked, not fallen";
    EXPECT_NEAR(Feet(cc).y, kSkin, 0.01f);
}

TEST_F(CharacterControllerTest, FollowsItsTransformWhenMovedByHand) {
    // A trampoline tween moves the character's Transform directly.
    Floor();
    Box("Pillar", Vec3(10.f, 1.f, 0.f), Vec3(2.f));
    CharacterController* cc = Walking(Vec3(0.f), Vec3(0.f));
    // The controller is not told of this move and has to pick up the new pose by itself.
    cc->transform()->SetPosition(Vec3(10.f, 4.f, 0.f));
    RunFor(1.f);
    EXPECT_NEAR(Feet(cc).y, 2.f + kSkin, 0.01f) << "lands on the pillar, not where it was";
    // The capsule now spans about y 2.08 to 4.08, so the query shows that the physics world moved
    // it as well, not just the Transform.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(10.f, 3.f, 0.f), 0.1f), (std::vector<Collider*>{cc}));
}

TEST_F(CharacterControllerTest, IsPushedOutOfWhatAppearsInsideIt) {
    Floor();
    CharacterController* cc = Walking(Vec3(0.f), Vec3(0.f));
    Box("Door", Vec3(0.f, 1.f, 0.6f), Vec3(4.f, 2.f, 0.4f));  // its face at z 0.4, 0.1 into the capsule
    RunFor(0.2f);
    // The capsule front reached z 0.5, so clearing the face at 0.4 takes at least 0.1 m of push
    // back along z, with none sideways.
    EXPECT_LT(Feet(cc).z, 0.4f - 0.5f + 1e-3f);
    EXPECT_NEAR(Feet(cc).x, 0.f, 1e-3f);
}

TEST_F(CharacterControllerTest, IgnoresTriggersAndItsOwnChildren) {
    Floor();
    TriggerBox("Zone", Vec3(0.f, 1.f, 2.f), Vec3(4.f, 2.f, 1.f));
    CharacterController* cc = Walking(Vec3(0.f), Vec3(0.f, 0.f, 3.f));
    GameObject* carried = GameObject::Create("Carried", cc->transform());
    // The prop spans z 0.35 to 0.85 from the character's axis and so overlaps the capsule front at
    // 0.5. Were it not ignored, it would block every step.
    carried->transform()->SetLocalPosition(Vec3(0.f, 1.f, 0.6f));
    carried->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));  // a solid prop held in front
    RunFor(1.f);
    EXPECT_NEAR(Feet(cc).z, 3.f, 0.1f);
    EXPECT_FALSE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, MoveReportsAboveAndStopsAtTheCeiling) {
    Floor();
    Box("Ceiling", Vec3(0.f, 3.f, 0.f), Vec3(10.f, 0.2f, 10.f));  // underside at 2.9
    CharacterController* cc = Walking(Vec3(0.f), Vec3(0.f));
    cc->GetComponent<Walker>()->SetEnabled(false);
    // Called directly, with no frame in between. The head starts at 2.08 and may rise to 2.9 -
    // 0.08 = 2.82, so only about 0.74 m of the 2 m asked for is travelled.
    const CollisionFlags flags = cc->Move(Vec3(0.f, 2.f, 0.f));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(Feet(cc).y + 2.f, 2.9f - kSkin, 0.01f);
}
}  // namespace
