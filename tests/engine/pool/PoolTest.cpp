/*
 * Tests the object pools by counting calls. The template's build function and the hooks of a
 * component on both root and child bump counters, which the tests compare with the pools' own
 * counts of spawned and waiting objects. A coin goes out through Spawn, back through Despawn under
 * a pool name and out again, and comparing pointers shows whether it was reused. The pools are
 * reached through static calls, so the name alone ties a Despawn to the next Spawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/pool/Pools.h"
#include "support/EngineFixture.h"

namespace {
// Counts its hooks; a coin with a spark child, both counting.
class Counter : public Component {
public:
    // Reuse does not reset these, so they add up over the object's life: a second spawn of the
    // same coin reads 2.
    int spawned = 0, despawned = 0, enabled = 0, disabled = 0, destroyed = 0;
    // Points at a count outside the component, since its own counts cannot be read once it is
    // destroyed. Null leaves destruction uncounted.
    int* destroyCount = nullptr;
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
    void OnDestroy() override {
        if (destroyCount) ++*destroyCount;
    }
};

class PoolTest : public EngineFixture {
protected:
    // Goes up when a coin is really constructed; a reused one leaves it alone.
    int builds = 0;
    // Shared by the root and spark of every coin, so one destroyed coin adds 2.
    int destroyed = 0;
    std::unique_ptr<Template<Counter>> coin;

    void SetUp() override {
        EngineFixture::SetUp();
        // Making the template builds nothing yet: the function runs when a spawn finds no coin
        // waiting, so builds is still 0 after SetUp.
        coin = std::make_unique<Template<Counter>>("Coin", [this](GameObject& root) {
            ++builds;
            // Differs from the default scale of 1, so a reuse that merely reset the scale to 1
            // would be noticed.
            root.transform()->SetLocalScale(Vec3(0.5f));
            auto* spark = GameObject::Create("Spark", root.transform())->AddComponent<Counter>();
            spark->destroyCount = &destroyed;
            auto* main = root.AddComponent<Counter>();
            main->destroyCount = &destroyed;
            // Spawn hands this component back, so the pointer a test holds belongs to the root and
            // Spark() can search downwards from it.
            return main;
        });
    }
    Counter* Spark(Counter* c) {
        return c->transform()->Find("Spark")->gameObject()->GetComponent<Counter>();
    }
};
}  // namespace

TEST_F(PoolTest, SpawnBuildsOnceThenReusesWithTheHooks) {
    Transform* parent = GameObject::Create("map")->transform();
    // Moves the parent off the origin: a pose wrongly taken as local would put the coin at x = 101
    // instead of 1.
    parent->SetPosition(Vec3(100.f, 0.f, 0.f));
    Counter* c = Pools::Spawn(*coin, "Coin", parent, Vec3(1.f, 2.f, 3.f), Quaternion::Euler(0.f, 90.f, 0.f));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(c->gameObject()->name(), "Coin(Clone)");
    EXPECT_EQ(c->transform()->parent(), parent);
    EXPECT_NEAR(glm::length(c->transform()->position() - Vec3(1.f, 2.f, 3.f)), 0.f, 1e-5) << "a world pose";
    EXPECT_EQ(c->spawned, 1);
    EXPECT_EQ(Spark(c)->spawned, 1) << "children get the hook too";
    EXPECT_EQ(Pools::CountSpawned("Coin"), 1);

    c->transform()->SetLocalScale(Vec3(0.f));  // shrunk away before going back, as a pickup does
    ASSERT_TRUE(Pools::Despawn(c->gameObject(), "Coin"));
    EXPECT_EQ(c->despawned, 1);
    EXPECT_EQ(Spark(c)->despawned, 1);
    EXPECT_EQ(c->disabled, 1) << "hooks run before it is switched off";
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->transform()->parent(), Pools::Container());
    EXPECT_TRUE(Pools::IsDespawned(c->gameObject()));
    EXPECT_EQ(Pools::CountAvailable("Coin"), 1);
    EXPECT_EQ(Pools::CountSpawned("Coin"), 0);

    Counter* again = Pools::Spawn(*coin, "Coin");
    EXPECT_EQ(again, c) << "the same object comes back";
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(again->spawned, 2);
    // Enabled once when built and once more when taken out again.
    EXPECT_EQ(again->enabled, 2);
    EXPECT_TRUE(again->gameObject()->activeInHierarchy());
    EXPECT_EQ(again->transform()->parent(), nullptr);
    EXPECT_EQ(again->gameObject()->scene(), SceneManager::GetActiveScene());
    EXPECT_NEAR(glm::length(again->transform()->position()), 0.f, 1e-6) << "no pose: the origin";
    EXPECT_EQ(again->transform()->localScale(), Vec3(0.5f)) << "the built scale is given back";
    EXPECT_EQ(Pools::CountAvailable("Coin"), 0);

    // The first coin is still out, so nothing waits under this name.
    Counter* second = Pools::Spawn(*coin, "Coin");
    EXPECT_NE(second, c);
    EXPECT_EQ(builds, 2) << "an empty pool builds";
    EXPECT_EQ(Pools::CountSpawned("Coin"), 2);
}

TEST_F(PoolTest, GivingBackTwiceOrAnAbsentObjectIsRefused) {
    Counter* c = Pools::Spawn(*coin, "Coin");
    ASSERT_TRUE(Pools::Despawn(c, "Coin"));
    // Starts after the accepted Despawn, so the three warnings belong to the three refusals.
    LogCapture capture;
    EXPECT_FALSE(Pools::Despawn(c, "Coin"));
    EXPECT_FALSE(Pools::Despawn(c, "Other")) << "already waiting, whichever pool is named";
    // The cast gives the null a definite type, as Despawn is called with component pointers too.
    EXPECT_FALSE(Pools::Despawn(static_cast<GameObject*>(nullptr), "Coin"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(capture.Contains("already in pool 'Coin'"));
    EXPECT_EQ(c->despawned, 1) << "no second hook";
    EXPECT_EQ(Pools::CountAvailable("Coin"), 1);
    EXPECT_EQ(Pools::CountAvailable("Other"), 0);

    // A hook that gives its object back again is refused the same way.
    struct Eager : Component {
        // Runs while the outer Despawn is still at work; the count of 1 below shows that the
        // object was entered once.
        void OnDespawned() override { Pools::Despawn(gameObject(), "Eager"); }
    };
    GameObject* hand = GameObject::Create("placed by hand");
    hand->AddComponent<Eager>();
    EXPECT_TRUE(Pools::Despawn(hand, "Eager")) << "an object that never came from a pool is taken in";
    EXPECT_EQ(Pools::CountAvailable("Eager"), 1);
}

TEST_F(PoolTest, DestroyedObjectsAndSceneLoadsLeaveNoDanglingEntries) {
    SceneManager::Register(0, "Level", [](Scene&) {});
    SceneManager::Register(1, "Next", [](Scene&) {});
    SceneManager::LoadScene(0);
    Counter* out = Pools::Spawn(*coin, "Coin");
    Counter* waiting = Pools::Spawn(*coin, "Coin");
    Pools::Despawn(waiting, "Coin");
    Destroy(out->gameObject());
    // Destroy is checked after a step, whereas DestroyImmediate below is checked at once.
    Step();
    EXPECT_EQ(Pools::CountSpawned("Coin"), 0) << "a destroyed object drops out";

    DestroyImmediate(waiting->gameObject());
    EXPECT_EQ(Pools::CountAvailable("Coin"), 0);
    Counter* fresh = Pools::Spawn(*coin, "Coin");
    // One build each for out, waiting and fresh.
    EXPECT_EQ(builds, 3) << "a destroyed waiting object is never handed out";
    Pools::Despawn(fresh, "Coin");

    // Drops what the two coins destroyed above added, so the load is measured by itself: one
    // waiting coin with two counters gives 2.
    destroyed = 0;
    SceneManager::LoadScene(1);
    EXPECT_EQ(destroyed, 2) << "the load takes the container and what waits in it";
    EXPECT_EQ(Pools::CountAvailable("Coin"), 0);
    Counter* next = Pools::Spawn(*coin, "Coin");
    EXPECT_EQ(builds, 4);
    EXPECT_EQ(next->gameObject()->scene(), SceneManager::GetActiveScene());
    Pools::Despawn(next, "Coin");
    // The old container went with its scene, so a new one has to be made in the scene now active.
    EXPECT_EQ(Pools::Container()->gameObject()->scene(), SceneManager::GetActiveScene());
}

TEST_F(PoolTest, PoolsAreSeparateByName) {
    Counter* a = Pools::Spawn(*coin, "A");
    Pools::Despawn(a, "A");
    Counter* b = Pools::Spawn(*coin, "B");
    EXPECT_NE(a, b);
    EXPECT_EQ(Pools::CountAvailable("A"), 1);
    EXPECT_EQ(Pools::CountSpawned("B"), 1);
    Pools::Despawn(b, "A");  // given back to another pool than it came from
    EXPECT_EQ(Pools::CountSpawned("B"), 0);
    // Both a and b now wait here, although b was spawned under the other name.
    EXPECT_EQ(Pools::CountAvailable("A"), 2);
}
