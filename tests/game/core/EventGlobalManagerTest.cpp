// The hub's one-second tick: first on the hub's first frame, in game time, stopped by a time
// scale of 0.
#include "game/core/EventGlobalManager.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class EventGlobalManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hub = EventGlobalManager::Instance();
        hub->OnEverySecondTick.AddListener(this, [this] { ++ticks; });
    }
    Ref<EventGlobalManager> hub;
    int ticks = 0;
};

TEST_F(EventGlobalManagerTest, TicksFromItsFirstFrameOncePerSecondOfGameTime) {
    EXPECT_EQ(ticks, 0);
    Step();
    EXPECT_EQ(ticks, 1) << "the first tick falls on the hub's first frame";
    Step(30);
    EXPECT_EQ(ticks, 1);
    RunFor(1.f);
    EXPECT_EQ(ticks, 2);

    Time::SetTimeScale(0.f);
    RunFor(5.f);
    EXPECT_EQ(ticks, 2) << "no tick while game time stands still";
    Time::SetTimeScale(1.f);
    EXPECT_TRUE(RunUntil([this] { return ticks == 3; }, 120));
}

}  // namespace
