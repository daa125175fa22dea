/*
 * Prints rows and settings from the SdkStore of a save folder as plain lines. Each command first
 * goes through the shared Open helper, which either hands over a store opened for reading or
 * reports the problem and picks the exit code. Events and Notifications then print one line a row,
 * while RemoteConfig merges two sources of values and adds a summary of the last fetch.
 */
#include "app/ServiceCommands.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <ostream>

#include "game/services/RemoteConfigManager.h"
#include "sdk/RemoteConfigSdk.h"
#include "sdk/SdkStore.h"
#include "sdk/SdkTime.h"

namespace {
// `code` is written only on failure, so callers may use it only when the result is null.
std::unique_ptr<SdkStore> Open(const std::filesystem::path& saveFolder, std::ostream& err, int& code) {
    auto store = SdkStore::OpenForReading(saveFolder);
    if (!store->IsOpen()) {
        err << "hideseek: " << store->LastError() << "\n";
        // A store file that is there but did not open gives 2; no file at all means nothing was
        // recorded, which gives 1.
        code = std::filesystem::exists(saveFolder / SdkStore::FileName) ? 2 : 1;
        return nullptr;
    }
    return store;
}

// Absent text becomes the epoch, and so does text that is not a number, since atoll then yields 0;
// RemoteConfig takes the epoch to mean no time is known.
Clock::TimePoint FromSeconds(const std::optional<std::string>& text) {
    return Clock::TimePoint(std::chrono::seconds(text ? std::atoll(text->c_str()) : 0));
}
}  // namespace

int ServiceCommands::Events(const std::filesystem::path& saveFolder, const std::string& namePrefix,
                            std::ostream& out, std::ostream& err) {
    int code = 0;
    auto store = Open(saveFolder, err, code);
    if (!store) return code;
    for (const auto& row : store->Events(namePrefix))
        out << row.time << " " << row.name << " " << row.params << "\n";
    return 0;
}

int ServiceCommands::Notifications(const std::filesystem::path& saveFolder, std::ostream& out,
                                   std::ostream& err) {
    int code = 0;
    auto store = Open(saveFolder, err, code);
    if (!store) return code;
    for (const auto& row : store->Notifications(false))
        out << row.id << " " << row.fireTime << " " << row.channel << " " << row.text << "\n";
    return 0;
}

int ServiceCommands::RemoteConfig(const std::filesystem::path& saveFolder, std::ostream& out,
                                  std::ostream& err) {
    int code = 0;
    auto store = Open(saveFolder, err, code);
    if (!store) return code;
    // Defaults go in first and active values overwrite them, so a key in both prints once, marked
    // remote. The map also puts the lines in key order.
    std::map<std::string, std::pair<std::string, const char*>> values;
    for (const auto& [key, value] : RemoteConfigManager::BuiltInDefaults()) values[key] = {value, "default"};
    for (const auto& [key, value] : store->Config(SdkStore::ConfigSet::Active))
        values[key] = {value, "remote"};
    for (const auto& [key, value] : values)
        out << key << " = " << value.first << " (" << value.second << ")\n";

    const auto status = store->GetMeta("remote_config.last_fetch_status");
    if (!status) {
        out << "last fetch: none\n";
        return 0;
    }
    const auto fetchStatus = static_cast<LastFetchStatus>(std::atoi(status->c_str()));
    out << "last fetch: " << ToString(fetchStatus);
    if (fetchStatus == LastFetchStatus::Failure) {
        // A missing reason is read as 0 rather than dereferenced, so the line can still be
        // finished.
        const auto reason = static_cast<FetchFailureReason>(
            std::atoi(store->GetMeta("remote_config.failure_reason").value_or("0").c_str()));
        out << " (" << ToString(reason);
        if (reason == FetchFailureReason::Throttled)
            out << " until " << SdkTime::Iso(FromSeconds(store->GetMeta("remote_config.throttled_end")));
        out << ")";
    }
    const auto fetched = FromSeconds(store->GetMeta("remote_config.fetch_time"));
    // Printed after a failed fetch too, since the time is stored apart from the status; the epoch
    // is left out.
    if (fetched.time_since_epoch().count() != 0) out << "; last successful fetch " << SdkTime::Iso(fetched);
    out << "\n";
    return 0;
}
