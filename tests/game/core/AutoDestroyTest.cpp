// AutoDestroy's three endings, and the pool names PoolHelper gives back to.
#include "game/core/AutoDestroy.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Template.h"
#include "engine/pool/Pools.h"
#include "game/core/PoolHelper.h"
#include "support/EngineFixture.h"

namespace {

// Runs AutoDestroy timers in a stepped engine and checks what becomes of the object when its time
// is up: back to a pool, switched off or destroyed. Spark builds a template whose timer has the
// chosen ending, the timer tests make copies of it, and RunUntil steps the game until the ending
// shows. The last test needs no timer and checks how PoolHelper turns an object's name into a pool
// name.
class AutoDestroyTest : public EngineFixture {
protected:
    std::unique_ptr<Template<AutoDestroy>> Spark(TypeDestroy type) {
        return std::make_unique<Template<AutoDestroy>>("Spark", [type](GameObject& root) {
            auto* timer = root.AddComponent<AutoDestroy>();
            timer->typeDestroy = type;
            return timer;
        });
    }
};

TEST_F(AutoDestroyTest, ADespawningCopyGoesBackToThePoolNamedAfterItsTemplate) {
    auto spark = Spark(TypeDestroy::Despawn);
    Transform* copy = PoolHelper::Spawn(*spark, Vec3(1.f, 2.f, 3.f), Quaternion::identity, Pool::None);
    ASSERT_NE(copy, nullptr);
    Ref<GameObject> object = copy->gameObject();
    EXPECT_EQ(object->name(), "Spark(Clone)");
    EXPECT_EQ(copy->position(), Vec3(1.f, 2.f, 3.f));

    Step(10);
    EXPECT_FALSE(Pools::IsDespawned(object.get())) << "well before its half second";
    ASSERT_TRUE(RunUntil([&] { return Pools::IsDespawned(object.get()); }));
    EXPECT_EQ(Pools::CountAvailable("Spark"), 1);

    // Taken again, it runs its full time again from the spawn.
    EXPECT_EQ(PoolHelper::Spawn(*spark, Pool::None), copy);
    // A timer that kept the time from its first run would end within these ten steps.
    Step(10);
    EXPECT_FALSE(Pools::IsDespawned(object.get()));
    EXPECT_TRUE(RunUntil([&] { return Pools::IsDespawned(object.get()); }));
}

TEST_F(AutoDestroyTest, DisableSwitchesTheObjectOffAndDestroyRemovesIt) {
    auto disabling = Spark(TypeDestroy::Disable);
    auto destroying = Spark(TypeDestroy::Destroy);
    Ref<GameObject> off = Instantiate(*disabling)->gameObject();
    Ref<GameObject> gone = Instantiate(*destroying)->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !off->activeSelf(); }));
    // A Ref reads as false once its object is destroyed, which is how the removal shows here.
    EXPECT_TRUE(RunUntil([&] { return !gone; }));
    EXPECT_TRUE(off) << "switched off, not destroyed";
}

TEST_F(AutoDestroyTest, PoolNamesCutTheCopySuffixOnlyAfterTheFirstCharacter) {
    struct Case {
        const char* objectName;
        const char* pool;
    };
    const Case cases[] = {
        {"Coin(Clone)", "Coin"},
        {"Coin (1)(Clone)", "Coin "},
        {"(Odd)", "(Odd)"},
        {"Plain", "Plain"},
    };
    for (const Case& c : cases) {
        // The cut falls at the first bracket past index 0, so "Coin (1)(Clone)" gives "Coin " with
        // its blank, while "(Odd)" stays whole.
        EXPECT_EQ(PoolHelper::PoolName(c.objectName, Pool::None), c.pool) << c.objectName;
        PoolHelper::Despawn(GameObject::Create(c.objectName), Pool::None);
        EXPECT_EQ(Pools::CountAvailable(c.pool), 1) << c.objectName;
    }
    // A pool value other than None decides the name by itself, and the object's name is ignored.
    EXPECT_EQ(PoolHelper::PoolName("Coin(Clone)", static_cast<Pool>(7)), "7") << "a value with no name";
}

}  // namespace
