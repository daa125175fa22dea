/*
 * Checks how scenes replace one another, both at once and through an operation that can be held.
 * Two small scenes are registered before each test, and each builder creates one named object, so
 * counting objects by name tells which scene is present. Loads asked for by a test take effect
 * directly, while one asked for inside a frame waits for the next step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {
class Marker : public Component {};

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::Register(0, "Splash", [](Scene&) { GameObject::Create("splash-thing"); });
        SceneManager::Register(1, "Gameplay",
                               [](Scene&) { GameObject::Create("level")->AddComponent<Marker>(); });
    }
    // Counts live entries by name. The engine's object list may hold null entries, so the pointer
    // is tested before the name is read.
    int Count(const std::string& name) {
        int n = 0;
        for (auto& go : engine->objects()) n += go && go->name() == name;
        return n;
    }
};

TEST_F(SceneManagerTest, HeldActivationStandsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene(0);
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Activation is blocked before the first step, so the load can run up to 0.9 but cannot swap
    // the scenes.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Count("splash-thing"), 1) << "the old scene stays while held";
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(Count("splash-thing"), 0);
    EXPECT_EQ(Count("level"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Gameplay");
}

// Only the parent is marked; the child survives because it hangs below it. The marked object also
// changes scene, to the engine's persistent one.
TEST_F(SceneManagerTest, ObjectsMarkedToSurviveLoadsSurvive) {
    SceneManager::LoadScene(0);
    auto* keeper = GameObject::Create("keeper");
    GameObject::Create("keeper-child", keeper->transform());
    SceneManager::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene(1);
    EXPECT_EQ(Count("keeper"), 1);
    EXPECT_EQ(Count("keeper-child"), 1);
    EXPECT_EQ(Count("splash-thing"), 0);
    EXPECT_EQ(keeper->scene(), engine->scenes().persistentScene());
}

// Destroying the old scene at once would delete the component whose Update is still running. The
// loader therefore survives the first step and is gone after the second.
TEST_F(SceneManagerTest, ALoadAskedFromInsideAFrameFinishesBeforeTheNextUpdates) {
    struct Loader : Component {
        void Update() override { SceneManager::LoadScene(1); }
    };
    SceneManager::LoadScene(0);
    GameObject::Create("loader")->AddComponent<Loader>();
    Step();  // asks from Update: deferred, the caller survives its own call
    EXPECT_EQ(Count("loader"), 1);
    Step();
    EXPECT_EQ(Count("loader"), 0);
    EXPECT_EQ(Count("level"), 1);
}

TEST_F(SceneManagerTest, UnknownSceneIsAClearError) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    EXPECT_TRUE(log.Contains("no scene is registered with build index 7"));
}
}  // namespace
