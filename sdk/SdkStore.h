#pragma once
// The stand-in services' own records: one SQLite file in the save folder (services.db), shared by
// analytics, remote configuration, attribution and local notifications. Every statement is
// prepared with bound parameters: names and values that come from the game or from a server file
// never become SQL. Writes go to disk at once (each statement is its own transaction), the way
// the outside services persist what they are given. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class SdkStore {
public:
    static constexpr const char* FileName = "services.db";

    // An in-memory store (nothing survives the process); used until a folder is given.
    SdkStore();
    // Opens or creates FileName in `folder`, which must exist. On failure the store falls back
    // to memory and LastError() names the file and the reason.
    explicit SdkStore(const std::filesystem::path& folder);
    // Opens an existing store only to read it (the listing tools); closed when there is none.
    static std::unique_ptr<SdkStore> OpenForReading(const std::filesystem::path& folder);
    ~SdkStore();
    SdkStore(const SdkStore&) = delete;
    SdkStore& operator=(const SdkStore&) = delete;

    bool IsOpen() const { return _db != nullptr; }
    bool InMemory() const { return _path.empty(); }
    const std::string& LastError() const { return _lastError; }

    // --- small named values (ids the services generate once and keep)
    std::optional<std::string> GetMeta(const std::string& key) const;
    void SetMeta(const std::string& key, const std::string& value);
    // Every named value, by key (a recording's starting state).
    std::vector<std::pair<std::string, std::string>> AllMeta() const;

    // --- analytics
    struct EventRow {
        std::string time;  // UTC, "yyyy-MM-ddTHH:mm:ssZ"
        std::string name;
        std::string params;  // JSON object text, members in the order logged
    };
    void AddEvent(const EventRow& row);
    // Oldest first; only names starting with `prefix` when it is not empty.
    std::vector<EventRow> Events(const std::string& prefix = {}) const;
    void SetUserProperty(const std::string& name, const std::string& value, const std::string& time);
    std::optional<std::string> UserProperty(const std::string& name) const;

    // --- remote configuration: the fetched and the active value sets, by key
    enum class ConfigSet : int { Fetched = 0, Active = 1 };
    void ReplaceConfig(ConfigSet set, const std::vector<std::pair<std::string, std::string>>& values);
    std::vector<std::pair<std::string, std::string>> Config(ConfigSet set) const;

    // --- attribution
    void AddAdRevenue(const std::string& time, const std::string& network, const std::string& mediation,
                      double revenue, const std::string& currency, const std::string& extra);
    int AdRevenueCount() const;

    // --- local notifications
    struct NotificationRow {
        int id = 0;
        std::string channel, title, text, smallIcon, largeIcon;
        std::string fireTime;  // UTC, "yyyy-MM-ddTHH:mm:ssZ"
        bool cancelled = false;
    };
    int AddNotification(const NotificationRow& row);  // the new id (1, 2, ...)
    bool CancelNotification(int id);                  // false when unknown or already cancelled
    std::vector<NotificationRow> Notifications(bool includeCancelled) const;
    void AddChannel(const std::string& id, const std::string& name, const std::string& description,
                    int importance);
    bool HasChannel(const std::string& id) const;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    bool Setup();
    bool Exec(const char* sql);

    std::unique_ptr<sqlite3, DbCloser> _db;
    std::filesystem::path _path;
    std::string _lastError;
};
