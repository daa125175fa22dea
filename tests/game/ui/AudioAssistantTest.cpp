// The game's audio player on the headless mixer, with the shipped sound catalogue and a real game
// manager for the settings: the mixing window, screams, the music cross-fade frame by frame,
// volumes from the settings, and its life as the one player.
#include "game/ui/AudioAssistant.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "support/GameFixture.h"

namespace {

AudioClipPtr Constant(const std::string& name, float seconds, float value) {
    return std::make_shared<const AudioClip>(name, 1000, 1,
                                             std::vector<float>(static_cast<size_t>(seconds * 1000), value));
}

class AudioAssistantTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        audio = engine->GetSystem<AudioSystem>();
        if (!audio) audio = engine->AddSystem(std::make_unique<AudioSystem>());
        Boot();
        player = AudioAssistant::Instance();
        if (!player) player = GameObject::Create("Audio")->AddComponent<AudioAssistant>();
        Step();
        ASSERT_TRUE(player);
        ASSERT_TRUE(audio->silent());
    }

    GameManager* Gm() { return Singleton<GameManager>::Instance().get(); }
    SettingData& Settings() { return Gm()->data.setting; }
    SoundConfig& Sound() { return Singleton<ConfigManager>::Instance()->audioCfg; }
    void SettingsChanged() { CoreEvents::Instance()->OnUpdateSetting.Dispatch(); }
    int Started(const std::string& clip) { return audio->silent()->CountStarted(clip); }
    // Two short tracks in place of the shipped music, so no test renders 24 s of it.
    void UseTestTracks(std::vector<Bgm> tracks) {
        audio->library().Add(Constant("track_a", 2.f, 0.1f));
        audio->library().Add(Constant("track_b", 2.f, 0.1f));
        Sound().listBgm = std::move(tracks);
    }

    AudioSystem* audio = nullptr;
    Ref<AudioAssistant> player;
};

TEST_F(AudioAssistantTest, TheSameEffectPlaysOncePerMixingWindowOfThreeFrames) {
    AudioAssistant::Shot(TypeSound::Button);
    AudioAssistant::Shot(TypeSound::Button);
    AudioAssistant::Shot(TypeSound::Win);
    EXPECT_EQ(Started("sfx_button"), 1);
    EXPECT_EQ(Started("sfx_win"), 1) << "another effect is not held back";
    Step(3);
    AudioAssistant::Shot(TypeSound::Button);
    EXPECT_EQ(Started("sfx_button"), 2) << "three frames later the window has moved on";

    const std::vector<TypeSound> before = AudioAssistant::MixBuffer;
    const int64_t total = audio->silent()->totalStarted();
    AudioAssistant::Shot(TypeSound::None);
    EXPECT_EQ(AudioAssistant::MixBuffer, before);
    EXPECT_EQ(audio->silent()->totalStarted(), total);

    // Asked every frame, a click gets through every third frame, whatever the frame time.
    for (float dt : {1.f / 60.f, 1.f / 20.f}) {
        audio->silent()->ClearStarted();
        for (int frame = 0; frame < 30; ++frame) {
            Step(1, dt);
            AudioAssistant::Shot(TypeSound::Button);
        }
        EXPECT_EQ(Started("sfx_button"), 10) << dt;
    }
}

TEST_F(AudioAssistantTest, AScreamIsOneOfThreeOfTheAskedVoice) {
    Random::InitState(5);
    const std::set<std::string> male = {"sfx_scream_1", "sfx_scream_2", "sfx_scream_3"};
    const std::set<std::string> female = {"sfx_female_scream_1", "sfx_female_scream_2",
                                          "sfx_female_scream_3"};
    for (bool isMale : {true, false}) {
        audio->silent()->ClearStarted();
        for (int i = 0; i < 30; ++i) {
            AudioAssistant::ScreamSound(isMale);
            Step(3);
        }
        std::set<std::string> heard;
        for (const AudioStartRecord& r : audio->silent()->started())
            // Screams only: the level's music and the start's popups play alongside.
            if (r.oneShot && r.clip.find("scream") != std::string::npos) heard.insert(r.clip);
        EXPECT_EQ(heard, isMale ? male : female);
    }
}

TEST_F(AudioAssistantTest, TheMusicCrossFadeCountsFixedStepsFrameByFrame) {
    UseTestTracks({{"A", "track_a"}, {"B", "track_b"}});
    Settings().musicVolume = 0.8f;
    const float full = Sound().volumeBgm * 0.8f;
    EXPECT_FLOAT_EQ(player->MusicVolume(), full);

    // Nothing playing and no fade: the track is put on and starts the next frame at full volume.
    player->PlayMusic("A", 0.f, 0.f);
    EXPECT_EQ(player->music->clip()->name(), "track_a");
    Step();
    EXPECT_TRUE(player->music->isPlaying());
    EXPECT_FLOAT_EQ(player->music->volume(), full);

    // Fade level per frame, the call's own frame first: 0.30 down to 0.02 on the old track, the
    // new one put on, a frame's wait (0 s), then 0 up to 0.28 on it, then full volume.
    struct Frame {
        float level;  // < 0: full volume
        const char* clip;
        bool playing;
    };
    std::vector<Frame> expected;
    for (int k = 0; k < 15; ++k) expected.push_back({0.30f - 0.02f * static_cast<float>(k), "track_a", true});
    expected.push_back({0.02f, "track_b", false});
    for (int k = 0; k < 15; ++k) expected.push_back({0.02f * static_cast<float>(k), "track_b", true});
    expected.push_back({-1.f, "track_b", true});

    player->PlayMusic("B", 0.3f, 0.f);
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        if (frame > 0) Step();
        const Frame& want = expected[frame];
        const float volume = want.level < 0.f ? full : want.level * full;
        EXPECT_NEAR(player->music->volume(), volume, 1e-5f) << "frame " << frame;
        EXPECT_EQ(player->music->clip()->name(), want.clip) << "frame " << frame;
        EXPECT_EQ(player->music->isPlaying(), want.playing) << "frame " << frame;
    }
    EXPECT_EQ(player->currentTrack, "B");
}

