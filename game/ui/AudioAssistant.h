#pragma once
// The game's music and sound effects: one source for music, one for effects, both on this
// object, which lives in the start-up scene for the whole run (the music plays on across scene
// loads). Effects are asked for by kind and found in the sound catalogue (ConfigManager's
// audioCfg); the same kind asked for again within the mixing window (three frames) plays once.
// Music tracks are asked for by name and changed with a short fade. Volumes follow the player's
// settings, applied whenever the event hub raises OnUpdateSetting.
//
// Fades and the mixing window count frames in fixed steps of TimeUnScaleDentaTime, whatever the
// real frame time: a 0.3 fade is 15 frames at any frame rate.
//
// Sections: the one player · effects · music · settings · routines
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class ConfigManager;
class SoundConfig;

class AudioAssistant : public ZEBehaviour {
public:
    static constexpr float MixBufferClearDelay = 0.05f;   // the mixing window, in counted steps
    static constexpr float TimeUnScaleDentaTime = 0.02f;  // what the routines count per frame
    // Kinds played in the current mixing window (room for 32 from the start).
    static inline std::vector<TypeSound> MixBuffer = [] {
        std::vector<TypeSound> buffer;
        buffer.reserve(32);
        return buffer;
    }();

    // The one live player; absent until one is enabled, and never made on demand.
    static Ref<AudioAssistant> Instance() { return _instance; }

    std::string currentTrack;  // the last track name asked for
    Ref<AudioSource> music;    // made on this object when not set before Awake
    Ref<AudioSource> sfx;

    // --- effects
    static void Shot(TypeSound typeSound);
    // One of three screams, male or female, at random (a hider is revealed).
    static void ScreamSound(bool isMale);
    static void StopSfx();  // everything on the effect source

    // --- music
    // volumeBgm x the music setting while a game manager exists, otherwise volumeBgm alone.
    float MusicVolume() const;
    // Fades to a track of that name (one at random when several share it) over `delay`
    // seconds' worth of steps, waiting `delayStartFadeOut` seconds of game time between the
    // old track's end and the new one's start. An empty name changes nothing.
    void PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut);
    void PlayRandomMusic();
    void FadeOutMusic();  // music volume 0.1 at once
    void FadeInMusic();   // music volume MusicVolume() at once
    void Pause();         // the music source
    void PlayAgain();

    // --- settings
    void UpdateSoundSetting();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    const SoundConfig* SoundCfg() const;
    // The named clip from the audio library, its recipe taken from the catalogue on first use.
    AudioClipPtr Clip(const std::string& clipName) const;
    Routine ClearMixBuffer();
    Routine CrossFade(AudioClipPtr clip, float delay, float delayStartFadeOut);

    static inline Ref<AudioAssistant> _instance;
    Ref<ConfigManager> _soundCfg;  // the catalogue's owner
    RoutineHandle _mixing;
    bool _listening = false;
};
