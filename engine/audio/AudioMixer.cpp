/*
 * Keeps a list of voices and turns them into stereo output, resampling each clip to the output
 * rate, scaling it by a gliding gain and limiting the sum. Start() appends a voice under a fresh
 * id and the other calls look it up by that id; an id whose voice is gone is simply ignored. Mix()
 * or Advance() moves positions on and marks voices ended, then Collect() removes them. Public
 * calls that touch the voices take the lock themselves, and since std::mutex is not recursive they
 * must not call one another while holding it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {
// Leaves the signal alone up to the knee, then bends it smoothly towards 1.
float SoftLimit(float x) {
    // The curve meets the straight part at the same height and slope, so there is no audible
    // corner. For 1.2, over is 2, tanh gives about 0.964 and the result is about 0.993.
    constexpr float kKnee = 0.8f;
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    const float over = (a - kKnee) / (1.f - kKnee);
    const float limited = kKnee + (1.f - kKnee) * std::tanh(over);
    return x < 0.f ? -limited : limited;
}
}  // namespace

float AudioMixer::ClampVolume(float volume) {
    // std::clamp lets NaN through, and one NaN volume would make every mixed sample NaN.
    return volume >= 0.f ? std::min(volume, 1.f) : 0.f;
}

AudioMixer::VoiceId AudioMixer::Start(const VoiceStart& start) {
    std::lock_guard guard(_lock);
    Voice voice;
    voice.id = _nextId++;
    voice.clip = start.clip;
    voice.volume = ClampVolume(start.volume);
    voice.scale = start.scale >= 0.f && std::isfinite(start.scale) ? start.scale : 0.f;
    voice.pitch = std::max(start.pitch, 0.01f);
    voice.loop = start.loop;
    voice.position = std::max(start.startTime, 0.0) * start.clip->frequency();
    if (voice.position >= static_cast<double>(voice.clip->samples())) {
        // A start time past the end wraps in a looping clip: 2.5 s into a 1 s clip starts at 0.5
        // s. Otherwise the voice is born ended but still gets an id. The empty clip is caught
        // first because fmod by 0 gives NaN.
        if (!voice.loop || voice.clip->samples() == 0)
            voice.ended = true;
        else
            voice.position = std::fmod(voice.position, static_cast<double>(voice.clip->samples()));
    }
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

// Call with the lock held, and drop the pointer before releasing it: adding or erasing voices
// moves them in memory.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (Voice& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const Voice& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard guard(_lock);
    if (Voice* v = Find(id); v && !v->ended) {
        v->ended = true;
        // A fade needs a voice that has been heard. Mix() skips paused voices, so a fade flagged
        // on one would not finish and Collect() would keep the voice.
        v->fadingOut = !v->paused && v->appliedGain > 0.f;
    }
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard guard(_lock);
    if (Voice* v = Find(id)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard guard(_lock);
    if (Voice* v = Find(id)) v->pitch = std::max(pitch, 0.01f);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard guard(_lock);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard guard(_lock);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::Seek(VoiceId id, double seconds) {
    std::lock_guard guard(_lock);
    Voice* v = Find(id);
    if (!v || v->ended) return;
    const double frames = static_cast<double>(v->clip->samples());
    // Clamps to the last frame rather than the end, so seeking too far leaves a valid index: in a
    // 100-frame clip the furthest position is 99.
    v->position = std::clamp(seconds * v->clip->frequency(), 0.0, std::max(frames - 1.0, 0.0));
}

bool AudioMixer::IsActive(VoiceId id) const {
    std::lock_guard guard(_lock);
    const Voice* v = Find(id);
    return v && !v->ended;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    std::lock_guard guard(_lock);
    const Voice* v = Find(id);
    return v && !v->ended && v->paused;
}

std::optional<double> AudioMixer::Position(VoiceId id) const {
    std::lock_guard guard(_lock);
    const Voice* v = Find(id);
    if (!v || v->ended) return std::nullopt;
    return v->position / v->clip->frequency();
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard guard(_lock);
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.ended; }));
}

AudioMixer::VoiceId AudioMixer::LastStarted() const {
    std::lock_guard guard(_lock);
    return _nextId - 1;
}

float AudioMixer::masterVolume() const {
    std::lock_guard guard(_lock);
    return _master;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard guard(_lock);
    _master = ClampVolume(volume);
}

bool AudioMixer::Move(Voice& voice, double frames) {
    const auto length = static_cast<double>(voice.clip->samples());
    voice.position += frames;
    if (voice.position < length) return true;
    if (voice.loop && length > 0) {
        // The remainder handles steps longer than the clip: from frame 90 of 100, moving 250 gives
        // 340 and lands on 40.
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    voice.ended = true;
    return false;
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    // Voices are added into the buffer, so it has to start as silence.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    if (frames <= 0 || sampleRate <= 0) return;
    std::lock_guard guard(_lock);
    for (Voice& v : _voices) {
        if (v.paused || (v.ended && !v.fadingOut)) continue;
        const AudioClip& clip = *v.clip;
        const int64_t length = clip.samples();
        const bool stereo = clip.channels() == 2;
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves 0.5,
        // so every second output frame falls halfway between two samples.
        const double step = static_cast<double>(clip.frequency()) / sampleRate * v.pitch;
        // Volume changes glide over the buffer instead of jumping (no zipper noise).
        const float target = v.fadingOut ? 0.f : v.volume * v.scale * _master;
        // A voice not mixed before starts at its full gain, which keeps the attack of the sound
        // intact.
        const float from = v.appliedGain < 0.f ? target : v.appliedGain;
        const float slope = (target - from) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i) {
            const auto index = static_cast<int64_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(index));
            int64_t next = index + 1;
            // The last frame blends into the first when looping, and into itself when not, which
            // avoids reading past the data.
            if (next >= length) next = v.loop ? 0 : index;
            // Using i + 1 makes the last frame land on the target: a fade from 1 over 4 frames
            // gives 0.75, 0.5, 0.25 and 0.
            const float gain = from + slope * static_cast<float>(i + 1);
            const float left = clip.Sample(index, 0) + (clip.Sample(next, 0) - clip.Sample(index, 0)) * frac;
            const float right =
                stereo ? clip.Sample(index, 1) + (clip.Sample(next, 1) - clip.Sample(index, 1)) * frac : left;
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
            // A stopped voice is already marked ended but must still play its fade, so it leaves
            // the loop only when its clip runs out.
            if (!Move(v, step) && !v.fadingOut) break;
            if (v.fadingOut && v.position >= static_cast<double>(length)) break;
        }
        v.appliedGain = target;
        // The fade lasts one buffer; clearing the flag lets Collect() drop the voice.
        v.fadingOut = false;
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = SoftLimit(out[i]);
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) return;
    std::lock_guard guard(_lock);
    for (Voice& v : _voices) {
        // No buffer is mixed here to finish a pending fade, so it is cancelled and Collect() can
        // drop the voice.
        v.fadingOut = false;
        if (v.paused || v.ended) continue;
        Move(v, seconds * v.clip->frequency() * v.pitch);
    }
}

void AudioMixer::Collect() {
    std::lock_guard guard(_lock);
    std::erase_if(_voices, [](const Voice& v) { return v.ended && !v.fadingOut; });
}
