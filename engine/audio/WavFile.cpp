/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it in one go.
 * Put lays each number down low byte first, as WAV requires, whatever the machine's own byte
 * order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {
void Put(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::filesystem::path& path, std::string& error) {
    const auto dataBytes = static_cast<uint32_t>(clip.data().size() * 2);
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
    Put(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // PCM
    Put(bytes, channels, 2);
    Put(bytes, rate, 4);
    Put(bytes, rate * channels * 2, 4);
    Put(bytes, channels * 2, 2);
    Put(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    Put(bytes, dataBytes, 4);
    for (float s : clip.data()) {
        // Clamping first holds samples beyond full scale at ±32767 instead of letting the cast
        // wrap; 0.5 becomes 16383.5 and rounds to 16384.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        Put(bytes, static_cast<uint16_t>(v), 2);
    }
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "writing " + path.string() + " failed";
        return false;
    }
    return true;
}
