#pragma once
// The engine's sound: the mixer every AudioSource plays through, the clip library, and the back
// end the mix goes to. Not a default system: add it with
// engine.AddSystem(std::make_unique<AudioSystem>()). It starts silent; the player installs a
// device back end (InstallSdlAudio, engine/audio/sdl/). Headless never opens a device: while
// Application::isHeadless() holds, any other back end is dropped for the silent one.
//
// Audio runs on real time: a time scale of 0 does not stop sounds.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/EngineSystem.h"

class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The current engine's audio system; null when there is no engine or it has none.
    static AudioSystem* Current();

    AudioMixer& mixer() { return _mixer; }
    AudioClipLibrary& library() { return _library; }
    AudioBackend& backend() { return *_backend; }
    // The silent back end while it is the one in use (headless, tests); null otherwise.
    SilentAudioBackend* silent();
    // Replaces the back end; null goes back to the silent one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Phase 1: the silent back end moves voices on by this frame's real time; ended voices go.
    void EarlyUpdate() override;
    // Sources report each voice they begin.
    void NotifyStarted(const AudioStartRecord& record);

private:
    // Declared before the back end, which may hold it: the back end goes first.
    AudioMixer _mixer;
    AudioClipLibrary _library;
    std::unique_ptr<AudioBackend> _backend;
};
