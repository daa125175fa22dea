#pragma once
// Where the mixer's output goes. The AudioSystem owns one: silent headless (SilentAudioBackend),
// an audio device in the player (sdl/SdlAudioBackend). A device back end pulls from the mixer
// on its own thread; the silent one moves the voices on from the game thread instead.
#include <cstdint>
#include <string>

class AudioMixer;

// A voice that began: what tests and tools read back from the silent back end.
struct AudioStartRecord {
    std::string clip;    // the clip's name
    std::string source;  // the name of the source's object
    bool oneShot = false;
    float volume = 0.f;  // the voice's volume as it began, one-shot scale included
    int64_t frame = 0;   // Time::frameCount() when it began
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool IsSilent() const { return false; }
    // Once per frame on the game thread, `realDelta` seconds of real time after the last.
    virtual void Update(AudioMixer& /*mixer*/, float /*realDelta*/) {}
    virtual void OnVoiceStarted(const AudioStartRecord& /*record*/) {}
    // A paused output plays nothing and keeps its voices where they are (the app is in the
    // background or minimised).
    virtual void SetPaused(bool /*paused*/) {}
    virtual bool IsPaused() const { return false; }
};
