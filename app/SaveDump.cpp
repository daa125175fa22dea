/*
 * Looks for the store file, opens the store, and then either lists its keys or prints the one
 * record, with each failure ending the run at its own exit code. Results go to `out` and problems
 * to `err`, so the printed record can be piped on. The record's text is also parsed, but only to
 * decide the exit code.
 */
#include "app/SaveDump.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/Database.h"
#include "game/core/GameDataJson.h"

namespace {
std::string Text(const PrefsStore::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    // The float is what remains once text and int32_t are ruled out; std::get would throw if
    // another type were held.
    return std::to_string(std::get<float>(value));
}
}  // namespace

int SaveDump::Print(const std::filesystem::path& saveFolder, bool all, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = saveFolder / PrefsStore::FileName;
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (ec) {
        err << "hideseek: " << file.string() << " cannot be examined: " << ec.message() << "\n";
        return 2;
    }
    // Answered before a PrefsStore is constructed, so a folder without the file ends here with 1.
    if (!exists) {
        err << "hideseek: no saved record in " << saveFolder.string() << "\n";
        return 1;
    }
    PrefsStore store(saveFolder);
    if (!store.IsOpen()) {
        err << "hideseek: " << store.LastError() << "\n";
        return 2;
    }
    if (all) {
        // One key a line, then its value as stored; a backup holds whatever text was found.
        for (const std::string& key : store.Keys()) out << key << "\t" << Text(*store.Get(key)) << "\n";
        return 0;
    }
    const std::string key(Database::dataKey);
    const auto value = store.Get(key);
    if (!value) {
        err << "hideseek: no saved record in " << saveFolder.string() << "\n";
        return 1;
    }
    const auto* text = std::get_if<std::string>(&*value);
    if (!text) {
        err << "hideseek: the value under \"" << key << "\" is a number (" << Text(*value)
            << "), not a saved record; --all lists every key\n";
        return 1;
    }
    // Printed before it is parsed, so text that is no record still reaches `out` although the code
    // is then 1.
    out << *text << "\n";
    const GameDataJson::ReadResult read = GameDataJson::Read(*text);
    if (!read.data) {
        err << "hideseek: the text under \"" << key << "\" is not a saved record ("
            << (read.problems.empty() ? std::string("unreadable") : read.problems.front())
            << "); --all lists every key\n";
        return 1;
    }
    return 0;
}