TEST_F(AudioAssistantTest, VolumesFollowTheSettings) {
    UseTestTracks({{"A", "track_a"}});
    Settings().soundVolume = 0.f;
    Settings().musicVolume = 0.5f;
    SettingsChanged();
    EXPECT_EQ(player->sfx->volume(), 0.f);
    EXPECT_FLOAT_EQ(player->music->volume(), Sound().volumeBgm * 0.5f);
    EXPECT_FLOAT_EQ(player->MusicVolume(), Sound().volumeBgm * 0.5f);

    // Sound off: the effect still starts, at volume 0, and the mix stays silent.
    AudioAssistant::Shot(TypeSound::SmashDoor);
    ASSERT_EQ(Started("sfx_smash_door"), 1);
    EXPECT_EQ(audio->silent()->started().back().volume, 0.f);
    std::vector<float> mix(2 * 256);
    audio->mixer().Mix(mix.data(), 256, 48000);
    for (float v : mix) EXPECT_EQ(v, 0.f);

    // Music off: every step of a fade is silent too.
    Settings().musicVolume = 0.f;
    SettingsChanged();
    EXPECT_EQ(player->MusicVolume(), 0.f);
    player->PlayMusic("A", 0.3f, 0.f);
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_EQ(player->music->volume(), 0.f) << frame;
        Step();
    }
    EXPECT_TRUE(player->music->isPlaying());

    player->FadeOutMusic();
    EXPECT_FLOAT_EQ(player->music->volume(), 0.1f);
    player->FadeInMusic();
    EXPECT_EQ(player->music->volume(), 0.f);
    player->Pause();
    EXPECT_FALSE(player->music->isPlaying());
    player->PlayAgain();
    EXPECT_TRUE(player->music->isPlaying());
}

TEST_F(AudioAssistantTest, ATrackNameSharedByTwoTracksPicksEitherAndAnUnknownOneChangesNothing) {
    UseTestTracks({{"Background", "track_a"}, {"Background", "track_b"}});
    Random::InitState(11);
    std::set<std::string> heard;
    for (int i = 0; i < 20; ++i) {
        player->PlayMusic("Background", 0.f, 0.f);
        Step(2);
        heard.insert(player->music->clip()->name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"track_a", "track_b"}));

    const std::string before = player->music->clip()->name();
    LogCapture log;
    player->PlayMusic("Nope", 0.f, 0.f);
    Step(2);
    EXPECT_EQ(player->music->clip()->name(), before);
    EXPECT_TRUE(log.Contains("listBgm"));

    // The game manager's "play music" step reaches the live player.
    UseTestTracks({{"Background", "track_b"}});
    GameLinks::Get().playMusic("Background", 0.f, 0.f);
    Step(2);
    EXPECT_EQ(player->music->clip()->name(), "track_b");
}

TEST_F(AudioAssistantTest, OnePlayerListensWhileItLivesAndItsMusicOutlivesSceneLoads) {
    auto* events = CoreEvents::Instance();
    const int listeners = events->OnUpdateSetting.ListenerCount();

    auto* second = GameObject::Create("Audio 2")->AddComponent<AudioAssistant>();
    Ref<GameObject> secondObject(second->gameObject());
    Step();
    EXPECT_FALSE(secondObject) << "a second player removes itself";
    EXPECT_EQ(AudioAssistant::Instance(), player);
    EXPECT_EQ(events->OnUpdateSetting.ListenerCount(), listeners);

    // The music started on one scene plays on through the load of the next, from where it was.
    UseTestTracks({{"A", "track_a"}});
    player->PlayMusic("A", 0.f, 0.f);
    Step(3);
    ASSERT_TRUE(player->music->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return Gm()->IsMapLoaded(); }, 600));
    const int starts = Started("track_a");
    int loads = 0;
    events->OnFinishLoadScene.AddListener(&loads, [&] { ++loads; });
    Gm()->LoadLevel(Gm()->data.user.level, true, {});  // the gameplay scene again, no new music asked
    ASSERT_TRUE(RunUntil([&] { return loads == 1; }, 600)) << "a new scene";
    Step(30);
    ASSERT_TRUE(player) << "kept across the gameplay scene's load";
    ASSERT_TRUE(player->music);
    EXPECT_TRUE(player->music->isPlaying());
    ASSERT_TRUE(player->music->clip());
    EXPECT_EQ(player->music->clip()->name(), "track_a");
    EXPECT_EQ(Started("track_a"), starts) << "not started again by the load";

    Destroy(player->gameObject());
    Step();
    EXPECT_FALSE(AudioAssistant::Instance());
    EXPECT_EQ(events->OnUpdateSetting.ListenerCount(), listeners - 1);
    AudioAssistant::Shot(TypeSound::Button);  // no player: nothing, quietly

    // A player outliving the hub leaves without making a new one.
    auto* last = GameObject::Create("Audio 3")->AddComponent<AudioAssistant>();
    Step();
    DestroyImmediate(EventGlobalManager::Existing()->gameObject());
    Destroy(last->gameObject());
    Step();
    EXPECT_EQ(CountObjectsOfType<EventGlobalManager>(true), 0);
}

}  // namespace
