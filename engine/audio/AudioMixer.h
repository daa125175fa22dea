#pragma once
// Sums the playing voices into the output. A voice is one clip playing from some position, with
// its own volume, pitch and loop flag; sources (AudioSource) start and steer them by id. The
// game thread calls everything except Mix; the audio device's thread calls Mix. One lock guards
// the voices; every call holds it only briefly (Mix: one device buffer, ~0.1 ms for 512 frames
// and a dozen voices).
//
// Voices that end (clip over, stopped) are marked in place and dropped by Collect on the game
// thread, so the audio thread never frees a clip. A stopped voice still sounds for one device
// buffer, fading to silence, so that stopping never clicks.
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioMixer {
public:
    using VoiceId = uint64_t;  // 0 is never a voice

    struct VoiceStart {
        AudioClipPtr clip;   // not null
        float volume = 1.f;  // [0, 1], the source's volume
        float scale = 1.f;   // >= 0, a one-shot's volume scale
        float pitch = 1.f;   // playback speed, > 0
        bool loop = false;
        double startTime = 0;  // seconds into the clip
    };

    VoiceId Start(const VoiceStart& start);
    void Stop(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);
    void Seek(VoiceId id, double seconds);

    // Started and neither finished nor stopped (a paused voice is active).
    bool IsActive(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Seconds into its clip; absent once the voice is no longer active.
    std::optional<double> Position(VoiceId id) const;
    int ActiveVoices() const;
    // The newest voice started (0 before the first): ids only grow, so a caller can tell that a
    // voice started without counting voices that the audio thread may end meanwhile.
    VoiceId LastStarted() const;

    float masterVolume() const;
    void SetMasterVolume(float volume);  // [0, 1]
    // A volume brought into [0, 1]; NaN is silence.
    static float ClampVolume(float volume);

    // Audio thread: writes `frames` stereo frames (interleaved L, R) at `sampleRate`, the sum
    // of the voices, and moves them on. Never louder than 1: peaks above ~0.8 are rounded off.
    void Mix(float* out, int frames, int sampleRate);
    // Silent playback: moves every voice on by `seconds`, as Mix would, without output.
    void Advance(double seconds);
    // Game thread: drops ended voices, releasing their clips.
    void Collect();

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        double position = 0;  // frames into the clip
        float volume = 1.f, scale = 1.f, pitch = 1.f;
        float appliedGain = -1.f;  // the gain of the last mixed frame; < 0: not mixed yet
        bool loop = false, paused = false;
        bool ended = false;
        bool fadingOut = false;  // stopped while sounding: one more buffer, fading to 0
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves `voice` on by `frames` of its clip; marks it ended past the end of a clip that
    // does not loop. Returns false once it ended.
    static bool Move(Voice& voice, double frames);

    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    float _master = 1.f;
};
