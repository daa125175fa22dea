/*
 * Plays effects and cross-fades music for the one live player, which claims the shared _instance
 * when enabled. A request by kind or track name becomes a clip name through the sound catalogue,
 * then a clip through Clip(), and goes to the sfx or music source. Two coroutines work over time:
 * ClearMixBuffer empties the static MixBuffer that Shot uses to drop repeats, and CrossFade swaps
 * the music. Awake supplies missing sources, and the methods skip a source that is absent.
 */
#include "game/ui/AudioAssistant.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/Yielders.h"
#include "game/ui/PlayerSettings.h"

// --- the one player ------------------------------------------------------------------------

void AudioAssistant::Awake() {
    if (!music) {
        music = gameObject()->AddComponent<AudioSource>();
        // Designer data in the original editor; every track of this game is a loop.
        music->SetLoop(true);
    }
    if (!sfx) sfx = gameObject()->AddComponent<AudioSource>();
}

void AudioAssistant::OnEnable() {
    // A second player gives way to the first: it destroys its own object and returns before it
    // starts the routine or listens for settings.
    if (_instance && _instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    if (!_instance) {
        _instance = this;
        SceneManager::DontDestroyOnLoad(gameObject());
        // A window left over from an earlier player (an earlier engine in tests) is not this one's.
        MixBuffer.clear();
    }
    if (!_soundCfg) _soundCfg = Cfg();
    if (!_mixing.IsRunning()) _mixing = StartRoutine(ClearMixBuffer());
    if (!_listening)
        if (auto* ev = CoreEvents::Instance())
            _listening = ev->OnUpdateSetting.AddListener(this, &AudioAssistant::UpdateSoundSetting);
    // The player renders every clip now, while start-up is on screen, rather than at first use.
    if (!Application::isHeadless())
        if (const SoundConfig* cfg = SoundCfg())
            if (AudioSystem* audio = AudioSystem::Current()) {
                for (const ClipRecipe& recipe : cfg->clips) audio->library().AddRecipe(recipe);
                audio->library().RenderAll();
            }
}

void AudioAssistant::OnDestroy() {
    // Compared with this so that a surplus player being destroyed does not clear the reference to
    // the live one.
    if (_instance.get() == this) _instance.Reset();
    if (!_listening) return;
    if (auto* ev = CoreEvents::Existing())
        ev->OnUpdateSetting.RemoveListener(this, &AudioAssistant::UpdateSoundSetting);
    _listening = false;
}

const SoundConfig* AudioAssistant::SoundCfg() const { return _soundCfg ? &_soundCfg->audioCfg : nullptr; }

AudioClipPtr AudioAssistant::Clip(const std::string& clipName) const {
    // Gives null without an audio system or a name. A recipe the library lacks is added from the
    // catalogue first, which covers clips that OnEnable did not add ahead.
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || clipName.empty()) return nullptr;
    AudioClipLibrary& library = audio->library();
    if (!library.Has(clipName))
        if (const SoundConfig* cfg = SoundCfg())
            if (const ClipRecipe* recipe = cfg->GetClipRecipe(clipName)) library.AddRecipe(*recipe);
    return library.Get(clipName);
}

// --- effects -------------------------------------------------------------------------------

void AudioAssistant::Shot(TypeSound typeSound) {
    if (typeSound == TypeSound::None) return;
    // The kind is recorded before the player is looked up, so it holds its place in the window
    // even when no sound comes of it. Two calls for Scream1 in one frame give one entry and at
    // most one PlayOneShot.
    if (std::find(MixBuffer.begin(), MixBuffer.end(), typeSound) != MixBuffer.end()) return;
    MixBuffer.push_back(typeSound);
    Ref<AudioAssistant> player = Instance();
    if (!player || !player->sfx) return;
    const SoundConfig* cfg = player->SoundCfg();
    if (!cfg) return;
    if (AudioClipPtr clip = player->Clip(cfg->GetAudio(typeSound))) player->sfx->PlayOneShot(clip);
}

void AudioAssistant::ScreamSound(bool isMale) {
    static constexpr TypeSound kMale[] = {TypeSound::Scream1, TypeSound::Scream2, TypeSound::Scream3};
    static constexpr TypeSound kFemale[] = {TypeSound::FemaleScream1, TypeSound::FemaleScream2,
                                            TypeSound::FemaleScream3};
    // The result indexes both three-entry tables, so the upper bound must be exclusive: picks are
    // 0, 1 or 2.
    const int pick = Random::Range(0, 3);
    Shot(isMale ? kMale[pick] : kFemale[pick]);
}

void AudioAssistant::StopSfx() {
    if (Ref<AudioAssistant> player = Instance(); player && player->sfx) player->sfx->Stop();
}

// --- music ---------------------------------------------------------------------------------

