#pragma once
// A sound in memory: float PCM samples in [-1, 1], interleaved when there are two channels.
// Immutable once made and shared (AudioClipPtr) by everything playing it, so the audio thread
// can read it while the game goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    // `samples` holds frames x channels values; channels is 1 or 2, sampleRate > 0.
    AudioClip(std::string name, int32_t sampleRate, int32_t channels, std::vector<float> samples);

    const std::string& name() const { return _name; }
    int32_t frequency() const { return _sampleRate; }  // samples per second per channel
    int32_t channels() const { return _channels; }
    int64_t samples() const { return _frames; }  // per channel
    float length() const;                        // seconds
    const std::vector<float>& data() const { return _data; }
    float Sample(int64_t frame, int32_t channel) const {
        return _data[static_cast<size_t>(frame * _channels + (channel < _channels ? channel : 0))];
    }

private:
    std::string _name;
    int32_t _sampleRate;
    int32_t _channels;
    int64_t _frames;
    std::vector<float> _data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
