#pragma once
// The player's audio device: SDL opens the default output (float stereo, 48 kHz asked, what
// the device gives taken) and its audio thread pulls each buffer from the mixer, under the
// mixer's lock. ~10 ms of latency (512 frames).
//
// Install it from the player once the engine and its AudioSystem exist and the app is not
// headless: InstallSdlAudio() answers whether a device opened; when none does the game plays
// on silently.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

class AudioMixer;
class AudioSystem;

class SdlAudioBackend final : public AudioBackend {
public:
    // The opened device, playing from `mixer` (which must outlive it); null with `error` set
    // when the audio subsystem or the device cannot be opened.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioBackend() override;  // closes the device; no callback runs after it returns
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const override { return "SDL audio"; }
    int sampleRate() const { return _sampleRate; }
    void SetPaused(bool paused) override;
    bool IsPaused() const override;

private:
    explicit SdlAudioBackend(AudioMixer& mixer) : _mixer(&mixer) {}
    static void SDLCALL Pull(void* self, Uint8* stream, int bytes);

    AudioMixer* _mixer;
    SDL_AudioDeviceID _device = 0;
    int _sampleRate = 0;
};

// Puts the device back end on `audio`; false (logged, sound stays silent) when headless or
// when no device opens.
bool InstallSdlAudio(AudioSystem& audio);
// The same on the current engine's AudioSystem; false when there is none.
bool InstallSdlAudio();
