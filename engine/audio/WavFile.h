#pragma once
// Writes a clip as a 16-bit PCM WAV file, to listen to or inspect a procedural sound outside
// the game.
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

class WavFile {
public:
    // False with `error` set when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::filesystem::path& path, std::string& error);
};
