// The global managers' base: find or create, survive loads, the quit and duplicate texts, and
// the lighter variants and ZEBehaviour's cached accessors built on it.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/SingletonDestroy.h"
#include "game/core/SingletonDontDestroy.h"
#include "game/core/ZEBehaviour.h"
#include "game/core/ZESingletonDestroy.h"
#include "support/EngineFixture.h"

namespace {

// Empty classes, one for each base under test. Each base is a template over the derived class, so
// every one of them has an instance of its own.
class RadioManager : public Singleton<RadioManager> {};
class SceneBound : public SingletonDestroy<SceneBound> {};
class LazyKept : public SingletonDontDestroy<LazyKept> {};
class ZEBound : public ZESingletonDestroy<ZEBound> {};

// The tests count log lines by this text, so a change of wording in the base has to be made here
// too.
const char* const kQuitWarning =
    "[Singleton] Instance 'RadioManager' already destroyed on application quit. Won't create again - "
    "returning null.";
const char* const kDuplicateError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
    "the scene might fix it.";

class SingletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene builds nothing, so whatever is found after loading it has survived from
        // before.
        SceneManager::Register(0, "Empty", [](Scene&) {});
    }
    // Includes the step, so the old scene's objects are gone when this returns.
    void LoadEmptyScene() {
        SceneManager::LoadScene(0);
        Step();
    }
    Scene* Persistent() { return engine->scenes().persistentScene(); }
};

TEST_F(SingletonTest, InstanceCreatesOneNamedObjectKeptAcrossLoads) {
    LogCapture log;
    // A Ref turns false once its object is destroyed, so testing the same handle after the load
    // proves survival, not creation of a new manager.
    Ref<RadioManager> first = RadioManager::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject()->name(), "(singleton) RadioManager");
    EXPECT_EQ(first->gameObject()->scene(), Persistent());

    LoadEmptyScene();
    EXPECT_TRUE(first) << "the manager survives a scene load";
    EXPECT_EQ(RadioManager::Instance(), first);
    EXPECT_EQ(CountObjectsOfType<RadioManager>(), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonTest, AManagerPlacedInASceneRegistersItselfAndSurvivesLoads) {
    // Instance was not read before this, so the getter has to return the placed component instead
    // of making a second one. It keeps its own object name, without the prefix of a created one.
    auto* placed = GameObject::Create("Radio")->AddComponent<RadioManager>();
    EXPECT_EQ(RadioManager::Instance(), placed);
    EXPECT_EQ(placed->gameObject()->scene(), Persistent());
    LoadEmptyScene();
    EXPECT_EQ(RadioManager::Instance(), placed);
    EXPECT_EQ(placed->gameObject()->name(), "Radio");
}

TEST_F(SingletonTest, AfterTheQuitNotificationInstanceIsAbsentAndWarnsOnEveryRead) {
    // Creates the manager, so that there is one to receive the quit notification.
    RadioManager::Instance();
    engine->NotifyQuit();
    DestroyImmediate(FindFirstObjectOfType<RadioManager>()->gameObject());
    LogCapture log;
    EXPECT_FALSE(RadioManager::Instance());
    // Read twice on purpose: the warning belongs to each read, not just to the first.
    EXPECT_FALSE(RadioManager::Instance());
    EXPECT_EQ(log.Count(LogLevel::Warning, kQuitWarning), 2);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(CountObjectsOfType<RadioManager>(), 0) << "nothing is created after quit";
}

TEST_F(SingletonTest, TheQuitFlagBelongsToOneEngine) {
    // The manager's own quit hook alone (the engine itself is not quitting) makes it absent...
    RadioManager::Instance()->OnApplicationQuit();
    {
        LogCapture log;
        EXPECT_FALSE(RadioManager::Instance());
        EXPECT_EQ(log.Count(LogLevel::Warning, kQuitWarning), 1);
    }
    // ...until the next engine, which starts fresh.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_TRUE(RadioManager::Instance());
}

