// Utils::Shake: noise amplitude up now, back to 0 after the shake time in real time.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Utils.h"
#include "support/EngineFixture.h"

namespace {

class CameraShakeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        vCam = GameObject::Create("Observe")->AddComponent<VirtualCamera>();
    }
    VirtualCamera* vCam = nullptr;
};

TEST_F(CameraShakeTest, AmplitudeReturnsToZeroAfterTheShakeTimeOfRealTimeEvenWhenPaused) {
    for (float timeScale : {1.f, 0.f, 0.25f}) {
        Time::SetTimeScale(timeScale);
        Utils::Shake(vCam, 3.f, 0.4f);
        EXPECT_FLOAT_EQ(vCam->noise.amplitudeGain, 3.f) << timeScale;
        RunFor(0.3f);
        EXPECT_FLOAT_EQ(vCam->noise.amplitudeGain, 3.f) << timeScale;
        RunFor(0.15f);
        EXPECT_FLOAT_EQ(vCam->noise.amplitudeGain, 0.f) << timeScale;
    }
}

TEST_F(CameraShakeTest, ANewShakeCutsTheEarlierOneShortInsteadOfBeingStoppedByIt) {
    Utils::Shake(vCam, 3.f, 0.4f);
    RunFor(0.2f);
    Utils::Shake(vCam, 2.f, 0.4f);
    RunFor(0.3f);  // past the first shake's end
    EXPECT_FLOAT_EQ(vCam->noise.amplitudeGain, 2.f);
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(vCam->noise.amplitudeGain, 0.f);
}

TEST_F(CameraShakeTest, ARigDestroyedMidShakeIsLeftAlone) {
    Utils::Shake(vCam, 3.f, 0.4f);
    Destroy(vCam->gameObject());
    RunFor(0.5f);  // the delayed reset dies with its target (ASan would catch a late write)
    Utils::Shake(nullptr, 3.f, 0.4f);
}

}  // namespace
