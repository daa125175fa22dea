/*
 * Ties the mixer to one output and drives both once per frame. Sources reach it through Current(),
 * and voices they begin are reported on to the back end.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

AudioSystem::AudioSystem() : _backend(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() { _backend.reset(); }

AudioSystem* AudioSystem::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

SilentAudioBackend* AudioSystem::silent() { return dynamic_cast<SilentAudioBackend*>(_backend.get()); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old one stops pulling from the mixer before the new one starts.
    _backend.reset();
    // Null becomes the silent back end, so backend() and EarlyUpdate() can dereference the pointer
    // unchecked.
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::EarlyUpdate() {
    // Checked each frame, before the update, so a device installed while headless is dropped at
    // the next one.
    if (Application::isHeadless() && !_backend->IsSilent()) {
        Log::Warning(std::string("AudioSystem: running headless, so the ") + _backend->Name() +
                     " back end is closed and sound goes silent");
        SetBackend(nullptr);
    }
    _backend->Update(_mixer, Time::unscaledDeltaTime());
    // Runs after the update, so voices that end in it are released in the same frame.
    _mixer.Collect();
}

void AudioSystem::NotifyStarted(const AudioStartRecord& record) { _backend->OnVoiceStarted(record); }
