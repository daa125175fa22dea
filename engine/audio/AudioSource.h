#pragma once
// Plays sound from a scene object: its own clip (Play, with volume, pitch and loop) and any
// number of one-shots on top (PlayOneShot), all through the AudioSystem's mixer. Volume and
// pitch apply to everything the source plays, one-shots included; Pause, UnPause and Stop too.
// Disabling the component or deactivating its object stops it. Without an AudioSystem it warns
// once and stays silent.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

class AudioSystem;

class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return _clip; }
    // A different clip stops the source's own clip (one-shots play on); the same one changes nothing.
    void SetClip(AudioClipPtr clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);  // [0, 1], clamped
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);  // playback speed, [0.05, 4]; 2 plays an octave up in half the time
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    // Starts the clip from its beginning, also when it was playing or paused. Nothing without a clip.
    void Play();
    // Plays `clip` once on top of whatever the source plays, at volume x volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);
    void Pause();  // everything the source plays holds its place
    void UnPause();
    void Stop();  // the clip and every one-shot; the clip's time goes back to 0

    // The clip or a one-shot is sounding; false while paused, and once a clip that does not
    // loop has reached its end.
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing or paused.
    float time() const;
    void SetTime(float seconds);  // seeks the playing clip

    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioMixer* Mixer() const;          // null (warned once) without an AudioSystem
    static AudioMixer* CurrentMixer();  // null without an AudioSystem, quietly
    void Started(const AudioClipPtr& clip, bool oneShot, float volume);
    void ForgetEnded() const;

    AudioClipPtr _clip;
    float _volume = 1.f;
    float _pitch = 1.f;
    bool _loop = false;
    bool _paused = false;
    AudioMixer::VoiceId _voice = 0;                      // the clip's voice; 0 when none
    mutable std::vector<AudioMixer::VoiceId> _oneShots;  // may hold ended ones until next asked
};
