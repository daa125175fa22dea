// Trigger overlaps: enter once, stay each later step, exit once, heard by both objects, for every
// kind of thing that moves; what happens when one side stops taking part, also from inside a
// hook; the layer matrix; colliders of one body.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsFixture.h"

namespace {
std::vector<std::string> g_events;  // "<hearer> <event> <other>", shared so destroyed hearers still tell

class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider* other) override { Record("enter", other); }
    void OnTriggerStay(Collider* other) override { Record("stay", other); }
    void OnTriggerExit(Collider* other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider* other) {
        g_events.push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
};

int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : g_events) n += e == event;
    return n;
}

class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        g_events.clear();
    }
    // A 2 m trigger cube at the origin that logs what it hears.
    BoxCollider* Zone() {
        BoxCollider* zone = TriggerBox("Zone", Vec3(0.f), Vec3(2.f));
        zone->gameObject()->AddComponent<TriggerLog>();
        return zone;
    }
};

// --- every kind of mover -------------------------------------------------------------------

struct Mover {
    const char* kind;
    // Builds a 1 m wide mover at x and returns how to bring it to x before the next step.
    std::function<std::function<void(float x)>(GameObject* go)> make;
};

const Mover kMovers[] = {
    {"static collider moved by its transform",
     [](GameObject* go) {
         go->AddComponent<SphereCollider>();
         return std::function<void(float)>(
             [go](float x) { go->transform()->SetPosition(Vec3(x, 0.f, 0.f)); });
     }},
    {"kinematic body moved by MovePosition",
     [](GameObject* go) {
         go->AddComponent<SphereCollider>();
         auto* rb = go->AddComponent<Rigidbody>();
         rb->SetIsKinematic(true);
         return std::function<void(float)>([rb](float x) { rb->MovePosition(Vec3(x, 0.f, 0.f)); });
     }},
    {"dynamic body flying at 10 m/s",
     [](GameObject* go) {
         go->AddComponent<SphereCollider>();
         auto* rb = go->AddComponent<Rigidbody>();
         rb->SetUseGravity(false);
         rb->SetVelocity(Vec3(10.f, 0.f, 0.f));  // 0.2 m per step
         return std::function<void(float)>([](float) {});
     }},
    {"character controller",
     [](GameObject* go) {
         auto* cc = go->AddComponent<CharacterController>();
         cc->SetHeight(1.f);  // a 1 m sphere
         return std::function<void(float)>(
             [cc](float x) { cc->Move(Vec3(x - cc->transform()->position().x, 0.f, 0.f)); });
     }},
};

TEST_F(TriggerTest, EnterOnceStayEachLaterStepExitOnceOnBothObjects) {
    for (const Mover& mover : kMovers) {
        SCOPED_TRACE(mover.kind);
        g_events.clear();
        BoxCollider* zone = Zone();
        GameObject* go = GameObject::Create("Mover");
        go->transform()->SetPosition(Vec3(-3.05f, 0.f, 0.f));
        go->AddComponent<TriggerLog>();
        auto moveTo = mover.make(go);
        // x = -3.05 + 0.2 k after step k: the 1 m mover overlaps the 2 m zone in steps 8 to 22.
        for (int k = 1; k <= 30; ++k) {
            moveTo(-3.05f + 0.2f * static_cast<float>(k));
            StepFixed();
            if (k == 8) {
                EXPECT_EQ(Count("Zone enter Mover"), 1) << "enters in the first overlapping step";
                EXPECT_EQ(Count("Zone stay Mover"), 0) << "no stay in the entering step";
            }
        }
        EXPECT_EQ(Count("Zone enter Mover"), 1);
        EXPECT_EQ(Count("Zone stay Mover"), 14);
        EXPECT_EQ(Count("Zone exit Mover"), 1);
        EXPECT_EQ(Count("Mover enter Zone"), 1);
        EXPECT_EQ(Count("Mover stay Zone"), 14);
        EXPECT_EQ(Count("Mover exit Zone"), 1);
        EXPECT_EQ(world->triggerPairCount(), 0);
        DestroyImmediate(go);
        DestroyImmediate(zone->gameObject());
    }
}

