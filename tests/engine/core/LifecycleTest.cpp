// The lifecycle order the game relies on: creation, enable, first frame, per-frame, late,
// fixed, disable, destroy; deferred destruction; activation of hierarchies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "support/EngineFixture.h"

namespace {
// Hooks of all the test components append here in call order, so one list shows the order across
// objects as well as within one.
std::vector<std::string> g_calls;

// Writes "id.Hook" for each hook it overrides. The default id "r" is what appears when a hook runs
// before the test has given the component its own name.
class Recorder : public Component {
public:
    std::string id = "r";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(id + ".Focus" + (f ? "1" : "0")); }
    void OnApplicationPause(bool p) override { g_calls.push_back(id + ".Pause" + (p ? "1" : "0")); }
    void OnApplicationQuit() override { g_calls.push_back(id + ".Quit"); }
};

class Idle : public Component {};

class LifecycleTest : public EngineFixture {
protected:
    // The list is a global that outlives each test, so calls left by an earlier one are dropped
    // before the test body starts.
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
    // Because the name comes late, Make("x") on an active object logs "r.Awake" and "r.OnEnable"
    // first, and "x.Start" only in the next frame. Tests that compare the whole list clear it
    // after calling this.
    Recorder* Make(const std::string& id, Transform* parent = nullptr) {
        auto* go = GameObject::Create(id, parent);
        auto* r = go->AddComponent<Recorder>();
        r->id = id;  // set after Awake: AddComponent at run time awakes at once
        return r;
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFramesRunInTheDocumentedOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"})) << "Awake and OnEnable run inside AddComponent";
    g_calls.clear();
    Step();  // 1/60 s: no fixed step yet
    EXPECT_EQ(g_calls, (Calls{"r.Start", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    Step();  // game time reaches 0.033 s: one 0.02 s fixed step, before Update
    EXPECT_EQ(g_calls, (Calls{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

// Counts fixed steps rather than frames: 60 frames of 1/60 s make one second, and 1 / 0.02 = 50.
TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    Make("f");
    int fixed = 0;
    Step(60);
    // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
    for (auto& c : g_calls) fixed += c == "f.FixedUpdate";
    EXPECT_EQ(fixed, 50) << "one second of game time holds fifty 0.02 s steps";
    g_calls.clear();
    // 0.05 s holds two whole 0.02 s steps, and the remaining 0.01 s is too short for a third.
    engine->Step(0.05f);  // a slow frame runs two steps
    int inSlow = 0;
    for (auto& c : g_calls) inSlow += c == "f.FixedUpdate";
    EXPECT_EQ(inSlow, 2);
}

TEST_F(LifecycleTest, ComponentsWithoutHooksAreNeverCalled) {
    auto* go = GameObject::Create("idle");
    go->AddComponent<Idle>();
    Step(3);
    EXPECT_TRUE(g_calls.empty());
}

// Instantiate holds the hooks back while the builder runs. If Awake ran inside AddComponent here,
// as it does at run time, the list would begin with "r.Awake" instead of "built.Awake".
TEST_F(LifecycleTest, InstantiateAwakesOnlyAfterTheBuilderHasFinished) {
    Template<Recorder> tmpl("Thing", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->id = "built";  // must be visible in Awake
        // Parenting the child to the root makes it part of the instance, so its hooks are held
        // back too and run after the root's pair.
        auto* child = GameObject::Create("child", root.transform());
        child->AddComponent<Recorder>()->id = "child";
        return r;
    });
    Recorder* r = Instantiate(tmpl, nullptr, Vec3(1, 2, 3), Quaternion::identity);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gameObject()->name(), "Thing(Clone)");
    EXPECT_EQ(r->transform()->position(), Vec3(1, 2, 3));
    EXPECT_EQ(g_calls, (Calls{"built.Awake", "built.OnEnable", "child.Awake", "child.OnEnable"}));
}

// Switching the parent's object off and on reaches the child without touching the child's own
// flag. Both passes go parent first, and the second gives OnEnable alone because Awake has already
// run for these components.
TEST_F(LifecycleTest, DeactivationDisablesTheHierarchyAndReactivationDoesNotAwakeAgain) {
    Recorder* parent = Make("p");
    Make("c", parent->transform());
    Step();
    g_calls.clear();
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(g_calls, (Calls{"p.OnDisable", "c.OnDisable"}));
    Step();
    EXPECT_EQ(g_calls.size(), 2u) << "inactive objects get no per-frame calls";
    g_calls.clear();
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"p.OnEnable", "c.OnEnable"}));
}

// Awake waits for the object to become active, not for a frame: the step in between adds nothing,
// while SetActive(true) runs both hooks before it returns.
TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesOnFirstActivation) {
    auto* go = GameObject::Create("late");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    Step();
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
    // This switches off the component while its object stays active. The three calls in the list
    // are then Awake, OnEnable and a single OnDisable.
    r->SetEnabled(false);
    r->SetEnabled(false);
    EXPECT_EQ(g_calls.back(), "r.OnDisable");
    EXPECT_EQ(g_calls.size(), 3u) << "disabling twice calls OnDisable once";
}

// Start belongs to the first frame in which the component is enabled. Two frames pass while it is
// disabled without using up that call, and the frame after enabling delivers it once.
TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    auto* go = GameObject::Create("d");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 0);
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 1);
}

