/*
 * Turns a component's play, pause and stop calls into operations on mixer voices. The source holds
 * voice ids, not voices: one for its own clip and a list for one-shots. Its volume, pitch, loop
 * and pause state live here as well, so they can be set before anything plays and are passed on
 * when a voice starts. Ids may outlive their voices, because the mixer ends voices by itself, so
 * queries ask the mixer whether an id is still active.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

AudioMixer* AudioSource::Mixer() const {
    if (AudioSystem* audio = AudioSystem::Current()) return &audio->mixer();
    // Shared by all sources, so the warning comes once per engine generation rather than once per
    // source.
    static int warnedGeneration = -1;
    if (Engine::Exists() && warnedGeneration != Engine::generation()) {
        warnedGeneration = Engine::generation();
        Log::Warning("AudioSource '" + name() +
                     "': there is no AudioSystem, so nothing plays; add one with "
                     "engine.AddSystem(std::make_unique<AudioSystem>())");
    }
    return nullptr;
}

void AudioSource::ForgetEnded() const {
    AudioMixer* mixer = CurrentMixer();
    if (!mixer) {
        // Without a mixer the ids refer to nothing, so isPlaying() must not count them.
        _oneShots.clear();
        return;
    }
    std::erase_if(_oneShots, [&](AudioMixer::VoiceId voice) { return !mixer->IsActive(voice); });
}

AudioMixer* AudioSource::CurrentMixer() {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? &audio->mixer() : nullptr;
}

void AudioSource::Started(const AudioClipPtr& clip, bool oneShot, float volume) {
    if (AudioSystem* audio = AudioSystem::Current())
        audio->NotifyStarted({clip->name(), gameObject() ? gameObject()->name() : name(), oneShot, volume,
                              Time::frameCount()});
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    if (_voice)
        if (AudioMixer* mixer = Mixer()) mixer->Stop(_voice);
    // The new clip does not start by itself; it waits for Play().
    _voice = 0;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = AudioMixer::ClampVolume(volume);
    AudioMixer* mixer = CurrentMixer();
    if (!mixer) return;
    if (_voice) mixer->SetVolume(_voice, _volume);
    // The mixer keeps a one-shot's scale apart from its volume, so this does not lose it: volume
    // 0.5 on a shot scaled by 0.4 gives 0.2.
    for (AudioMixer::VoiceId shot : _oneShots) mixer->SetVolume(shot, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.05f, 4.f);
    AudioMixer* mixer = CurrentMixer();
    if (!mixer) return;
    if (_voice) mixer->SetPitch(_voice, _pitch);
    for (AudioMixer::VoiceId shot : _oneShots) mixer->SetPitch(shot, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice)
        if (AudioSystem* audio = AudioSystem::Current()) audio->mixer().SetLoop(_voice, loop);
}

void AudioSource::Play() {
    if (!_clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '" + name() + "': cannot play while disabled or inactive");
        return;
    }
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    // The old voice is stopped rather than rewound, so it can fade out while the new one begins.
    if (_voice) mixer->Stop(_voice);
    // The voice takes the source's current volume, pitch and loop flag; scale stays 1 because it
    // is meant for one-shots.
    _voice = mixer->Start({_clip, _volume, 1.f, _pitch, _loop, 0.0});
    if (_paused) {
        // A paused source plays again from the start; its paused one-shots resume with it.
        for (AudioMixer::VoiceId shot : _oneShots) mixer->SetPaused(shot, false);
        _paused = false;
    }
    Started(_clip, false, _volume);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '" + name() + "': cannot play a one-shot while disabled or inactive");
        return;
    }
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    // Pruning before each addition keeps the list from growing with every shot fired.
    ForgetEnded();
    const float scale = std::max(volumeScale, 0.f);
    const AudioMixer::VoiceId voice = mixer->Start({clip, _volume, scale, _pitch, false, 0.0});
    // A one-shot played on a paused source waits for UnPause() or Play().
    if (_paused) mixer->SetPaused(voice, true);
    _oneShots.push_back(voice);
    Started(clip, true, _volume * scale);
}

void AudioSource::Pause() {
    AudioMixer* mixer = CurrentMixer();
    // Recorded before the mixer check, so the source counts as paused even when there is no
    // AudioSystem.
    _paused = true;
    if (!mixer) return;
    if (_voice) mixer->SetPaused(_voice, true);
    for (AudioMixer::VoiceId shot : _oneShots) mixer->SetPaused(shot, true);
}

void AudioSource::UnPause() {
    AudioMixer* mixer = CurrentMixer();
    _paused = false;
    if (!mixer) return;
    if (_voice) mixer->SetPaused(_voice, false);
    for (AudioMixer::VoiceId shot : _oneShots) mixer->SetPaused(shot, false);
}

void AudioSource::Stop() {
    AudioMixer* mixer = CurrentMixer();
    if (mixer) {
        if (_voice) mixer->Stop(_voice);
        for (AudioMixer::VoiceId shot : _oneShots) mixer->Stop(shot);
    }
    // The source's own state is reset with or without a mixer, so calling this again, as disabling
    // and then destroying does, finds nothing left to stop.
    _voice = 0;
    _oneShots.clear();
    _paused = false;
}

bool AudioSource::isPlaying() const {
    if (_paused) return false;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return false;
    if (_voice && audio->mixer().IsActive(_voice)) return true;
    // Reached only when the clip itself is silent; pruning first means that whatever remains in
    // the list is still active.
    ForgetEnded();
    return !_oneShots.empty();
}

float AudioSource::time() const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !_voice) return 0.f;
    // The id stays in _voice after the clip runs out; Position() is then empty and the time reads
    // 0.
    return static_cast<float>(audio->mixer().Position(_voice).value_or(0.0));
}

void AudioSource::SetTime(float seconds) {
    if (_voice)
        if (AudioSystem* audio = AudioSystem::Current()) audio->mixer().Seek(_voice, seconds);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }
