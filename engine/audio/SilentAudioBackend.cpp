/*
 * Stands in for a device by advancing the mixer with frame time, and keeps a bounded log of
 * started voices, so counts by clip cover just the records still held.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

void SilentAudioBackend::Update(AudioMixer& mixer, float realDelta) { mixer.Advance(realDelta); }

void SilentAudioBackend::OnVoiceStarted(const AudioStartRecord& record) {
    ++_total;
    // At 4096 records the oldest 1024 go in one erase, so later starts need not shift the vector
    // each time.
    if (_started.size() >= kMaxRecords) _started.erase(_started.begin(), _started.begin() + kMaxRecords / 4);
    _started.push_back(record);
}

int SilentAudioBackend::CountStarted(std::string_view clip) const {
    return static_cast<int>(std::count_if(_started.begin(), _started.end(),
                                          [&](const AudioStartRecord& r) { return r.clip == clip; }));
}