// Destroy marks the object, and the hooks that end its life run when the next frame closes. Raw
// pointers such as r may be used until that step and not after it, which is why the later checks
// go through the refs.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoAbsent) {
    Recorder* r = Make("x");
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(r->gameObject());
    Step();
    g_calls.clear();
    Destroy(r->gameObject());
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(r->gameObject()->IsPendingDestroy());
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), nullptr) << "pending objects are not found";
    Step();
    // The marked object still gets its full frame before the two closing hooks. The fixed step is
    // there because this second frame brings game time to about 0.033 s, past the first 0.02 s
    // mark.
    EXPECT_EQ(g_calls, (Calls{"x.FixedUpdate", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref, Ref<Recorder>()) << "a destroyed object equals absent";
}

// The child is never passed to Destroy, so its ref can empty only through its parent.
TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndDelayedDestroyWaitsGameTime) {
    Recorder* p = Make("p");
    Recorder* c = Make("c", p->transform());
    Ref<Recorder> child(c);
    Destroy(p->gameObject());
    Step();
    EXPECT_FALSE(child);

    Recorder* later = Make("later");
    Ref<Recorder> laterRef(later);
    Destroy(later->gameObject(), 0.5f);
    // The delay is 0.5 s: after 0.4 s the object must still exist, and after 0.6 s in total it
    // must be gone.
    RunFor(0.4f);
    EXPECT_TRUE(laterRef);
    RunFor(0.2f);
    EXPECT_FALSE(laterRef);
}

// Destroys one component and checks that its object, and the child object below it, carry on.
TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    Recorder* r = Make("comp");
    Recorder* sibling = Make("sibling");
    sibling->transform()->SetParent(r->transform());
    // The object is fetched while the component still exists, since r must not be used after the
    // step that destroys it.
    GameObject* go = r->gameObject();
    Step();
    g_calls.clear();
    Destroy(r);
    Step();
    // The order also shows that a frame runs phase by phase: both components get FixedUpdate
    // before either gets Update, and the destroy hooks come after the last LateUpdate.
    EXPECT_EQ(g_calls, (Calls{"comp.FixedUpdate", "sibling.FixedUpdate", "comp.Update", "sibling.Update",
                              "comp.LateUpdate", "sibling.LateUpdate", "comp.OnDisable", "comp.OnDestroy"}))
        << "the component alone: disabled, then its destroy hook, at the end of the frame";
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (Calls{"sibling.FixedUpdate", "sibling.Update", "sibling.LateUpdate"}));
}

// Destruction asked for by a destroy hook happens in the same frame, however long the chain.
class Chained : public Component {
public:
    // A ref rather than a raw pointer, so the test in OnDestroy reads false if the next object has
    // already gone.
    Ref<GameObject> next;
    void OnDestroy() override {
        g_calls.push_back(gameObject()->name() + ".OnDestroy");
        if (next) Destroy(next.get());
    }
};

