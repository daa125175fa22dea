/*
 * Opens an SDL output device whose callback pulls mixed frames straight from the AudioMixer. Open
 * creates the backend before the device, because the callback receives its address, and starts
 * playback last. InstallSdlAudio adds the headless check and the logging, then moves the backend
 * into the AudioSystem.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(mixer));
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioBackend::Pull;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // Format and channels stay as asked (SDL converts if it must); the rate is the device's.
    backend->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (backend->_device == 0) {
        error = std::string("cannot open an audio device: ") + SDL_GetError();
        // _device is still 0 here, so the destructor skips its own quit; this call balances the
        // init above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->_sampleRate = have.freq;
    // SDL opens devices paused, so Pull first runs after this call; storing the rate beforehand
    // keeps it from mixing at rate 0.
    SDL_PauseAudioDevice(backend->_device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device != 0) {
        // The device closes while the subsystem is still up; the quit then balances the init made
        // in Open.
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

bool SdlAudioBackend::IsPaused() const {
    return _device != 0 && SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_PAUSED;
}

void SDLCALL SdlAudioBackend::Pull(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo float frame takes 8 bytes, so a 4096-byte buffer holds 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    backend->_mixer->Mix(reinterpret_cast<float*>(stream), frames, backend->_sampleRate);
}

bool InstallSdlAudio(AudioSystem& audio) {
    if (Application::isHeadless()) {
        Log::Info("audio: headless, no device opened");
        return false;
    }
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(audio.mixer(), error);
    if (!backend) {
        Log::Warning("audio: " + error + "; the game plays on without sound");
        return false;
    }
    Log::Info("audio: playing at " + std::to_string(backend->sampleRate()) + " Hz");
    audio.SetBackend(std::move(backend));
    return true;
}

bool InstallSdlAudio() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) {
        Log::Warning("audio: the engine has no AudioSystem; add one before installing the device");
        return false;
    }
    return InstallSdlAudio(*audio);
}
