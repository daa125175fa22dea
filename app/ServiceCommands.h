#pragma once
// The tools that list what the outside services' stand-ins recorded in a save folder: analytics
// events, scheduled notifications, the remote configuration. They only read: a folder without
// records stays without them. Each answers the process's exit code (0 listed, 1 nothing
// recorded, 2 unreadable) and writes its lines to `out`, problems to `err`.
#include <filesystem>
#include <iosfwd>
#include <string>

class ServiceCommands {
public:
    // "<time> <name> <parameters as JSON>", oldest first; only names starting with namePrefix.
    static int Events(const std::filesystem::path& saveFolder, const std::string& namePrefix,
                      std::ostream& out, std::ostream& err);
    // "<id> <fire time> <channel> <text>" for each notification still scheduled.
    static int Notifications(const std::filesystem::path& saveFolder, std::ostream& out, std::ostream& err);
    // "<key> = <value> (remote|default)" for each key, then the last fetch's status.
    static int RemoteConfig(const std::filesystem::path& saveFolder, std::ostream& out, std::ostream& err);
};
