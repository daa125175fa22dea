/*
 * Keeps the services' records in SQLite tables, in a file on disk or in memory. A constructor
 * opens the connection and creates the tables; after that each query prepares a statement on the
 * shared _db, binds its values, steps it and lets the owning pointer finalize it on return. When
 * there is no connection, Prepare gives an empty statement, so writers do nothing and readers
 * return empty results. Whatever is read is copied into strings before the next step, since SQLite
 * owns the bytes only until then.
 */
#include "sdk/SdkStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

// Sections: statements; open; meta; analytics; remote configuration; attribution; notifications.

namespace {

// Finalizes on every return path, early ones included. A statement left unfinalized would keep the
// connection alive after sqlite3_close_v2.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Empty when db is null or the SQL does not compile, which includes naming a table the file lacks.
// Callers must test the result before binding or stepping.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (db) sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may
// go away before the step. An empty string is bound as empty text, not NULL, and so satisfies the
// NOT NULL columns.
void Bind(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Columns count from 0, unlike parameters. The text must be asked for before its byte count, so
// that the count is that of the UTF-8 form. NULL reads as an empty string.
std::string Column(sqlite3_stmt* s, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Runs on every writable open: IF NOT EXISTS leaves existing tables and their rows alone, so a
// column added here does not reach a file that already has the table. The primary keys are what
// INSERT OR REPLACE relies on to overwrite, and remote_config and channels are filled by column
// position, so their column order matters. AUTOINCREMENT keeps an id from being given out twice.
constexpr const char* SetupSql =
    "PRAGMA journal_mode = DELETE;"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
    " name TEXT NOT NULL, params TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL,"
    " time TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS remote_config (config_set INTEGER NOT NULL, key TEXT NOT NULL,"
    " value TEXT NOT NULL, PRIMARY KEY (config_set, key));"
    "CREATE TABLE IF NOT EXISTS ad_revenue (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
    " network TEXT NOT NULL, mediation TEXT NOT NULL, revenue REAL NOT NULL, currency TEXT NOT NULL,"
    " extra TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL,"
    " description TEXT NOT NULL, importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " channel TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL, small_icon TEXT NOT NULL,"
    " large_icon TEXT NOT NULL, fire_time TEXT NOT NULL, cancelled INTEGER NOT NULL DEFAULT 0);";

// How long a statement waits for a lock held by another connection before it fails as busy.
constexpr int BusyTimeoutMs = 2000;

}  // namespace

void SdkStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

// --- open -----------------------------------------------------------------------------------

SdkStore::SdkStore() {
    // _path stays empty here, which is how InMemory() recognises such a store.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);
    Setup();
}

// Tries the file first and falls back to a memory store on any failure, so the object can be used
// either way; LastError() tells the two outcomes apart from a plain in-memory store.
SdkStore::SdkStore(const std::filesystem::path& folder) {
    std::error_code ec;
    _path = std::filesystem::absolute(folder / FileName, ec);
    // On error absolute() returns an empty path, which would read as "in memory", so the path as
    // given is put back.
    if (ec) _path = folder / FileName;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails. It is owned before rc is
    // looked at, so that it gets closed and can still supply the error text.
    _db.reset(raw);
    // Set before Setup(), so that creating the tables already waits for another connection's lock.
    if (rc == SQLITE_OK && _db) sqlite3_busy_timeout(_db.get(), BusyTimeoutMs);
    // Opening alone does not prove the file is a database, because SQLite reads it lazily. Setup()
    // is the first real access, so its failure counts as a failed open too.
    if (rc != SQLITE_OK || !_db || !Setup()) {
        // The text must be built before _db is reset below, because sqlite3_errmsg reads it from
        // the connection.
        _lastError = _path.string() + ": cannot open the services store: " +
                     (_db ? sqlite3_errmsg(_db.get()) : "out of memory");
        Log::Error("[Services] " + _lastError + "; records are kept in memory for this run");
        // From here on InMemory() is true, while _lastError keeps the reason.
        _path.clear();
        _db.reset();
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        _db.reset(raw);
        Setup();
    }
}

// The result is never null: callers test IsOpen() and find the reason in LastError(). The store
// starts as an in-memory one, whose connection is dropped at once, and Setup() is not run on the
// file.
std::unique_ptr<SdkStore> SdkStore::OpenForReading(const std::filesystem::path& folder) {
    auto store = std::unique_ptr<SdkStore>(new SdkStore());
    store->_db.reset();
    store->_path = folder / FileName;
    std::error_code ec;
    // Checked first so that a missing file, or a folder of that name, gets its own plain message
    // instead of an SQLite error.
    if (!std::filesystem::is_regular_file(store->_path, ec)) {
        store->_lastError = "no services records in " + folder.string();
        return store;
    }
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a listing never makes a new file.
    const int rc = sqlite3_open_v2(store->_path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    store->_db.reset(raw);
    // A file that is not a store of ours reads as empty tables rather than failing each query.
    if (rc != SQLITE_OK || !store->_db ||
        sqlite3_exec(store->_db.get(), "SELECT 1 FROM events LIMIT 1", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        store->_lastError = store->_path.string() + ": not a services store" +
                            (store->_db ? std::string(": ") + sqlite3_errmsg(store->_db.get()) : "");
        store->_db.reset();
    }
    return store;
}

SdkStore::~SdkStore() = default;

bool SdkStore::Setup() { return Exec(SetupSql); }

// False without a connection. With several statements in sql, execution stops at the first that
// fails, and what the earlier ones did outside a transaction stays.
bool SdkStore::Exec(const char* sql) {
    return _db && sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// --- meta -----------------------------------------------------------------------------------

std::optional<std::string> SdkStore::GetMeta(const std::string& key) const {
    Statement s = Prepare(_db.get(), "SELECT value FROM meta WHERE key = ?1");
    if (!s) return std::nullopt;
    Bind(s.get(), 1, key);
    // A missing key gives nullopt, while a key stored with an empty value gives an empty string.
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return Column(s.get(), 0);
}

void SdkStore::SetMeta(const std::string& key, const std::string& value) {
    Statement s = Prepare(_db.get(), "INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2)");
    if (!s) return;
    Bind(s.get(), 1, key);
    Bind(s.get(), 2, value);
    sqlite3_step(s.get());
}

std::vector<std::pair<std::string, std::string>> SdkStore::AllMeta() const {
    std::vector<std::pair<std::string, std::string>> values;
    Statement s = Prepare(_db.get(), "SELECT key, value FROM meta ORDER BY key");
    if (!s) return values;
    while (sqlite3_step(s.get()) == SQLITE_ROW) values.emplace_back(Column(s.get(), 0), Column(s.get(), 1));
    return values;
}

// --- analytics ------------------------------------------------------------------------------

void SdkStore::AddEvent(const EventRow& row) {
    Statement s = Prepare(_db.get(), "INSERT INTO events (time, name, params) VALUES (?1, ?2, ?3)");
    if (!s) return;
    Bind(s.get(), 1, row.time);
    Bind(s.get(), 2, row.name);
    Bind(s.get(), 3, row.params);
    sqlite3_step(s.get());
}

// The order is that of insertion, not of the time text, so setting the clock back does not reorder
// rows. With the prefix "ad_", the name "ad_show" is cut to "ad_" and matches, while "adXshow" is
// cut to "adX" and does not. An empty prefix compares two empty strings and so matches every row.
std::vector<SdkStore::EventRow> SdkStore::Events(const std::string& prefix) const {
    std::vector<EventRow> rows;
    // substr rather than LIKE: '_' and '%' in a prefix are ordinary characters here.
    Statement s = Prepare(_db.get(),
                          "SELECT time, name, params FROM events WHERE substr(name, 1, length(?1)) = ?1 "
                          "ORDER BY id");
    if (!s) return rows;
    Bind(s.get(), 1, prefix);
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        rows.push_back({Column(s.get(), 0), Column(s.get(), 1), Column(s.get(), 2)});
    return rows;
}

// One row per name: setting a property again replaces both its value and its time.
void SdkStore::SetUserProperty(const std::string& name, const std::string& value, const std::string& time) {
    Statement s =
        Prepare(_db.get(), "INSERT OR REPLACE INTO user_properties (name, value, time) VALUES (?1, ?2, ?3)");
    if (!s) return;
    Bind(s.get(), 1, name);
    Bind(s.get(), 2, value);
    Bind(s.get(), 3, time);
    sqlite3_step(s.get());
}

std::optional<std::string> SdkStore::UserProperty(const std::string& name) const {
    Statement s = Prepare(_db.get(), "SELECT value FROM user_properties WHERE name = ?1");
    if (!s) return std::nullopt;
    Bind(s.get(), 1, name);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return Column(s.get(), 0);
}

// --- remote configuration -------------------------------------------------------------------

void SdkStore::ReplaceConfig(ConfigSet set, const std::vector<std::pair<std::string, std::string>>& values) {
    // The delete and the inserts form one transaction, so a reader finds either the old set or the
    // new one, never a mixture. The other set's rows are not touched.
    if (!Exec("BEGIN")) return;
    Statement clear = Prepare(_db.get(), "DELETE FROM remote_config WHERE config_set = ?1");
    Statement insert = Prepare(_db.get(), "INSERT OR REPLACE INTO remote_config VALUES (?1, ?2, ?3)");
    bool ok = clear && insert;
    if (ok) {
        sqlite3_bind_int(clear.get(), 1, static_cast<int>(set));
        // Deleting from a set that has no rows also ends in SQLITE_DONE, so the first fill passes
        // here.
        ok = sqlite3_step(clear.get()) == SQLITE_DONE;
    }
    for (const auto& [key, value] : values) {
        if (!ok) break;
        // A statement that has been stepped must be reset before it takes new bindings. If a key
        // occurs twice in values, the later one wins: ("a", "1") followed by ("a", "2") stores
        // "2".
        sqlite3_reset(insert.get());
        sqlite3_bind_int(insert.get(), 1, static_cast<int>(set));
        Bind(insert.get(), 2, key);
        Bind(insert.get(), 3, value);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    // After a failed step the rollback brings the deleted rows back, so the old set survives.
    Exec(ok ? "COMMIT" : "ROLLBACK");
}

std::vector<std::pair<std::string, std::string>> SdkStore::Config(ConfigSet set) const {
    std::vector<std::pair<std::string, std::string>> values;
    Statement s =
        Prepare(_db.get(), "SELECT key, value FROM remote_config WHERE config_set = ?1 ORDER BY key");
    if (!s) return values;
    // The enumerator's number is what lies in the file, so renumbering ConfigSet would swap or
    // lose stored sets.
    sqlite3_bind_int(s.get(), 1, static_cast<int>(set));
    while (sqlite3_step(s.get()) == SQLITE_ROW) values.emplace_back(Column(s.get(), 0), Column(s.get(), 1));
    return values;
}

// --- attribution ----------------------------------------------------------------------------

void SdkStore::AddAdRevenue(const std::string& time, const std::string& network, const std::string& mediation,
                            double revenue, const std::string& currency, const std::string& extra) {
    Statement s = Prepare(_db.get(),
                          "INSERT INTO ad_revenue (time, network, mediation, revenue, currency, extra) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!s) return;
    Bind(s.get(), 1, time);
    Bind(s.get(), 2, network);
    Bind(s.get(), 3, mediation);
    // SQLite turns a NaN into NULL, which the NOT NULL column refuses, so such a row is not added.
    sqlite3_bind_double(s.get(), 4, revenue);
    Bind(s.get(), 5, currency);
    Bind(s.get(), 6, extra);
    sqlite3_step(s.get());
}

int SdkStore::AdRevenueCount() const {
    Statement s = Prepare(_db.get(), "SELECT count(*) FROM ad_revenue");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

// --- notifications --------------------------------------------------------------------------

int SdkStore::AddNotification(const NotificationRow& row) {
    Statement s =
        Prepare(_db.get(),
                "INSERT INTO notifications (channel, title, text, small_icon, large_icon, fire_time) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!s) return 0;
    Bind(s.get(), 1, row.channel);
    Bind(s.get(), 2, row.title);
    Bind(s.get(), 3, row.text);
    Bind(s.get(), 4, row.smallIcon);
    Bind(s.get(), 5, row.largeIcon);
    Bind(s.get(), 6, row.fireTime);
    if (sqlite3_step(s.get()) != SQLITE_DONE) return 0;
    // Belongs to the connection's latest insert, so it must be read before anything else is
    // inserted.
    return static_cast<int>(sqlite3_last_insert_rowid(_db.get()));
}

// The row is kept and only marked. Because of "cancelled = 0", a first call for id 3 changes one
// row and returns true, and a second changes none and returns false, just as an unknown id does.
bool SdkStore::CancelNotification(int id) {
    Statement s =
        Prepare(_db.get(), "UPDATE notifications SET cancelled = 1 WHERE id = ?1 AND cancelled = 0");
    if (!s) return false;
    sqlite3_bind_int(s.get(), 1, id);
    return sqlite3_step(s.get()) == SQLITE_DONE && sqlite3_changes(_db.get()) > 0;
}

std::vector<SdkStore::NotificationRow> SdkStore::Notifications(bool includeCancelled) const {
    std::vector<NotificationRow> rows;
    Statement s = Prepare(_db.get(),
                          "SELECT id, channel, title, text, small_icon, large_icon, fire_time, cancelled "
                          "FROM notifications WHERE ?1 OR cancelled = 0 ORDER BY id");
    if (!s) return rows;
    // Bound as 1, the condition holds for every row; bound as 0, it comes down to cancelled = 0.
    sqlite3_bind_int(s.get(), 1, includeCancelled ? 1 : 0);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        NotificationRow row;
        row.id = sqlite3_column_int(s.get(), 0);
        row.channel = Column(s.get(), 1);
        row.title = Column(s.get(), 2);
        row.text = Column(s.get(), 3);
        row.smallIcon = Column(s.get(), 4);
        row.largeIcon = Column(s.get(), 5);
        row.fireTime = Column(s.get(), 6);
        row.cancelled = sqlite3_column_int(s.get(), 7) != 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

void SdkStore::AddChannel(const std::string& id, const std::string& name, const std::string& description,
                          int importance) {
    // Adding an id again overwrites its name, description and importance. The values follow the
    // table's column order, as no columns are named.
    Statement s = Prepare(_db.get(), "INSERT OR REPLACE INTO channels VALUES (?1, ?2, ?3, ?4)");
    if (!s) return;
    Bind(s.get(), 1, id);
    Bind(s.get(), 2, name);
    Bind(s.get(), 3, description);
    sqlite3_bind_int(s.get(), 4, importance);
    sqlite3_step(s.get());
}

bool SdkStore::HasChannel(const std::string& id) const {
    Statement s = Prepare(_db.get(), "SELECT 1 FROM channels WHERE id = ?1");
    if (!s) return false;
    Bind(s.get(), 1, id);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}
