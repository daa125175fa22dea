#include "game/core/Database.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/core/GameDataJson.h"

namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The first few problems: a record with thousands of bad entries must not make a warning of
// hundreds of kilobytes; the backup keeps them all.
std::string Joined(const std::vector<std::string>& lines) {
    constexpr size_t kShown = 10;
    std::string text;
    for (size_t i = 0; i < lines.size() && i < kShown; ++i)
        text.append(text.empty() ? "" : "; ").append(lines[i]);
    if (lines.size() > kShown) text.append("; and " + std::to_string(lines.size() - kShown) + " more");
    return text;
}

}  // namespace

bool Database::SaveData(const GameData& data, PrefsStore& store) {
    store.SetString(std::string(dataKey), GameDataJson::Write(data));
    return store.Save();
}

std::optional<GameData> Database::LoadData(PrefsStore& store) {
    const std::string key(dataKey);
    const std::optional<PrefsStore::Value> stored = store.Get(key);
    if (!stored) return std::nullopt;

    std::string text;
    GameDataJson::ReadResult result;
    if (const auto* string = std::get_if<std::string>(&*stored)) {
        text = *string;
        result = GameDataJson::Read(text);
    } else {
        // Set as a number by something else: keep what it was, read nothing.
        text = std::holds_alternative<int32_t>(*stored) ? std::to_string(std::get<int32_t>(*stored))
                                                        : std::to_string(std::get<float>(*stored));
        result.problems.push_back("(root): stored as a number, not as text");
    }
    if (result.problems.empty()) return std::move(result.data);

    // The repaired record replaces the text in the same save as the backup, so the next start
    // reads it clean instead of making another full copy.
    if (result.data) store.SetString(key, GameDataJson::Write(*result.data));
    const std::string backup = KeepUnreadable(store, text);
    if (result.data) {
        Log::Warning("Database: the saved record under \"" + key +
                     "\" was read with defaults where it was wrong (" + Joined(result.problems) +
                     "); its original text is kept under \"" + backup + "\"");
    } else {
        Log::Warning("Database: the saved record under \"" + key + "\" cannot be read (" +
                     Joined(result.problems) + "); a new record is used and the old text is kept under \"" +
                     backup + "\"");
    }
    return std::move(result.data);
}

std::string Database::KeepUnreadable(PrefsStore& store, const std::string& text) {
    const std::string stem = std::string(unreadableKeyPrefix) + UtcStamp();
    std::string key = stem;
    for (int n = 2; store.HasKey(key); ++n) key = stem + "-" + std::to_string(n);
    store.SetString(key, text);
    // Written now: the next save of the record replaces the text under the main key.
    store.Save();
    return key;
}
