#pragma once
// Keeps the saved record as JSON text (GameDataJson) under one key of the preferences store.
//
// A stored text that cannot be read in full is never lost: before the game goes on with defaults
// (for the whole record, or for the members that were wrong), the text is copied to the key
// "GameData.unreadable.<UTC time, yyyyMMddTHHmmssZ>" (with "-2", "-3"... when that is taken) and
// saved, and a warning names that key and what was wrong. A record read with repairs is written
// back, repaired, in the same save, so the backup is made once.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PrefsStore.h"
#include "game/core/GameData.h"

class Database {
public:
    static constexpr std::string_view dataKey = "GameData";
    static constexpr std::string_view unreadableKeyPrefix = "GameData.unreadable.";

    // Stores the record's text under dataKey and writes the store to disk at once. False when the
    // store could not write (it logs why; the text stays pending for its next save).
    static bool SaveData(const GameData& data, PrefsStore& store = PrefsStore::Instance());
    // The stored record; absent when there is none, or when its text is not a record at all.
    static std::optional<GameData> LoadData(PrefsStore& store = PrefsStore::Instance());

private:
    // Copies `text` to a fresh backup key, saves, and answers the key.
    static std::string KeepUnreadable(PrefsStore& store, const std::string& text);
};
