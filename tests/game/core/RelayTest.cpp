// The typed relay: order, duplicate refusal, one-shots, changes made during a dispatch,
// exceptions, and listeners whose object has been destroyed.
#include "game/core/Relay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// Shared by the listeners of all the tests here that use Listener; RelayTest clears it before each
// test.
std::vector<std::string> g_calls;

// Each method notes its id before it acts, so the order of calls is on record even when the method
// then changes the relay or throws.
struct Listener {
    std::string id;
    Relay<>* relay = nullptr;
    Listener* other = nullptr;  // the one Drop removes
    void Hear() { g_calls.push_back(id); }
    void HearTwice() { g_calls.push_back(id + "'"); }
    void Leave() {
        g_calls.push_back(id);
        relay->RemoveListener(this, &Listener::Leave);
    }
    void Drop() {
        g_calls.push_back(id);
        relay->RemoveListener(other, &Listener::Hear);
    }
    void Recruit() {
        g_calls.push_back(id);
        relay->AddListener(other, &Listener::Hear);
        relay->AddOnce(other, &Listener::HearTwice);
    }
    void Fail() {
        g_calls.push_back(id);
        throw std::runtime_error("listener failed");
    }
    // Notes the number of one-shots before dispatching again, which shows whether the running one
    // has already left the list.
    void ReDispatch() {
        g_calls.push_back(id + " (one-shots left " + std::to_string(relay->OneShotCount()) + ")");
        relay->Dispatch();
    }
};

using Calls = std::vector<std::string>;

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Relay<> relay;
    Listener a{"a", &relay}, b{"b", &relay}, c{"c", &relay};
};

