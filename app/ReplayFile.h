#pragma once
// A recorded run (--record FILE, --replay FILE): what the game took from outside while it ran, so
// that playing it back on the same game data and version gives the same game and ends in the same
// saved record. JSON text:
//
//   {"format": "hideseek-replay", "formatVersion": 1, "gameVersion": "1.0",
//    "dataFingerprint": "fnv1a64:...", "seed": 7, "clockStartMs": ..., "localOffsetMinutes": 60,
//    "launch": {"command": "play", "sandbox": "", "popup": "", "map": "", "level": 0, ...},
//    "startRecord": {"prefs": [[key, "int"|"float"|"string", value], ...],
//                    "services": {"meta": [[k, v]], "fetched": [[k, v]], "active": [[k, v]]}},
//    "frames": [{"d": 0.0167, "n": [notice...], "e": [event...]}, ...],
//    "endRecord": "<the saved record's JSON text when the run ended>"}
//
// A frame's "n" and "e" are left out when empty. The reader takes hostile text: anything that is
// not such a file, or holds values no run could have made, is refused with one line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/PrefsStore.h"
#include "engine/platform/TimelineFrame.h"

struct ReplayFile {
    static constexpr std::string_view kFormat = "hideseek-replay";
    static constexpr int kFormatVersion = 1;
    // Limits of what the reader takes: far beyond a real run, small enough to refuse a bomb.
    static constexpr uintmax_t kMaxFileBytes = 1ull << 30;
    static constexpr size_t kMaxFrames = 20'000'000;  // ~90 hours at 60 frames a second
    static constexpr size_t kMaxEventsPerFrame = 4096;
    static constexpr size_t kMaxNoticesPerFrame = 64;
    static constexpr size_t kMaxTextBytes = 256;  // typed text of one event
    static constexpr int kMaxScreenPixels = 16384;

    struct Launch {
        std::string command = "play";  // "play" or "match"
        std::string sandbox, popup, map;
        int32_t level = 0;
        float skill = 0.8f;
        double clockOffsetHours = 0.0;
        // How the game was driven (absent in older recordings: a player's own run).
        bool autoplay = false;
        int32_t levels = 10;         // autoplay
        std::string role = "hider";  // match: "hider" or "hunter"
        bool collectMode = false;    // match --mode collect
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::string gameVersion;
    std::string dataFingerprint;
    uint32_t seed = 0;
    int64_t clockStartMs = 0;  // the wall clock when the run began, ms since 1970 (UTC)
    int32_t localOffsetMinutes = 0;
    Launch launch;
    std::vector<std::pair<std::string, PrefsStore::Value>> prefs;  // the store's every key
    Pairs serviceMeta, configFetched, configActive;                // the services' records
    std::vector<TimelineFrame> frames;
    std::string endRecord;  // empty when the run left no record
    // False for a checkpoint of a run that had not ended (written while recording, so a run that
    // crashes keeps its frames up to the last checkpoint): it has no endRecord to compare.
    bool finished = true;

    std::string ToJson() const;
    // One line in `error` (empty on success) saying what is wrong and where.
    static std::optional<ReplayFile> Parse(std::string_view text, std::string& error);
    // Reads and parses `file`; the error names the file.
    static std::optional<ReplayFile> Read(const std::filesystem::path& file, std::string& error);
    // Writes through a temporary file beside `file`, so a failed write leaves no half file.
    bool Write(const std::filesystem::path& file, std::string& error) const;
};
