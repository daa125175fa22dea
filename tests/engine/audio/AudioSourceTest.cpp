// Sources on the headless mixer: a clip's end stops a source that does not loop, one-shots play
// on top, pause/stop/clip changes reach every voice, the mix is the sum of the voices, and the
// headless engine never keeps a device back end.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

namespace {

// A clip holding one value throughout, so the mix can be checked sample for sample.
AudioClipPtr Constant(const char* name, float seconds, float value, int rate = 1000) {
    // Holds seconds times rate samples, so 0.25 s at 1000 per second is 250 values. The default
    // rate equals the one MixLeft asks for, which makes one clip sample land on one output sample
    // with no interpolation.
    return std::make_shared<const AudioClip>(name, rate, 1,
                                             std::vector<float>(static_cast<size_t>(seconds * rate), value));
}

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the next line needs its engine. The engine
        // takes ownership of the audio system; audio is only a plain pointer to it.
        EngineFixture::SetUp();
        audio = engine->AddSystem(std::make_unique<AudioSystem>());
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // One stereo buffer of the mix, left channel.
    std::array<float, 8> MixLeft() {
        // Eight frames of two channels are 16 floats, left at the even positions and right at the
        // odd ones. Each call moves the voices on by 8 ms of sound, so two calls in a row give
        // successive buffers.
        std::array<float, 16> stereo{};
        audio->mixer().Mix(stereo.data(), 8, 1000);
        std::array<float, 8> left{};
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }

    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

// The checks fall at about 0.1, 0.2 and 0.3 s of a 0.25 s clip, so the end lies between the last
// two. In the looping part 1.1 s is four full rounds and 0.1 s more, and time() must stay within
// the clip.
TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAtItsEndAndALoopGoesRound) {
    source->SetClip(Constant("beep", 0.25f, 0.1f));
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "playing from the call on, before any frame";
    RunFor(0.1f);
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
    RunFor(0.1f);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(source->isPlaying()) << "0.3 s after the start of a 0.25 s clip";
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);

    source->SetLoop(true);
    source->Play();
    RunFor(1.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.25f) << "the position wraps round the clip";

    // Twice the speed: a 0.25 s clip is over in 0.125 s.
    source->SetLoop(false);
    source->SetPitch(2.f);
    source->Play();
    RunFor(0.15f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AOneShotPlaysOnTopAndTheMixIsTheSumOfTheVoices) {
    source->SetClip(Constant("music", 1.f, 0.25f));
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(Constant("click", 0.05f, 0.5f), 0.5f);

    ASSERT_TRUE(audio->silent());
    // The silent back end keeps a record of each start in call order: first the clip from Play,
    // then the one-shot.
    const auto& started = audio->silent()->started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].clip, "music");
    EXPECT_FALSE(started[0].oneShot);
    EXPECT_FLOAT_EQ(started[0].volume, 0.8f);
    EXPECT_EQ(started[1].clip, "click");
    EXPECT_TRUE(started[1].oneShot);
    EXPECT_FLOAT_EQ(started[1].volume, 0.4f) << "the source's volume times the one-shot's scale";
    EXPECT_EQ(started[1].source, "Speaker");

    // The clip gives 0.25 * 0.8 = 0.2 and the one-shot 0.5 * 0.8 * 0.5 = 0.2, so each sample is
    // 0.4.
    for (float v : MixLeft()) EXPECT_NEAR(v, 0.25f * 0.8f + 0.5f * 0.8f * 0.5f, 1e-6f);
    // The source's volume reaches its one-shots too; the change glides over one buffer.
    source->SetVolume(0.4f);
    // This buffer holds the glide from the old volume to the new one and is thrown away; the next
    // one is steady at 0.2. Three buffers use 24 ms of the 50 ms click, so it still sounds in the
    // last.
    MixLeft();
    for (float v : MixLeft()) EXPECT_NEAR(v, 0.25f * 0.4f + 0.5f * 0.4f * 0.5f, 1e-6f);

    RunFor(0.1f);
    EXPECT_TRUE(source->isPlaying()) << "the one-shot ended; the clip plays on";
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1);
    EXPECT_EQ(source->clip()->name(), "music");
}

TEST_F(AudioSourceTest, PauseStopAndAClipChangeReachEveryVoice) {
    source->SetClip(Constant("music", 1.f, 0.2f));
    source->Play();
    source->PlayOneShot(Constant("long", 1.f, 0.2f));
    RunFor(0.2f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float held = source->time();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(source->time(), held) << "paused voices keep their place";
    for (float v : MixLeft()) EXPECT_EQ(v, 0.f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.1f);
    EXPECT_GT(source->time(), held);

    // A new clip stops the old one; the one-shot plays on.
    source->SetClip(Constant("other", 1.f, 0.2f));
    // The voice left is the one-shot, and it alone keeps isPlaying true. The new clip does not
    // start by itself; Play below brings the count to two.
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1);
    EXPECT_TRUE(source->isPlaying());
    source->Play();
    EXPECT_EQ(audio->mixer().ActiveVoices(), 2);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0) << "deactivating the object stops its sound";
}