// --- one side stops ------------------------------------------------------------------------

struct Stop {
    const char* what;
    std::function<void(GameObject* mover, GameObject* zone)> act;
    bool zoneStops;         // else the mover does
    bool stopperHearsExit;  // the stopping collider's own object stays active
    bool deferred = false;  // Destroy: the frame it lands in still runs its fixed step first
};

const Stop kStops[] = {
    {"mover's collider disabled",
     [](GameObject* m, GameObject*) { m->GetComponent<Collider>()->SetEnabled(false); }, false, true},
    {"mover deactivated", [](GameObject* m, GameObject*) { m->SetActive(false); }, false, false},
    {"mover's parent deactivated",
     [](GameObject* m, GameObject*) { m->transform()->parent()->gameObject()->SetActive(false); }, false,
     false},
    {"mover destroyed", [](GameObject* m, GameObject*) { Destroy(m); }, false, false, true},
    {"mover's collider destroyed", [](GameObject* m, GameObject*) { Destroy(m->GetComponent<Collider>()); },
     false, true, true},
    {"zone's collider disabled",
     [](GameObject*, GameObject* z) { z->GetComponent<Collider>()->SetEnabled(false); }, true, true},
    {"zone destroyed", [](GameObject*, GameObject* z) { Destroy(z); }, true, false, true},
};

TEST_F(TriggerTest, StoppingInsideEndsThePairWithOneExitAndNothingAfter) {
    for (const Stop& stop : kStops) {
        SCOPED_TRACE(stop.what);
        g_events.clear();
        GameObject* zone = Zone()->gameObject();
        const Ref<GameObject> zoneRef(zone);
        GameObject* holder = GameObject::Create("Holder");
        GameObject* mover = GameObject::Create("Mover", holder->transform());
        mover->AddComponent<SphereCollider>();
        mover->AddComponent<TriggerLog>();
        StepFixed(3);
        ASSERT_EQ(Count("Zone stay Mover"), 2);
        g_events.clear();

        stop.act(mover, zone);
        StepFixed(3);  // a Destroy lands at the end of the first of these frames
        // The survivor hears first, while the stopping collider is still valid.
        std::vector<std::string> expected;
        if (stop.deferred) expected = {"Zone stay Mover", "Mover stay Zone"};
        expected.push_back(stop.zoneStops ? "Mover exit Zone" : "Zone exit Mover");
        if (stop.stopperHearsExit) expected.push_back(stop.zoneStops ? "Zone exit Mover" : "Mover exit Zone");
        EXPECT_EQ(g_events, expected);
        EXPECT_EQ(world->triggerPairCount(), 0);
        DestroyImmediate(holder);
        if (zoneRef) DestroyImmediate(zoneRef.get());
    }
}

TEST_F(TriggerTest, EnablingAgainReportsTheOverlapAsNew) {
    // What a scan volume does to forget what it holds: disable and enable in one frame.
    BoxCollider* zone = Zone();
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<SphereCollider>();
    mover->AddComponent<TriggerLog>();
    StepFixed(2);
    g_events.clear();
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    StepFixed();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Mover exit Zone", "Zone exit Mover", "Zone enter Mover",
                                                  "Mover enter Zone"}));
}

// --- from inside a hook ----------------------------------------------------------------------

class ClaimOnEnter : public Component {
public:
    enum class Action { DeactivateSelf, DestroyOther, DisableOwnCollider };
    Action action = Action::DeactivateSelf;
    void OnTriggerEnter(Collider* other) override {
        switch (action) {
            case Action::DeactivateSelf:
                gameObject()->SetActive(false);
                break;  // a star being claimed
            case Action::DestroyOther:
                Destroy(other->gameObject());
                break;
            case Action::DisableOwnCollider:
                GetComponent<Collider>()->SetEnabled(false);
                break;
        }
    }
};

