#include "platform/SqliteStoredSettings.h"

#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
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

// The full check, not quick_check: a file cut short by a byte passes the quick one, and its
// key index then lets a later write store a key twice.
OpenError checkIntegrity(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA integrity_check");
    if (!check) return classify(db, sqlite3_errcode(db));
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return classify(db, code);
    if (columnText(check.get(), 0) != "ok") {
        engine::Log::Error("stored settings: the file failed its integrity check");
        return OpenError::Broken;
    }
    return OpenError::None;
}

// Every row of the settings table.
OpenError readRows(sqlite3* db, CachedStoredSettings::Values& values) {
    Statement select = prepare(db, "SELECT key, value, kind FROM settings");
    if (!select) return classify(db, sqlite3_errcode(db));
    values.clear();
    int code;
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
    if (code != SQLITE_DONE) return classify(db, code);
    return OpenError::None;
}

// Opens the file for writing, sets the journal up, checks it, makes sure the table exists and
// reads every row.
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
    if (const OpenError integrity = checkIntegrity(db.get()); integrity != OpenError::None) return integrity;
    code = sqlite3_exec(db.get(),
                        "CREATE TABLE IF NOT EXISTS settings ("
                        " key TEXT PRIMARY KEY NOT NULL,"
                        " value TEXT NOT NULL,"
                        " kind TEXT NOT NULL DEFAULT 'text')",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return classify(db.get(), code);
    if (const OpenError rows = readRows(db.get(), values); rows != OpenError::None) return rows;
    out = std::move(db);
    return OpenError::None;
}

std::string uriOf(const fs::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// Reads a file that cannot be written (read-only directory or mount, a file the player may not
// write, a full disk): first as a plain reader, then, where even that needs to write its shared
// index, as an unchanging file.
bool loadReadOnly(const fs::path& path, CachedStoredSettings::Values& values) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    const std::string immutable = uriOf(path) + "?immutable=1";
    for (const auto& [name, flags] : {std::pair{path.string(), SQLITE_OPEN_READONLY},
                                      std::pair{immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        DbHandle db(raw);
        if (code != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db.get(), 1);
        if (checkIntegrity(db.get()) != OpenError::None) continue;
        if (readRows(db.get(), values) == OpenError::None) {
            engine::Log::Warning("stored settings: " + path.string() + " was read but cannot be written");
            return true;
        }
    }
    values.clear();
    return false;
}

// Moves a damaged file (and its journal files) aside under a name no other file has, so it is
// kept byte for byte; the name of the copy, or nothing when it could not be moved.
std::optional<std::string> moveAside(const fs::path& path) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = path.string() + ".broken-" + std::to_string(stamp);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        std::error_code error;
        bool taken = fs::exists(target, error) || error;
        for (const char* suffix : {"-wal", "-shm"}) taken = taken || fs::exists(target + suffix, error);
        if (taken) continue;
        // A hard link never replaces a file, and the original name goes only once the copy has one.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                ::unlink(target.c_str());
                break;
            }
        } else if (errno == EEXIST) {
            continue;
        } else if (::rename(path.c_str(), target.c_str()) != 0) { // a file system without hard links
            break;
        }
        for (const char* suffix : {"-wal", "-shm"}) fs::rename(path.string() + suffix, target + suffix, error);
        engine::Log::Error("stored settings: moved the damaged file to " + target + " and started afresh");
        return fs::path(target).filename().string();
    }
    engine::Log::Error("stored settings: the damaged file " + path.string() + " cannot be moved aside; it stays as it is");
    return std::nullopt;
}

// Opens for writing; a damaged file is moved aside first. Nothing when the file cannot be written.
DbHandle openWritable(const fs::path& path, CachedStoredSettings::Values& values, std::string& setAside) {
    DbHandle db;
    OpenError result = openAndLoad(path, db, values);
    if (result == OpenError::Broken) {
        db.reset();
        const std::optional<std::string> moved = moveAside(path);
        if (!moved) return nullptr;
        setAside = *moved;
        values.clear();
        result = openAndLoad(path, db, values);
    }
    if (result != OpenError::None) return nullptr;
    return db;
}

} // namespace

struct SqliteStoredSettings::Connection {
    DbHandle db;
    Statement upsert;
    Statement remove;
};

bool SqliteStoredSettings::connect(sqlite3* handle) {
    DbHandle db(handle);
    auto connection = std::make_unique<Connection>();
    connection->upsert = prepare(db.get(),
                                 "INSERT INTO settings (key, value, kind) VALUES (?1, ?2, ?3)"
                                 " ON CONFLICT (key) DO UPDATE SET value = excluded.value, kind = excluded.kind");
    connection->remove = prepare(db.get(), "DELETE FROM settings WHERE key = ?1");
    if (!connection->upsert || !connection->remove) return false;
    connection->db = std::move(db);
    db_ = std::move(connection);
    return true;
}

std::unique_ptr<SqliteStoredSettings> SqliteStoredSettings::Open(const fs::path& dataDir) {
    const fs::path path = dataDir / FileName;
    std::error_code error;
    if (!fs::is_directory(dataDir, error)) {
        fs::create_directories(dataDir, error);
        if (error) engine::Log::Error("stored settings: cannot create " + dataDir.string() + ": " + error.message());
        else fs::permissions(dataDir, fs::perms::owner_all, error);
    }

    Values values;
    std::string setAside;
    DbHandle db = openWritable(path, values, setAside);
    const bool writable = db != nullptr;
    // What cannot be written is still the player's record: load it, and let the saves keep trying.
    if (!writable && setAside.empty() && !loadReadOnly(path, values)) values.clear();
    auto store = std::make_unique<SqliteStoredSettings>(OpenKey{}, path, std::move(values), !writable);
    store->setAside_ = setAside;
    if (writable && !store->connect(db.release())) store->db_.reset();
    return store;
}

SqliteStoredSettings::SqliteStoredSettings(OpenKey, fs::path path, Values saved, bool failing)
    : CachedStoredSettings(std::move(saved), failing), path_(std::move(path)) {}

SqliteStoredSettings::~SqliteStoredSettings() = default;

bool SqliteStoredSettings::reconnect() {
    if (db_) return true;
    Values ignored; // the record in memory is newer than anything the file could hold
    std::string setAside;
    DbHandle db = openWritable(path_, ignored, setAside);
    if (!setAside.empty()) setAside_ = setAside;
    return db && connect(db.release());
}

bool SqliteStoredSettings::writeChanges(const Changes& changes) {
    if (!reconnect()) return false;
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

bool SqliteStoredSettings::eraseAll() { return reconnect() && exec(db_->db.get(), "DELETE FROM settings"); }

} // namespace platform