TEST_F(RelayTest, ListenersRunNewestFirstAndAnEqualOneIsRefused) {
    EXPECT_TRUE(relay.AddListener(&a, &Listener::Hear));
    EXPECT_TRUE(relay.AddListener(&b, &Listener::Hear));
    EXPECT_TRUE(relay.AddListener(&a, &Listener::HearTwice)) << "another function of the same object";
    EXPECT_FALSE(relay.AddListener(&a, &Listener::Hear)) << "same object and function";
    relay.Dispatch();
    // Registered as a, b, a', and called in reverse.
    EXPECT_EQ(g_calls, (Calls{"a'", "b", "a"}));

    EXPECT_TRUE(relay.RemoveListener(&a, &Listener::Hear));
    EXPECT_FALSE(relay.RemoveListener(&a, &Listener::Hear)) << "the one registration is gone";
    g_calls.clear();
    relay.Dispatch();
    EXPECT_EQ(g_calls, (Calls{"a'", "b"}));

    // Puts b in a second time, so RemoveAll has to clear a repeated registration too.
    EXPECT_TRUE(relay.AddListener(&b, &Listener::Hear, /*allowDuplicates=*/true));
    relay.RemoveAll();
    g_calls.clear();
    relay.Dispatch();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(RelayTest, ChangesDuringADispatchCallEachRemainingListenerOnce) {
    Listener old{"old"}, dropped{"dropped"}, recruit{"recruit"};
    a.other = &dropped;
    b.other = &recruit;
    relay.AddListener(&old, &Listener::Hear);
    relay.AddListener(&dropped, &Listener::Hear);
    relay.AddListener(&a, &Listener::Drop);     // removes an older one not called yet
    relay.AddListener(&c, &Listener::Leave);    // removes itself
    relay.AddListener(&b, &Listener::Recruit);  // adds a listener and a one-shot
    relay.Dispatch();
    // The walk would be b, c, a, dropped, old. c removes itself without making the walk miss a,
    // and a removes dropped just before its turn.
    EXPECT_EQ(g_calls, (Calls{"b", "c", "a", "old"})) << "added ones wait for the next dispatch";

    g_calls.clear();
    relay.Dispatch();
    // recruit is now the newest and runs first. b tries to recruit again, but both registrations
    // are still listed and are refused, so each runs once; a finds nothing left to drop.
    EXPECT_EQ(g_calls, (Calls{"recruit", "b", "a", "old", "recruit'"}));
}

TEST_F(RelayTest, OneShotsRunAfterPersistentOnesAndAreRemovedBeforeTheirCall) {
    relay.AddListener(&a, &Listener::Hear);
    EXPECT_TRUE(relay.AddOnce(&c, &Listener::Hear));
    // One-shots run newest first as well, so b is called while c is still listed.
    EXPECT_TRUE(relay.AddOnce(&b, &Listener::ReDispatch));
    EXPECT_FALSE(relay.AddOnce(&b, &Listener::ReDispatch));
    relay.Dispatch();
    // b dispatches again from its own call: it has already left the list, so it is not called
    // a second time, and c (still listed) is called by that inner dispatch only.
    EXPECT_EQ(g_calls, (Calls{"a", "b (one-shots left 1)", "a", "c"}));
    // Both one-shots are used up, so another dispatch reaches only the persistent listener.
    g_calls.clear();
    relay.Dispatch();
    EXPECT_EQ(g_calls, (Calls{"a"}));
}

TEST_F(RelayTest, AnExceptionLeavesDispatchAndStopsTheWalk) {
    relay.AddListener(&a, &Listener::Hear);
    relay.AddListener(&b, &Listener::Fail);
    relay.AddListener(&c, &Listener::Hear);
    relay.AddOnce(&c, &Listener::HearTwice);
    EXPECT_THROW(relay.Dispatch(), std::runtime_error);
    // a is older than b, so the exception comes before its turn.
    EXPECT_EQ(g_calls, (Calls{"c", "b"}));
    // The exception must not cost any registration, not even that of the listener that threw.
    EXPECT_EQ(relay.ListenerCount(), 3);
    EXPECT_EQ(relay.OneShotCount(), 1) << "the one-shot was never reached";
}

TEST(RelayPayloadTest, CarriesItsArgumentToMemberFunctionsAndKeyedFunctions) {
    struct Counter {
        int total = 0;
        void Add(int v) { total += v; }
        void AddRef(const int& v) { total += 10 * v; }
    } counter;
    Relay<int> relay;
    relay.AddListener(&counter, &Counter::Add);
    relay.AddListener(&counter, &Counter::AddRef);
    std::string seen;
    // Lambdas cannot be compared with each other, so the address of this variable identifies the
    // registration, both for refusing a second one and for removing it.
    int key = 0;
    EXPECT_TRUE(relay.AddListener(&key, [&](int v) { seen += std::to_string(v); }));
    EXPECT_FALSE(relay.AddListener(&key, [&](int) { seen += "again"; })) << "same key";
    relay.Dispatch(3);
    // Add gives 3 and AddRef gives 10 * 3, so 33 shows that each ran once, whether it takes the
    // value or a reference.
    EXPECT_EQ(counter.total, 33);
    EXPECT_EQ(seen, "3");
    EXPECT_TRUE(relay.RemoveListener(&key));
    relay.Dispatch(1);
    EXPECT_EQ(seen, "3");
}

// A listener that is a component, so its life ends with its game object, unlike the plain structs
// above.
class Ear : public Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};
class RelayObjectTest : public EngineFixture {};

TEST_F(RelayObjectTest, AListenerWhoseObjectWasDestroyedIsDroppedWhenReached) {
    Relay<> relay;
    auto* alive = GameObject::Create("Alive")->AddComponent<Ear>();
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Ear>();
    relay.AddListener(alive, &Ear::Hear);
    relay.AddListener(doomed, &Ear::Hear);
    relay.AddOnce(doomed, &Ear::Hear);
    // Nobody takes doomed off the relay. The dispatch itself has to notice the dead object, skip
    // the call and drop both registrations, the persistent one and the one-shot.
    DestroyImmediate(doomed->gameObject());
    relay.Dispatch();
    EXPECT_EQ(alive->heard, 1);
    EXPECT_EQ(relay.ListenerCount(), 1);
    EXPECT_EQ(relay.OneShotCount(), 0);
}

}  // namespace