TEST_F(AudioSourceTest, ALoudSumIsRoundedOffNeverPastFullScale) {
    source->PlayOneShot(Constant("loud", 1.f, 0.55f));
    source->PlayOneShot(Constant("loud", 1.f, 0.55f));
    // Two voices of 0.55 add up to 1.1, which must come out between 0.9 and 1. With four more of
    // 0.9 the sum is 4.7, and there exactly 1 is allowed too.
    for (float v : MixLeft()) {
        EXPECT_GT(v, 0.9f);
        EXPECT_LT(v, 1.f) << "1.1 is bent below 1, not cut";
    }
    for (int i = 0; i < 4; ++i) source->PlayOneShot(Constant("loud", 1.f, 0.9f));
    for (float v : MixLeft()) EXPECT_LE(v, 1.f);
}

TEST_F(AudioSourceTest, ANaNVolumeIsSilenceAndTheRestOfTheMixStaysNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    source->SetVolume(nan);
    source->PlayOneShot(Constant("tone", 1.f, 0.5f));
    // NaN compares unequal to everything, so this check fails on a NaN as well as on a sound.
    for (float v : MixLeft()) EXPECT_EQ(v, 0.f);
    audio->mixer().SetMasterVolume(nan);
    EXPECT_EQ(audio->mixer().masterVolume(), 0.f);
    // Both volumes go back to 1 first, otherwise the last check would only look at silence.
    audio->mixer().SetMasterVolume(1.f);
    source->SetVolume(1.f);
    source->PlayOneShot(Constant("tone", 1.f, 0.5f), nan);
    for (float v : MixLeft()) EXPECT_FALSE(std::isnan(v));
}

TEST_F(AudioSourceTest, TheMixResamplesBetweenSamplesAndAStopFadesOverOneBuffer) {
    std::vector<float> ramp(100);
    // Sample i is 0.01 * i. Output frame i reads the clip at i / 2, which gives 0.005 * i: frame 3
    // lies between 0.01 and 0.02 and must be 0.015.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.01f * static_cast<float>(i);
    source->SetClip(std::make_shared<const AudioClip>("ramp", 500, 1, ramp));
    source->Play();
    // A 500 Hz clip into a 1000 Hz mix: every other output sample falls halfway between two.
    const auto left = MixLeft();
    for (size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], 0.005f * static_cast<float>(i), 1e-6f) << i;

    source->SetClip(Constant("hum", 1.f, 0.5f));
    source->Play();
    // Changing the clip stopped the ramp, which fades during this buffer. Without it the ramp's
    // fade would be added to the one measured next.
    MixLeft();
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "stopped at once for the game";
    const auto fading = MixLeft();
    // The fade is already one step down at its first sample, 0.5 * 7 / 8 = 0.4375, and reaches 0
    // at the eighth, so the following buffer is silent.
    EXPECT_NEAR(fading.front(), 0.5f * 7.f / 8.f, 1e-6f);
    EXPECT_EQ(fading.back(), 0.f);
    for (float v : MixLeft()) EXPECT_EQ(v, 0.f);
}

// Stands for a device: counts the frames it was given.
class FakeDevice final : public AudioBackend {
public:
    explicit FakeDevice(int& updates) : _updates(updates) {}
    const char* Name() const override { return "fake device"; }
    void Update(AudioMixer&, float) override { ++_updates; }

private:
    // A reference to a counter in the test, because the system owns the device and may drop it
    // before the test reads the count.
    int& _updates;
};

TEST_F(AudioSourceTest, HeadlessDropsADeviceBackEndForTheSilentOne) {
    ASSERT_TRUE(Application::isHeadless());
    int updates = 0;
    audio->SetBackend(std::make_unique<FakeDevice>(updates));
    // silent() is null while another back end is set. The swap happens in the next Step, not in
    // SetBackend, and the dropped device must not get a single Update.
    EXPECT_EQ(audio->silent(), nullptr);
    LogCapture log;
    Step();
    EXPECT_EQ(updates, 0);
    ASSERT_NE(audio->silent(), nullptr);
    EXPECT_TRUE(log.Contains("fake device"));

    Application::SetHeadless(false);
    audio->SetBackend(std::make_unique<FakeDevice>(updates));
    Step(3);
    // The flag is static and outlives this test, so it is put back before the result is checked.
    Application::SetHeadless(true);
    EXPECT_EQ(updates, 3) << "a player's device back end is kept and told of each frame";
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemASourceWarnsOnceAndStaysSilent) {
    // The old engine is destroyed before the new one is built; a plain assignment would have both
    // alive for a moment. The audio pointer from SetUp went with the old engine and must not be
    // used from here on.
    engine.reset();
    engine = std::make_unique<Engine>();
    auto* lone = GameObject::Create("Lone")->AddComponent<AudioSource>();
    LogCapture log;
    lone->SetClip(Constant("beep", 0.5f, 0.1f));
    lone->Play();
    lone->PlayOneShot(lone->clip());
    EXPECT_FALSE(lone->isPlaying());
    // Play and PlayOneShot both find no audio system, but the source may log only one warning for
    // the two.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("AddSystem"));
}

}  // namespace
