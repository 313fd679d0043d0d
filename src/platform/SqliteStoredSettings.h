#pragma once
// Stored settings in an SQLite file, DIR/settings.db, one table:
//   settings(key TEXT PRIMARY KEY, value TEXT, kind TEXT)   kind is 'text' or 'int'
// The whole table is read once at open; changes stay in memory until Save, which writes them in
// one transaction (WAL, synchronous=FULL), so a crash mid-save leaves the previous saved state.
// The file and its -wal/-shm companions are readable by the owner only (0600).
//
// The player's file is never overwritten or deleted. A file that cannot be written (read-only
// directory or mount, a mode that forbids writing, a full disk) is still read
// when it can be, and the store reports savesFailing() while every Save tries again, reopening
// the file first. A damaged file (not a database, or failing the full integrity check), or a
// settings table of another layout, is first read for every row that still reads (row by row,
// passing over the damaged pages; another layout by its key and value columns), then moved
// aside byte for byte as settings.db.broken-<time>, and a fresh file starts with what was read.
// setAsideFileName(), keptFromSetAside() and setAsideForItsLayout() say so.
#include "platform/CachedStoredSettings.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStoredSettings : public CachedStoredSettings {
public:
    static constexpr const char* FileName = "settings.db";

    // Opens or creates DIR/settings.db (and DIR). Always gives a store: one that cannot write yet
    // holds what could be read and starts failing.
    static std::unique_ptr<SqliteStoredSettings> Open(const std::filesystem::path& dataDir);

    ~SqliteStoredSettings() override;
    SqliteStoredSettings(const SqliteStoredSettings&) = delete;
    SqliteStoredSettings& operator=(const SqliteStoredSettings&) = delete;

    const std::filesystem::path& filePath() const { return path_; } // DIR/settings.db
    std::string setAsideFileName() const override { return setAside_; }
    int keptFromSetAside() const override { return kept_; }
    bool setAsideForItsLayout() const override { return otherLayout_; }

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
    SqliteStoredSettings(OpenKey, std::filesystem::path path, Values saved, bool failing);

private:
    bool connect(sqlite3* db); // takes the handle; false when the statements cannot be made
    bool reconnect();          // a writable connection, opening the file again when there is none

    std::filesystem::path path_;
    std::unique_ptr<Connection> db_; // none while the file cannot be written
    std::string setAside_;
    int kept_ = 0;
    bool otherLayout_ = false;
};

} // namespace platform
