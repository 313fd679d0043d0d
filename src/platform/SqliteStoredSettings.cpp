#include "platform/SqliteStoredSettings.h"

#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

namespace platform {
namespace fs = std::filesystem;

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Why an open failed: a broken file is moved aside, anything else (permissions, disk) is not ours to fix.
enum class OpenError { None, Broken, Other };

bool isBrokenFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void logSqlite(sqlite3* db, std::string_view what) {
    engine::Log::Error(std::string("stored settings: ") + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

bool exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        engine::Log::Error(std::string("stored settings: ") + sql + ": " + (message ? message : sqlite3_errstr(code)));
    }
    sqlite3_free(message);
    return code == SQLITE_OK;
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        logSqlite(db, "prepare");
        return nullptr;
    }
    return Statement(raw);
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The file is made by us with mode 0600 before SQLite sees it; SQLite gives its -wal and -shm
// files the mode of the database. Files left by an older, laxer run are tightened here too.
bool prepareOwnerOnlyFiles(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        engine::Log::Error("stored settings: cannot create " + path.string() + ": " + std::generic_category().message(errno));
        return false;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path.string() + suffix;
        ::chmod(companion.c_str(), S_IRUSR | S_IWUSR); // absent companions are fine
    }
    return true;
}

OpenError classify(sqlite3* db, int code) {
    logSqlite(db, "open");
    return isBrokenFile(code) ? OpenError::Broken : OpenError::Other;
}

// Opens the file, sets the journal up, makes sure the table exists and reads every row.
OpenError openAndLoad(const fs::path& path, DbHandle& out, CachedStoredSettings::Values& values) {
    if (!prepareOwnerOnlyFiles(path)) return OpenError::Other;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (code != SQLITE_OK) return classify(db.get(), code);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), 250);

    // journal_mode is the first statement that reads the file, so a non-database shows here.
    {
        Statement journal = prepare(db.get(), "PRAGMA journal_mode=WAL");
        if (!journal) return classify(db.get(), sqlite3_errcode(db.get()));
        code = sqlite3_step(journal.get());
        if (code != SQLITE_ROW) return classify(db.get(), code);
        if (columnText(journal.get(), 0) != "wal") engine::Log::Warning("stored settings: the file system refused WAL; using its journal");
    }
    if (!exec(db.get(), "PRAGMA synchronous=FULL")) return OpenError::Other;
    {
        Statement check = prepare(db.get(), "PRAGMA quick_check");
        if (!check) return classify(db.get(), sqlite3_errcode(db.get()));
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) return classify(db.get(), code);
        if (columnText(check.get(), 0) != "ok") {
            engine::Log::Error("stored settings: the file failed its integrity check");
            return OpenError::Broken;
        }
    }
    code = sqlite3_exec(db.get(),
                        "CREATE TABLE IF NOT EXISTS settings ("
                        " key TEXT PRIMARY KEY NOT NULL,"
                        " value TEXT NOT NULL,"
                        " kind TEXT NOT NULL DEFAULT 'text')",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return classify(db.get(), code);

    Statement select = prepare(db.get(), "SELECT key, value, kind FROM settings");
    if (!select) return classify(db.get(), sqlite3_errcode(db.get()));
    values.clear();
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key(columnText(select.get(), 0));
        const std::string_view value = columnText(select.get(), 1);
        if (columnText(select.get(), 2) == "int") {
            int number = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc() || end != value.data() + value.size()) {
                engine::Log::Warning("stored settings: the integer under \"" + key + "\" does not read; treating the key as missing");
                continue;
            }
            values.insert_or_assign(std::move(key), number);
        } else {
            values.insert_or_assign(std::move(key), std::string(value));
        }
    }
    if (code != SQLITE_DONE) return classify(db.get(), code);
    out = std::move(db);
    return OpenError::None;
}

void moveAside(const fs::path& path) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string target = path.string() + ".broken-" + std::to_string(stamp);
    std::error_code ignored;
    fs::rename(path, target, ignored);
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(path.string() + suffix, target + suffix, ignored);
    engine::Log::Error("stored settings: moved the unreadable file to " + target + " and started afresh");
}

} // namespace

struct SqliteStoredSettings::Connection {
    DbHandle db;
    Statement upsert;
    Statement remove;
};

std::unique_ptr<SqliteStoredSettings> SqliteStoredSettings::Open(const fs::path& dataDir) {
    std::error_code error;
    if (!fs::is_directory(dataDir, error)) {
        fs::create_directories(dataDir, error);
        if (error) {
            engine::Log::Error("stored settings: cannot create " + dataDir.string() + ": " + error.message());
            return nullptr;
        }
        fs::permissions(dataDir, fs::perms::owner_all, error);
    }
    const fs::path path = dataDir / FileName;

    DbHandle db;
    Values values;
    OpenError result = openAndLoad(path, db, values);
    if (result == OpenError::Broken) {
        db.reset();
        moveAside(path);
        result = openAndLoad(path, db, values);
    }
    if (result != OpenError::None) return nullptr;

    auto connection = std::make_unique<Connection>();
    connection->upsert = prepare(db.get(),
                                 "INSERT INTO settings (key, value, kind) VALUES (?1, ?2, ?3)"
                                 " ON CONFLICT (key) DO UPDATE SET value = excluded.value, kind = excluded.kind");
    connection->remove = prepare(db.get(), "DELETE FROM settings WHERE key = ?1");
    if (!connection->upsert || !connection->remove) return nullptr;
    connection->db = std::move(db);
    return std::make_unique<SqliteStoredSettings>(OpenKey{}, path, std::move(connection), std::move(values));
}

SqliteStoredSettings::SqliteStoredSettings(OpenKey, fs::path path, std::unique_ptr<Connection> db, Values saved)
    : CachedStoredSettings(std::move(saved)), path_(std::move(path)), db_(std::move(db)) {}

SqliteStoredSettings::~SqliteStoredSettings() = default;

bool SqliteStoredSettings::writeChanges(const Changes& changes) {
    sqlite3* db = db_->db.get();
    if (!exec(db, "BEGIN IMMEDIATE")) return false;
    auto step = [db](sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) logSqlite(db, "write");
        return code == SQLITE_DONE;
    };
    bool ok = true;
    for (const auto& [key, change] : changes) {
        if (!change) {
            bindText(db_->remove.get(), 1, key);
            ok = step(db_->remove.get());
        } else if (const auto* text = std::get_if<std::string>(&*change)) {
            bindText(db_->upsert.get(), 1, key);
            bindText(db_->upsert.get(), 2, *text);
            bindText(db_->upsert.get(), 3, "text");
            ok = step(db_->upsert.get());
        } else {
            bindText(db_->upsert.get(), 1, key);
            bindText(db_->upsert.get(), 2, std::to_string(std::get<int>(*change)));
            bindText(db_->upsert.get(), 3, "int");
            ok = step(db_->upsert.get());
        }
        if (!ok) break;
    }
    if (ok && exec(db, "COMMIT")) return true;
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return false;
}

bool SqliteStoredSettings::eraseAll() { return exec(db_->db.get(), "DELETE FROM settings"); }

} // namespace platform