TEST_F(SingletonTest, InstanceReadDuringEngineShutdownIsAbsentAndCreatesNothing) {
    // Reads the manager from OnDestroy, at a time when creating an object would add it to an
    // engine that is being taken down.
    struct ReadsOnDestroy : Component {
        bool* sawAbsent = nullptr;
        void OnDestroy() override { *sawAbsent = !RadioManager::Instance(); }
    };
    // Lives outside the engine, because the component writes to it while the engine goes away.
    bool sawAbsent = false;
    GameObject::Create("Listener")->AddComponent<ReadsOnDestroy>()->sawAbsent = &sawAbsent;
    LogCapture log;
    engine.reset();
    // True only if OnDestroy ran and also got no manager, so a hook that never ran fails here too.
    EXPECT_TRUE(sawAbsent);
    EXPECT_EQ(log.Count(LogLevel::Warning, kQuitWarning), 1);
}

TEST_F(SingletonTest, TwoManagersLogTheErrorOncePerLookupAndTheFirstFoundIsKept) {
    auto* a = GameObject::Create("A")->AddComponent<RadioManager>();
    auto* b = GameObject::Create("B")->AddComponent<RadioManager>();
    auto* c = GameObject::Create("C")->AddComponent<RadioManager>();
    EXPECT_EQ(RadioManager::Instance(), c) << "the newest one registered itself on creation";

    LogCapture log;
    // With the registered manager gone, the next read has to search, and it finds both a and b.
    DestroyImmediate(c->gameObject());
    EXPECT_EQ(RadioManager::Instance(), a) << "the lookup keeps the first one found";
    EXPECT_EQ(RadioManager::Instance(), a);
    EXPECT_EQ(log.Count(LogLevel::Error, kDuplicateError), 1) << "the cached read performs no lookup";
    EXPECT_TRUE(b->IsAlive()) << "nothing is destroyed";
    EXPECT_EQ(a->gameObject()->scene(), Persistent());

    // Forces another search, which now finds b alone.
    DestroyImmediate(a->gameObject());
    EXPECT_EQ(RadioManager::Instance(), b);
    EXPECT_EQ(log.Count(LogLevel::Error, kDuplicateError), 1) << "one left: no error";
}

TEST_F(SingletonTest, VariantsKeepOnlyWhatTheyPromiseAcrossLoads) {
    Ref<SceneBound> bound = SceneBound::Instance();
    Ref<ZEBound> zeBound = ZEBound::Instance();
    Ref<LazyKept> kept = LazyKept::Instance();
    // The getter's own object already exists, so this is a second one that Instance goes on
    // ignoring. It shows that the way an object was made, not its class, decides whether it is
    // kept.
    Ref<LazyKept> placed = GameObject::Create("PlacedLazy")->AddComponent<LazyKept>();
    ASSERT_TRUE(bound && zeBound && kept);
    EXPECT_EQ(SceneBound::Instance(), bound);
    EXPECT_EQ(LazyKept::Instance(), kept);

    LoadEmptyScene();
    EXPECT_FALSE(bound) << "a scene-bound singleton dies with its scene";
    EXPECT_FALSE(zeBound);
    EXPECT_TRUE(kept) << "an object the getter made is kept";
    EXPECT_FALSE(placed) << "one placed in a scene dies with it";

    // The dead instance must not be handed out again; a new one is made in the scene now loaded.
    Ref<SceneBound> again = SceneBound::Instance();
    EXPECT_TRUE(again) << "made again on the next read";
}

TEST_F(SingletonTest, ZEBehaviourCachesTheHubAndLooksItUpAgainOnceDestroyed) {
    auto* user = GameObject::Create("User")->AddComponent<ZEBehaviour>();
    EXPECT_EQ(user->CachedTrans(), user->transform());
    EventGlobalManager* hub = user->Evm();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub, EventGlobalManager::Instance().get());
    // Noted before the destruction, because a new object may get the same address and a comparison
    // of pointers would prove nothing.
    const int firstId = hub->GetInstanceID();

    DestroyImmediate(hub->gameObject());
    // The cached pointer now refers to a destroyed hub, so Evm has to notice that and fetch the
    // manager again.
    EventGlobalManager* next = user->Evm();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetInstanceID(), firstId);
    // The new hub is the only one, so the second lookup has created exactly one.
    EXPECT_EQ(CountObjectsOfType<EventGlobalManager>(), 1);
}

}  // namespace
