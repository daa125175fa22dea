#pragma once
// The headless back end: no device, no output. Voices move on by real time each frame exactly
// as a device would play them, so sources report isPlaying and reach their clip's end on the
// same frames; and what began is recorded for tests (the newest kMaxRecords).
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr size_t kMaxRecords = 4096;

    const char* Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    void Update(AudioMixer& mixer, float realDelta) override;
    void OnVoiceStarted(const AudioStartRecord& record) override;

    const std::vector<AudioStartRecord>& started() const { return _started; }
    int CountStarted(std::string_view clip) const;
    int64_t totalStarted() const { return _total; }  // also those no longer recorded
    void ClearStarted() { _started.clear(); }

private:
    std::vector<AudioStartRecord> _started;
    int64_t _total = 0;
};
