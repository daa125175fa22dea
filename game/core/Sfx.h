#pragma once
// One sound effect of the sound catalogue.
#include <string>
#include <utility>

#include "game/core/Enums.h"

class Sfx {
public:
    Sfx() = default;
    Sfx(TypeSound type, std::string clip) : typeSound(type), _audioClip(std::move(clip)) {}

    TypeSound typeSound = TypeSound::None;
    const std::string& Audioclip() const { return _audioClip; }  // clip name in the audio library

private:
    std::string _audioClip;
};