float AudioAssistant::MusicVolume() const {
    const SoundConfig* cfg = SoundCfg();
    // Without a catalogue the default of a fresh SoundConfig stands in. With a base of 0.5 and a
    // music setting of 0.4 the result is 0.2.
    const float base = cfg ? cfg->volumeBgm : SoundConfig{}.volumeBgm;
    const SettingData* settings = PlayerSettings::Current();
    return settings ? base * settings->musicVolume : base;
}

void AudioAssistant::PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut) {
    AudioClipPtr clip;
    if (!trackName.empty()) {
        currentTrack = trackName;
        std::vector<const Bgm*> tracks;
        if (const SoundConfig* cfg = SoundCfg())
            for (const Bgm& bgm : cfg->listBgm)
                if (bgm.name == trackName) tracks.push_back(&bgm);
        if (tracks.empty()) {
            Log::Warning("AudioAssistant: no music track is called \"" + trackName +
                         "\"; add one to listBgm in config/sound.json");
            return;
        }
        clip = Clip(tracks[static_cast<size_t>(Random::Range(0, static_cast<int>(tracks.size())))]->track);
    }
    if (clip && music) StartRoutine(CrossFade(std::move(clip), delay, delayStartFadeOut));
}

void AudioAssistant::PlayRandomMusic() {
    const SoundConfig* cfg = SoundCfg();
    if (!cfg || cfg->listBgm.empty()) return;
    // PlayMusic draws again among entries sharing this name, and the chances still come out even:
    // in a list A, A, B, name A comes up 2/3 of the time and its two entries split that into 1/3
    // each.
    const Bgm& bgm =
        cfg->listBgm[static_cast<size_t>(Random::Range(0, static_cast<int>(cfg->listBgm.size())))];
    PlayMusic(bgm.name, 0.3f, 0.f);
}

void AudioAssistant::FadeOutMusic() {
    if (music) music->SetVolume(0.1f);
}

void AudioAssistant::FadeInMusic() {
    if (music) music->SetVolume(MusicVolume());
}

void AudioAssistant::Pause() {
    if (music) music->Pause();
}

void AudioAssistant::PlayAgain() {
    if (music) music->UnPause();
}

// --- settings ------------------------------------------------------------------------------

void AudioAssistant::UpdateSoundSetting() {
    const SettingData* settings = PlayerSettings::Current();
    const SoundConfig* cfg = SoundCfg();
    if (!settings || !cfg) return;
    if (sfx) sfx->SetVolume(cfg->volumeSfx * settings->soundVolume);
    if (music) music->SetVolume(cfg->volumeBgm * settings->musicVolume);
}

// --- routines ------------------------------------------------------------------------------

Routine AudioAssistant::ClearMixBuffer() {
    float t = 0.f;
    while (true) {
        // With steps of 0.02, t is tested at 0, 0.02, 0.04 and 0.06, and 0.06 is the first to
        // reach 0.05. The clearing frame also counts its own step, so later clears come three
        // frames apart.
        if (t >= MixBufferClearDelay) {
            MixBuffer.clear();
            t = 0.f;
        }
        t += TimeUnScaleDentaTime;
        co_await NextFrame();
    }
}

Routine AudioAssistant::CrossFade(AudioClipPtr clip, float delay, float delayStartFadeOut) {
    // The fade level goes in steps of 0.02 from `delay` down to 0 and back up. Steps are
    // counted rather than summed: adding 0.02 in floats drifts, and 0.3 would take 16 frames
    // each way instead of 15.
    constexpr float kEnd = 1e-4f;
    int step = 0;
    float c = delay;
    if (music && music->clip()) {
        // `delay` is both the starting level and the length: 0.3 gives levels 0.30, 0.28 and so on
        // down to 0.02, and kEnd keeps a rounding remainder near zero from adding another frame.
        while (c > kEnd) {
            // Tested again after each wait, as the source may be gone by the time the routine
            // resumes.
            if (!music) co_return;
            music->SetVolume(c * MusicVolume());
            c = delay - static_cast<float>(++step) * TimeUnScaleDentaTime;
            co_await NextFrame();
        }
    }
    if (!music) co_return;
    music->SetClip(clip);
    if (!clip) {
        music->Stop();
        co_return;
    }
    co_await Yielders::Get(delayStartFadeOut);
    if (!music) co_return;
    step = 0;
    c = 0.f;
    if (!music->isPlaying()) music->Play();
    // For 0.3 the rise runs from 0 to 0.28, and the line after the loop then sets the full
    // MusicVolume().
    while (c < delay - kEnd) {
        if (!music) co_return;
        music->SetVolume(c * MusicVolume());
        c = static_cast<float>(++step) * TimeUnScaleDentaTime;
        co_await NextFrame();
    }
    if (music) music->SetVolume(MusicVolume());
}