TEST_F(TriggerTest, HooksThatEndThePairAreSafeAndTheSurvivorHearsOneExit) {
    const struct {
        ClaimOnEnter::Action action;
        std::vector<std::string> expected;  // what the player's log hears
    } cases[] = {
        {ClaimOnEnter::Action::DeactivateSelf, {"Player enter Star", "Player exit Star"}},
        {ClaimOnEnter::Action::DestroyOther, {"Player enter Star"}},  // the player goes; the star is told
        {ClaimOnEnter::Action::DisableOwnCollider, {"Player enter Star", "Player exit Star"}},
        // The star's own log comes after the claim: the pair is over before it would hear the enter.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        g_events.clear();
        CharacterController* player = Character(Vec3(0.f, -1.f, 0.f), "Player");
        player->gameObject()->AddComponent<TriggerLog>();
        const Ref<GameObject> playerRef(player->gameObject());
        BoxCollider* star =
            TriggerBox("Star", Vec3(0.f), Vec3(1.f));  // created after: the player hears first
        star->gameObject()->AddComponent<ClaimOnEnter>()->action = c.action;
        star->gameObject()->AddComponent<TriggerLog>();
        StepFixed(3);
        std::vector<std::string> heardByPlayer;
        for (const auto& e : g_events)
            if (e.rfind("Player ", 0) == 0) heardByPlayer.push_back(e);
        EXPECT_EQ(heardByPlayer, c.expected);
        if (c.action == ClaimOnEnter::Action::DestroyOther) {
            EXPECT_EQ(Count("Star exit Player"), 1);
        }
        EXPECT_EQ(world->triggerPairCount(), 0);
        if (playerRef) DestroyImmediate(playerRef.get());
        DestroyImmediate(star->gameObject());
    }
}

TEST_F(TriggerTest, ShuttingTheEngineDownReportsNothing) {
    Zone();
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<SphereCollider>();
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    mover->AddComponent<TriggerLog>();
    StepFixed(2);
    g_events.clear();
    engine.reset();
    EXPECT_TRUE(g_events.empty());
}

// --- what pairs at all -----------------------------------------------------------------------

TEST_F(TriggerTest, LayersTheMatrixSeparatesDoNotPair) {
    BoxCollider* zone = Zone();
    zone->gameObject()->SetLayer(9);
    GameObject* mover = GameObject::Create("Mover");
    mover->SetLayer(8);
    mover->AddComponent<SphereCollider>();
    Physics::IgnoreLayerCollision(8, 9);
    StepFixed(2);
    EXPECT_TRUE(g_events.empty());
    Physics::IgnoreLayerCollision(9, 8, false);
    StepFixed();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Zone enter Mover"}));
    Physics::IgnoreLayerCollision(8, 9);
    StepFixed();
    EXPECT_EQ(Count("Zone exit Mover"), 1) << "a pair the matrix now separates ends";
}

TEST_F(TriggerTest, ResizingATriggerKeepsOrEndsItsPairs) {
    BoxCollider* zone = Zone();
    GameObject* mover = GameObject::Create("Mover");
    mover->transform()->SetPosition(Vec3(1.2f, 0.f, 0.f));
    mover->AddComponent<SphereCollider>();
    StepFixed();
    zone->SetSize(Vec3(3.f));
    StepFixed();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Zone enter Mover", "Zone stay Mover"}))
        << "reshaping is no exit";
    zone->SetSize(Vec3(1.f));
    StepFixed();
    EXPECT_EQ(Count("Zone exit Mover"), 1);
}

TEST_F(TriggerTest, ACharacterDoesNotMeetTriggersOfItsOwnBody) {
    // A hider's prop is a trigger below its controller: it must not report its own character,
    // but it does meet the world.
    CharacterController* hider = Character(Vec3(0.f), "Hider");
    GameObject* prop = GameObject::Create("Prop", hider->transform());
    prop->AddComponent<TriggerLog>();
    prop->AddComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Crate", Vec3(0.f, 0.f, 0.9f), Vec3(1.f));
    StepFixed(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Prop enter Crate", "Prop stay Crate"}));
}
}  // namespace
