/*
 * Takes over a sample vector and derives the frame count from it: 6 stereo values make 3 frames.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

AudioClip::AudioClip(std::string name, int32_t sampleRate, int32_t channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _data(std::move(samples)) {
    assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
    assert((channels == 1 || channels == 2) && "AudioClip: one or two channels");
    _frames = static_cast<int64_t>(_data.size()) / _channels;
}

// Divides in double, so a long clip's frame count is rounded once, at the end.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(_frames) / _sampleRate); }
