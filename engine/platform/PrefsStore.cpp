#include "engine/platform/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

// Sections: statements and setup; open and load; the in-memory view; saving; the process-wide store.

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Explicit lengths keep embedded NULs and any byte sequence verbatim.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// Rollback journal with synchronous FULL: a save is rare and small, so the extra syncs cost
// nothing a player notices, a Save() that returned true survives a power cut, and between saves
// the store is one self-contained file (no -wal/-shm beside it) that can be copied or dumped.
// A save cut short leaves a hot journal that the next open rolls back.
constexpr const char* SetupSql =
    "PRAGMA journal_mode = DELETE;"
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// Another process (the dump tool, a second copy of the game) may hold the file for a moment.
constexpr int BusyTimeoutMs = 2000;

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& folder) { OpenFile(folder); }

PrefsStore::~PrefsStore() = default;

// --- open and load ---

bool PrefsStore::OpenFile(const std::filesystem::path& folder) {
    // An absolute name starts with '/', so SQLite never reads a folder given on the command line
    // as a "file:" URI with its own options.
    std::error_code ec;
    _path = std::filesystem::absolute(folder / FileName, ec);
    if (ec) _path = std::filesystem::path(".") / folder / FileName;

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);  // SQLite hands back a handle even on failure; it must be closed all the same
    if (rc != SQLITE_OK || !_db) {
        Fail("cannot open preferences store");
        _db.reset();
        return false;
    }
    sqlite3_busy_timeout(_db.get(), BusyTimeoutMs);
    // Setup is also the first read of the file: a file that is not a database fails here and is
    // left untouched, never recreated over the player's save.
    if (!Exec(_db.get(), SetupSql) || !LoadAll()) {
        Fail("cannot open preferences store");
        _db.reset();
        _values.clear();
        return false;
    }
    return true;
}

bool PrefsStore::LoadAll() {
    Statement select = Prepare(_db.get(), "SELECT key, value FROM prefs");
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 n = sqlite3_column_int64(select.get(), 1);
                if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
                    // Kept as its decimal text, so a reader that finds no int can still see (and
                    // back up) what was there; the row on disk is not touched.
                    Log::Warning("preferences store '" + _path.string() + "': key '" + key +
                                 "' holds an integer that does not fit 32 bits; it reads as its text");
                    _values[std::move(key)] = std::to_string(n);
                    continue;
                }
                _values[std::move(key)] = static_cast<int32_t>(n);
                break;
            }
            case SQLITE_FLOAT:
                _values[std::move(key)] = static_cast<float>(sqlite3_column_double(select.get(), 1));
                break;
            case SQLITE_NULL:
                break;
            default:
                _values[std::move(key)] = ColumnText(select.get(), 1);
                break;
        }
    }
    return rc == SQLITE_DONE;
}

bool PrefsStore::Fail(std::string_view what, std::string_view why) {
    std::string message(what);
    message += " '" + _path.string() + "': ";
    if (!why.empty()) {
        message += why;
    } else {
        message += _db ? sqlite3_errmsg(_db.get()) : "out of memory";
    }
    // SQLite names its rollback journal after the store; a folder there makes every write fail
    // with a bare "disk I/O error".
    std::error_code ec;
    std::filesystem::path journal = _path;
    journal += "-journal";
    if (std::filesystem::is_directory(journal, ec))
        message += " (" + journal.filename().string() +
                   " beside it is a folder; SQLite keeps its journal under that name)";
    _lastError = message;
    Log::Error(message);
    return false;
}

// --- the in-memory view ---

void PrefsStore::Set(const std::string& key, Value value) {
    _pending[key] = value;
    _values[key] = std::move(value);
}

void PrefsStore::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
void PrefsStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

int32_t PrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* n = std::get_if<int32_t>(&it->second);
    return n ? *n : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* f = std::get_if<float>(&it->second);
    return f ? *f : defaultValue;
}

bool PrefsStore::HasKey(const std::string& key) const { return _values.contains(key); }

void PrefsStore::DeleteKey(const std::string& key) {
    _values.erase(key);
    _pending[key] = std::nullopt;
}

void PrefsStore::DeleteAll() {
    _values.clear();
    _pending.clear();
    _deleteAll = true;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::optional<PrefsStore::Value> PrefsStore::Get(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

// --- saving ---

bool PrefsStore::Save() {
    if (!_db) {
        _lastError = "cannot save preferences: the store is not open (" +
                     (_path.empty() ? std::string("call PrefsStore::Open at start-up")
                                    : "opening '" + _path.string() + "' failed") +
                     ")";
        Log::Error(_lastError);
        return false;
    }
    if (!HasPendingChanges()) return true;
    if (std::string why = WritePending(); !why.empty()) {
        Fail("cannot save preferences to", why);
        // Nothing of this save reached the file; the changes stay pending for the next one.
        if (!sqlite3_get_autocommit(_db.get())) Exec(_db.get(), "ROLLBACK");
        return false;
    }
    _pending.clear();
    _deleteAll = false;
    _lastError.clear();
    return true;
}

std::string PrefsStore::WritePending() {
    sqlite3* db = _db.get();
    // SQLite's message, read now: it is gone once the statements below are finalised.
    auto failed = [db] {
        const char* message = sqlite3_errmsg(db);
        return std::string(message && *message ? message : "unknown SQLite error");
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here rather than half-way.
    if (!Exec(db, "BEGIN IMMEDIATE")) return failed();
    if (_deleteAll && !Exec(db, "DELETE FROM prefs")) return failed();

    Statement upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    Statement erase = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !erase) return failed();

    int rowsWritten = 0;
    for (const auto& [key, value] : _pending) {
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        BindText(statement, 1, key);
        if (value) {
            if (const auto* n = std::get_if<int32_t>(&*value))
                sqlite3_bind_int(statement, 2, *n);
            else if (const auto* f = std::get_if<float>(&*value))
                sqlite3_bind_double(statement, 2, *f);
            else
                BindText(statement, 2, std::get<std::string>(*value));
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return failed();
        ++rowsWritten;
        if (_rowWrittenHook) _rowWrittenHook(rowsWritten);
    }
    return Exec(db, "COMMIT") ? std::string() : failed();
}

// --- the process-wide store ---

namespace {
std::unique_ptr<PrefsStore>& GlobalStore() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

void WarnIfUnsaved(const char* call) {
    const auto& store = GlobalStore();
    if (!store || !store->HasPendingChanges()) return;
    Log::Warning(std::string(call) + ": unsaved preference changes are dropped; call Save() first");
}
}  // namespace

bool PrefsStore::Open(const std::filesystem::path& folder) {
    WarnIfUnsaved("PrefsStore::Open");
    GlobalStore() = std::make_unique<PrefsStore>(folder);
    return GlobalStore()->IsOpen();
}

PrefsStore& PrefsStore::Instance() {
    if (!GlobalStore()) GlobalStore() = std::make_unique<PrefsStore>();
    return *GlobalStore();
}

void PrefsStore::Close() {
    WarnIfUnsaved("PrefsStore::Close");
    GlobalStore().reset();
}
