// Haptics as gamepad rumble: each kind rumbles a connected pad with a pattern of its own,
// nothing happens without one or with vibration switched off.
#include "game/ui/ZEVibrate.h"

#include <gtest/gtest.h>

#include <map>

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

// Each kind is felt as its own pattern: the impacts grow from light to heavy, a rigid impact is
// sharp (the high motor leads) and a soft one dull (the low motor leads).
TEST_F(ZEVibrateTest, EachKindRumblesAConnectedPadWithItsOwnPattern) {
    ConnectPad();
    std::map<ZeHapticTypes, RumbleRequest> felt;
    for (const auto& [type, name] : Members<ZeHapticTypes>()) {
        input->TakeRumbleRequests();
        ZEVibrate::Haptic(type);
        const auto& asked = input->pendingRumble();
        if (type == ZeHapticTypes::None) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u) << name;
        EXPECT_GT(asked[0].seconds, 0.f) << name;
        EXPECT_LE(asked[0].seconds, 0.5f) << name << ": haptics are short";
        for (const auto& [other, pattern] : felt)
            EXPECT_FALSE(pattern.low == asked[0].low && pattern.high == asked[0].high &&
                         pattern.seconds == asked[0].seconds)
                << name << " feels the same as " << ToString(other);
        felt[type] = asked[0];
    }
    ASSERT_EQ(felt.size(), 9u);
    const auto strength = [&](ZeHapticTypes t) { return felt[t].low + felt[t].high; };
    EXPECT_LT(strength(ZeHapticTypes::LightImpact), strength(ZeHapticTypes::MediumImpact));
    EXPECT_LT(strength(ZeHapticTypes::MediumImpact), strength(ZeHapticTypes::HeavyImpact));
    EXPECT_GT(felt[ZeHapticTypes::RigidImpact].high, felt[ZeHapticTypes::RigidImpact].low);
    EXPECT_GT(felt[ZeHapticTypes::SoftImpact].low, felt[ZeHapticTypes::SoftImpact].high);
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
