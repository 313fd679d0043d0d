#pragma once
// Stored settings in an SQLite file, DIR/settings.db, one table:
//   settings(key TEXT PRIMARY KEY, value TEXT, kind TEXT)   kind is 'text' or 'int'
// The whole table is read once at open; changes stay in memory until Save, which writes them in
// one transaction (WAL, synchronous=FULL), so a crash mid-save leaves the previous saved state.
// The file and its -wal/-shm companions are readable by the owner only (0600).
#include "platform/CachedStoredSettings.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStoredSettings : public CachedStoredSettings {
public:
    static constexpr const char* FileName = "settings.db";

    // Opens or creates DIR/settings.db (and DIR). A file that is not a readable database is moved
    // aside to settings.db.broken-<time> and a fresh one started. nullptr when nothing can be opened.
    static std::unique_ptr<SqliteStoredSettings> Open(const std::filesystem::path& dataDir);

    ~SqliteStoredSettings() override;
    SqliteStoredSettings(const SqliteStoredSettings&) = delete;
    SqliteStoredSettings& operator=(const SqliteStoredSettings&) = delete;

    const std::filesystem::path& filePath() const { return path_; } // DIR/settings.db

protected:
    bool writeChanges(const Changes& changes) override;
    bool eraseAll() override;

private:
    struct Connection;
    class OpenKey { // only Open makes a store
        OpenKey() = default;
        friend class SqliteStoredSettings;
    };

public:
    SqliteStoredSettings(OpenKey, std::filesystem::path path, std::unique_ptr<Connection> db, Values saved);

private:

    std::filesystem::path path_;
    std::unique_ptr<Connection> db_;
};

} // namespace platform