// Only link0 is destroyed by the test. Each hook then asks for the next link while destruction is
// already under way, so the engine has to keep going until no requests remain. Handling just the
// requests present at the start would leave link1 alive after the step.
TEST_F(LifecycleTest, ADestroyHookCanDestroyMoreInTheSameFrame) {
    std::vector<Ref<GameObject>> chain;
    Chained* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto* link = GameObject::Create("link" + std::to_string(i))->AddComponent<Chained>();
        chain.emplace_back(link->gameObject());
        // Links each object to the one made after it; the last one keeps an empty ref, which ends
        // the chain.
        if (previous) previous->next = link->gameObject();
        previous = link;
    }
    Step();
    g_calls.clear();
    Destroy(chain[0].get());
    Step();
    EXPECT_EQ(g_calls, (Calls{"link0.OnDestroy", "link1.OnDestroy", "link2.OnDestroy", "link3.OnDestroy",
                              "link4.OnDestroy"}));
    for (const Ref<GameObject>& link : chain) EXPECT_FALSE(link);
}

// The per-frame walk covers the components subscribed when it began: one re-enabled during the
// walk (and so subscribed again at the end of the list) is not called a second time that frame.
class Toggler : public Component {
public:
    Ref<Recorder> target;
    bool armed = false;  // toggles the target in this frame's update
    void Update() override {
        g_calls.push_back("toggler.Update");
        if (!armed || !target) return;
        // Disarmed before the toggling, so one arming gives one disable and enable pair and later
        // frames leave the target alone.
        armed = false;
        target->SetEnabled(false);
        target->SetEnabled(true);
    }
};

// The target updates first, and then the toggler disables and enables it, which moves it to the
// end of the list. The walk in progress must not reach it there, so "first.Update" appears once,
// and the new order shows in the following frame.
TEST_F(LifecycleTest, TheUpdateWalkCallsEachComponentOncePerFrame) {
    Recorder* first = Make("first");
    auto* toggler = GameObject::Create("toggler")->AddComponent<Toggler>();
    toggler->target = first;
    Step();
    g_calls.clear();
    toggler->armed = true;
    Step();
    // Whether a fixed step falls in a given frame depends on accumulated time, which does not
    // matter here, so those calls are removed before comparing.
    std::erase_if(g_calls, [](const std::string& call) { return call.ends_with(".FixedUpdate"); });
    EXPECT_EQ(g_calls, (Calls{"first.Update", "toggler.Update", "first.OnDisable", "first.OnEnable",
                              "first.LateUpdate"}));
    g_calls.clear();
    Step();
    std::erase_if(g_calls, [](const std::string& call) { return call.ends_with(".FixedUpdate"); });
    EXPECT_EQ(g_calls, (Calls{"toggler.Update", "first.Update", "first.LateUpdate"}))
        << "the next frame, each once, the re-enabled one now last";
}

// The inactive component was awake before its object was switched off. Focus and pause pass it by,
// but quit still reaches it, and the second NotifyQuit adds nothing to the list.
TEST_F(LifecycleTest, FocusPauseAndQuitReachActiveComponents) {
    Make("on");
    Recorder* off = Make("off");
    off->gameObject()->SetActive(false);
    g_calls.clear();
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    engine->NotifyQuit();
    engine->NotifyQuit();
    EXPECT_EQ(g_calls, (Calls{"on.Focus0", "on.Pause1", "on.Quit", "off.Quit"}))
        << "quit reaches every awoken component, once";
}

TEST_F(LifecycleTest, FindAndCountObjectsOfType) {
    Make("a");
    Recorder* b = Make("b");
    Make("c")->gameObject()->SetActive(false);
    EXPECT_EQ(CountObjectsOfType<Recorder>(), 2);
    // Passing true counts components on inactive objects as well, which adds "c" to the two active
    // ones.
    EXPECT_EQ(CountObjectsOfType<Recorder>(true), 3);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>()->id, "a");
    // The search returns "a" as the first match, so once that object is destroyed the same search
    // has to move on to "b".
    Destroy(FindFirstObjectOfType<Recorder>()->gameObject());
    Step();
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), b);
}

// The thrower is created first, so its Update runs before that of "after". The second component is
// called only if the exception is caught around the single hook and not around the whole walk.
TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    Make("after");
    // The capture has to exist before the step, because the message is logged during that frame.
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("Update of 't' threw: boom"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "after.Update"), g_calls.end());
}
}  // namespace
