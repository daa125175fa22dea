#include "game/core/SoundConfig.h"

#include "engine/core/Log.h"

std::string SoundConfig::GetAudio(TypeSound type) const {
    if (!_dictAudioClip) {
        _dictAudioClip.emplace();
        _dictAudioClip->reserve(listSfx.size());
        for (const Sfx& sfx : listSfx) {
            // The loader refuses a catalogue with a repeated effect; one built in code keeps its first.
            if (!_dictAudioClip->emplace(sfx.typeSound, sfx.Audioclip()).second)
                Log::Error("SoundConfig: TypeSound " + std::string(ToString(sfx.typeSound)) +
                           " is listed twice; the first clip is used");
        }
    }
    if (auto it = _dictAudioClip->find(type); it != _dictAudioClip->end()) return it->second;
    if (auto it = _dictAudioClip->find(TypeSound::Button); it != _dictAudioClip->end()) return it->second;
    return {};
}

void SoundConfig::ResetCache() { _dictAudioClip.reset(); }

const Bgm* SoundConfig::GetBgm(const std::string& name) const {
    for (const Bgm& bgm : listBgm)
        if (bgm.name == name) return &bgm;
    return nullptr;
}
