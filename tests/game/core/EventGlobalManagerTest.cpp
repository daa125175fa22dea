// The hub's one-second tick (first on the hub's first frame, in game time, stopped by a time
// scale of 0) and its groups of relays (one per type and hub, made on first use, never made by a
// listener going away).
#include "game/core/EventGlobalManager.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/CoreEvents.h"
#include "game/core/RecordEvents.h"
#include "support/EngineFixture.h"

namespace {

class EventGlobalManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hub = EventGlobalManager::Instance();
        CoreEvents::Instance()->OnEverySecondTick.AddListener(this, [this] { ++ticks; });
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

TEST_F(EventGlobalManagerTest, EachGroupLivesInItsHubAndLeavingListenersMakeNothing) {
    EXPECT_EQ(RecordEvents::Existing(), nullptr) << "a group nobody reached is not made";
    RecordEvents* record = RecordEvents::Instance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(RecordEvents::Instance(), record);
    EXPECT_EQ(RecordEvents::Existing(), record);
    EXPECT_EQ(&hub->Get<RecordEvents>(), record);
    EXPECT_NE(static_cast<void*>(CoreEvents::Instance()), static_cast<void*>(record)) << "one slot per group";

    int credits = 0;
    record->OnMoneyChange.AddListener(this, [&](bool) { ++credits; });
    RecordEvents::Instance()->OnMoneyChange.Dispatch(true);
    EXPECT_EQ(credits, 1);

    // The hub gone, a listener going away finds nothing and makes nothing; the next hub starts
    // with groups of its own.
    DestroyImmediate(hub->gameObject());
    EXPECT_EQ(RecordEvents::Existing(), nullptr);
    EXPECT_EQ(CountObjectsOfType<EventGlobalManager>(true), 0);
    RecordEvents* next = RecordEvents::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->OnMoneyChange.ListenerCount(), 0);
    next->OnMoneyChange.Dispatch(true);
    EXPECT_EQ(credits, 1);
}

}  // namespace
