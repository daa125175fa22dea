#pragma once
// The key-value preferences store: one SQLite file in the per-user folder. Set/Delete change the
// in-memory view at once; Save() writes every pending change in one transaction, so a process
// killed mid-save keeps the values of the previous Save(). Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;

class PrefsStore {
public:
    // A stored value keeps its kind: GetInt on a key set with SetString answers the default. An
    // integer on disk that does not fit 32 bits reads as its decimal text.
    using Value = std::variant<int32_t, float, std::string>;

    // The database file inside the folder given at open; the dump tool reads it too.
    static constexpr std::string_view FileName = "prefs.db";

    // A closed store: reads answer defaults, changes live in memory only, Save() fails.
    PrefsStore();
    // Opens (or creates) FileName in folder, which must exist. On failure the store stays
    // closed, IsOpen() is false and LastError() names the file and the SQLite message.
    explicit PrefsStore(const std::filesystem::path& folder);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The process-wide store. Open replaces it (pending changes of the old one are dropped)
    // and returns whether the new one opened; Instance is a closed store until then.
    static bool Open(const std::filesystem::path& folder);
    static PrefsStore& Instance();
    static void Close();

    bool IsOpen() const { return _db != nullptr; }
    const std::filesystem::path& Path() const { return _path; }  // empty for a closed store
    const std::string& LastError() const { return _lastError; }  // empty after a good open/save

    void SetString(const std::string& key, std::string value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every key of the in-memory view, sorted; Get answers absent for a missing key.
    std::vector<std::string> Keys() const;
    std::optional<Value> Get(const std::string& key) const;

    // Writes the pending changes in one transaction. False (with an error logged) when the store
    // is closed or the write failed; the changes then stay pending for the next Save().
    bool Save();
    bool HasPendingChanges() const { return _deleteAll || !_pending.empty(); }

    // Test-only: called inside Save()'s transaction after each row is written, before commit,
    // with the number of rows written so far. Lets a test kill the process mid-save.
    using RowWrittenHook = std::function<void(int rowsWritten)>;
    void SetRowWrittenHookForTest(RowWrittenHook hook) { _rowWrittenHook = std::move(hook); }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };

    void Set(const std::string& key, Value value);
    bool OpenFile(const std::filesystem::path& folder);
    bool LoadAll();
    // "" when written, else SQLite's reason.
    std::string WritePending();
    // Records and logs "<what> '<path>': <why>" (why defaults to SQLite's last message).
    bool Fail(std::string_view what, std::string_view why = {});

    std::unique_ptr<sqlite3, DbCloser> _db;
    std::filesystem::path _path;
    std::string _lastError;
    std::unordered_map<std::string, Value> _values;  // what Get answers: disk plus pending
    // Changes since the last good Save(); absent means deleted. _deleteAll empties the table first.
    std::unordered_map<std::string, std::optional<Value>> _pending;
    bool _deleteAll = false;
    RowWrittenHook _rowWrittenHook;
};
