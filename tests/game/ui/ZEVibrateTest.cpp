// Haptics as gamepad rumble: each kind rumbles a connected pad, nothing happens without one or
// with vibration switched off.
#include "game/ui/ZEVibrate.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "support/GameFixture.h"

namespace {

class ZEVibrateTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        Step();
        input = engine->GetSystem<InputSystem>();
    }
    void ConnectPad() {
        InputEvent e;
        e.kind = InputEvent::Kind::GamepadAdded;
        e.gamepad = 0;
        InputEvents::Push(e);
        Step();
        ASSERT_TRUE(input->gamepadConnected());
    }
    SettingData& Settings() { return Singleton<GameManager>::Instance()->data.setting; }

    InputSystem* input = nullptr;
};

TEST_F(ZEVibrateTest, EachKindRumblesAConnectedPad) {
    ConnectPad();
    for (int kind = 0; kind <= static_cast<int>(ZeHapticTypes::None); ++kind) {
        const auto type = static_cast<ZeHapticTypes>(kind);
        input->TakeRumbleRequests();
        ZEVibrate::Haptic(type);
        const auto& asked = input->pendingRumble();
        if (type == ZeHapticTypes::None) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u) << kind;
        EXPECT_GT(asked[0].seconds, 0.f) << kind;
        EXPECT_GT(asked[0].low + asked[0].high, 0.f) << kind;
        EXPECT_FLOAT_EQ(asked[0].seconds, ZEVibrate::Pattern(type).seconds) << kind;
    }
}

TEST_F(ZEVibrateTest, NothingWithoutAPadOrWithVibrationOff) {
    LogCapture log;
    ZEVibrate::Haptic(ZeHapticTypes::RigidImpact);
    EXPECT_TRUE(input->pendingRumble().empty());
    EXPECT_TRUE(log.lines().empty()) << "no pad is the ordinary case: nothing to say";

    ConnectPad();
    Settings().haptic = false;
    ZEVibrate::Haptic(ZeHapticTypes::MediumImpact);
    EXPECT_TRUE(input->pendingRumble().empty());
    Settings().haptic = true;
    ZEVibrate::Haptic(ZeHapticTypes::MediumImpact);
    EXPECT_EQ(input->pendingRumble().size(), 1u);
}

}  // namespace
