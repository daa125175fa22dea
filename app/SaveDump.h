#pragma once
// The dump-save command: prints the saved record of a save folder without changing anything in
// it (a folder without a store stays without one), and with --all every key of the store, so
// the backups of unreadable records can be read too.
#include <filesystem>
#include <ostream>

class SaveDump {
public:
    // Exit code: 0 printed; 1 nothing to print (no store, no record, or a value that is no
    // record, said on `err`); 2 the store cannot be opened or the folder examined.
    static int Print(const std::filesystem::path& saveFolder, bool all, std::ostream& out, std::ostream& err);
};
