#include "platform/SqliteStoredSettings.h"

#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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

// Why an open failed: a broken file, or a settings table of another layout, is read for what
// it still holds and moved aside; anything else (permissions, disk) is not ours to fix.
enum class OpenError { None, Broken, OtherLayout, Other };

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

// Our reads and writes prepare against the table: the columns they name exist, and the key is
// one the upsert can conflict on.
bool hasOurLayout(sqlite3* db) {
    for (const char* sql : {"SELECT key, value, kind FROM settings",
                            "INSERT INTO settings (key, value, kind) VALUES (?1, ?2, ?3)"
                            " ON CONFLICT (key) DO UPDATE SET value = excluded.value, kind = excluded.kind"}) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        sqlite3_finalize(raw);
        if (code != SQLITE_OK) return false;
    }
    return true;
}

// A settings object that is not our table: read for its keys and set aside. None there is fine.
OpenError checkLayout(sqlite3* db) {
    Statement find = prepare(db, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE");
    if (!find) return classify(db, sqlite3_errcode(db));
    const int code = sqlite3_step(find.get());
    if (code == SQLITE_DONE) return OpenError::None;
    if (code != SQLITE_ROW) return classify(db, code);
    if (columnText(find.get(), 0) == "table" && hasOurLayout(db)) return OpenError::None;
    engine::Log::Error("stored settings: the settings table has another layout");
    return OpenError::OtherLayout;
}

// The columns of the settings table to read the record from: our own names where the table has
// them, else its first two columns as key and value.
struct ReadableLayout {
    std::string key, value, kind; // kind empty: told by the value's own type
    bool byRowid = true;          // a plain table, read row by row by its rowid
};

std::string sqlName(std::string_view name) {
    std::string out = "\"";
    for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::optional<ReadableLayout> readableLayout(sqlite3* db) {
    Statement columns = prepare(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid");
    if (!columns) return std::nullopt;
    std::vector<std::string> names;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) names.emplace_back(columnText(columns.get(), 0));
    if (names.size() < 2) return std::nullopt;
    auto has = [&names](std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    ReadableLayout layout;
    layout.key = has("key") ? "key" : names[0];
    layout.value = has("value") ? "value" : (names[0] == layout.key ? names[1] : names[0]);
    if (layout.value == layout.key) return std::nullopt;
    if (has("kind") && layout.key != "kind" && layout.value != "kind") layout.kind = "kind";
    // A view has no rowids of its own, nor has a table made without them.
    Statement type = prepare(db, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE");
    sqlite3_stmt* raw = nullptr;
    layout.byRowid = type && sqlite3_step(type.get()) == SQLITE_ROW && columnText(type.get(), 0) == "table" &&
                     sqlite3_prepare_v2(db, "SELECT rowid FROM settings", -1, &raw, nullptr) == SQLITE_OK;
    sqlite3_finalize(raw);
    return layout;
}

// Takes one row of a salvage read (key, value[, kind] from column `first` on).
void takeRow(sqlite3_stmt* row, int first, bool withKind, CachedStoredSettings::Values& values) {
    if (sqlite3_column_type(row, first) == SQLITE_NULL || sqlite3_column_type(row, first + 1) == SQLITE_NULL) return;
    std::string key(columnText(row, first));
    if (key.empty() || values.contains(key)) return;
    const std::string_view text = columnText(row, first + 1);
    const bool integer = withKind ? columnText(row, first + 2) == "int" : sqlite3_column_type(row, first + 1) == SQLITE_INTEGER;
    if (integer) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) values.emplace(std::move(key), number);
        return;
    }
    values.emplace(std::move(key), std::string(text));
}

// Every row that still reads, row by row in rowid order. A row that fails is passed over by
// seeking further on, in growing steps and then back to the first rowid that reads again, so a
// damaged page costs only the rows it held; the number of seeks is bounded.
void salvageByRowid(sqlite3* db, const ReadableLayout& layout, CachedStoredSettings::Values& values) {
    const std::string columns = sqlName(layout.key) + ", " + sqlName(layout.value) + (layout.kind.empty() ? "" : ", " + sqlName(layout.kind));
    Statement next = prepare(db, "SELECT rowid, " + columns + " FROM settings WHERE rowid > ?1 ORDER BY rowid");
    Statement one = prepare(db, "SELECT rowid, " + columns + " FROM settings WHERE rowid = ?1");
    if (!next || !one) return;
    const bool withKind = !layout.kind.empty();
    enum class Read { ToTheEnd, Stopped, Failed }; // Stopped: some rows, then a failure
    // Reads on from the first row after `after` (or only tells whether that row reads);
    // `last` is the rowid of the last row read.
    auto readAfter = [&](std::int64_t after, bool take, std::int64_t& last) {
        sqlite3_reset(next.get());
        sqlite3_bind_int64(next.get(), 1, after);
        bool any = false;
        int code;
        while ((code = sqlite3_step(next.get())) == SQLITE_ROW) {
            any = true;
            last = sqlite3_column_int64(next.get(), 0);
            if (!take) return Read::Stopped;
            takeRow(next.get(), 1, withKind, values);
        }
        if (code == SQLITE_DONE) return Read::ToTheEnd;
        return any ? Read::Stopped : Read::Failed;
    };
    constexpr int MaxSeeks = 4096;
    int seeks = 0;
    std::int64_t after = INT64_MIN;
    while (seeks++ < MaxSeeks) {
        std::int64_t last = after;
        const Read read = readAfter(after, true, last);
        if (read == Read::ToTheEnd) return;
        if (read == Read::Stopped) { // the row after `last` failed
            after = last;
            continue;
        }
        // Nothing reads right after `after`: find a point further on where reading works again,
        // then the first such point.
        std::int64_t failing = after, working = 0, step = 1, ignored = 0;
        bool found = false;
        while (!found && seeks++ < MaxSeeks) {
            const std::int64_t probe = failing > INT64_MAX - step ? INT64_MAX : failing + step;
            const Read probed = readAfter(probe, false, ignored);
            if (probed != Read::Failed) {
                if (probed == Read::ToTheEnd && probe == INT64_MAX) return;
                working = probe;
                found = true;
            } else {
                if (probe == INT64_MAX) return;
                failing = probe;
                step = step > INT64_MAX / 2 ? INT64_MAX : step * 2;
            }
        }
        if (!found) break;
        while (working - failing > 1 && seeks++ < MaxSeeks) {
            const std::int64_t middle = failing + (working - failing) / 2;
            if (readAfter(middle, false, ignored) != Read::Failed) working = middle;
            else failing = middle;
        }
        // The row at `working` itself lies past the last failing seek: asked for on its own.
        sqlite3_reset(one.get());
        sqlite3_bind_int64(one.get(), 1, working);
        if (sqlite3_step(one.get()) == SQLITE_ROW) takeRow(one.get(), 1, withKind, values);
        after = working;
    }
    engine::Log::Warning("stored settings: the damaged file took too many seeks; what read so far is kept");
}

// A view or a table without rowids: read in one pass up to the first row that fails.
void salvageInOnePass(sqlite3* db, const ReadableLayout& layout, CachedStoredSettings::Values& values) {
    Statement all = prepare(db, "SELECT " + sqlName(layout.key) + ", " + sqlName(layout.value) +
                                    (layout.kind.empty() ? "" : ", " + sqlName(layout.kind)) + " FROM settings");
    if (!all) return;
    while (sqlite3_step(all.get()) == SQLITE_ROW) takeRow(all.get(), 0, !layout.kind.empty(), values);
}

// What still reads of a file that is damaged or of another layout, key by key, from a
// read-only connection: nothing is written to it.
CachedStoredSettings::Values salvage(const fs::path& path) {
    CachedStoredSettings::Values values;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (code != SQLITE_OK) return values;
    sqlite3_extended_result_codes(db.get(), 0);
    if (const auto layout = readableLayout(db.get())) {
        if (layout->byRowid) salvageByRowid(db.get(), *layout, values);
        else salvageInOnePass(db.get(), *layout, values);
    }
    engine::Log::Warning("stored settings: " + std::to_string(values.size()) + " saved values still read from the set-aside file");
    return values;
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

    // Only reads until the file is known to be sound and ours: a file set aside stays as it was.
    // The check is the first statement that reads the file, so a non-database shows here.
    if (const OpenError integrity = checkIntegrity(db.get()); integrity != OpenError::None) return integrity;
    if (const OpenError layout = checkLayout(db.get()); layout != OpenError::None) return layout;
    {
        Statement journal = prepare(db.get(), "PRAGMA journal_mode=WAL");
        if (!journal) return classify(db.get(), sqlite3_errcode(db.get()));
        code = sqlite3_step(journal.get());
        if (code != SQLITE_ROW) return classify(db.get(), code);
        if (columnText(journal.get(), 0) != "wal") engine::Log::Warning("stored settings: the file system refused WAL; using its journal");
    }
    if (!exec(db.get(), "PRAGMA synchronous=FULL")) return OpenError::Other;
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

// What opening for writing found besides the rows: a file moved aside, and what was kept of it.
struct SetAside {
    std::string fileName;
    int kept = 0;
    bool otherLayout = false;
};

bool writeAll(sqlite3* db, const CachedStoredSettings::Values& values);

// Opens for writing; a damaged file, or one of another layout, is read for what still reads,
// moved aside and replaced by a fresh file holding that. Nothing when the file cannot be
// written; `values` then holds what could be read.
DbHandle openWritable(const fs::path& path, CachedStoredSettings::Values& values, SetAside& setAside) {
    DbHandle db;
    OpenError result = openAndLoad(path, db, values);
    if (result == OpenError::Broken || result == OpenError::OtherLayout) {
        db.reset();
        CachedStoredSettings::Values kept = salvage(path);
        const std::optional<std::string> moved = moveAside(path);
        values = std::move(kept);
        if (!moved) return nullptr;
        setAside.fileName = *moved;
        setAside.kept = static_cast<int>(values.size());
        setAside.otherLayout = result == OpenError::OtherLayout;
        CachedStoredSettings::Values fresh;
        result = openAndLoad(path, db, fresh);
        if (result == OpenError::None && !writeAll(db.get(), values)) result = OpenError::Other;
    }
    if (result != OpenError::None) return nullptr;
    return db;
}

bool writeAll(sqlite3* db, const CachedStoredSettings::Values& values) {
    if (values.empty()) return true;
    Statement upsert = prepare(db, "INSERT OR REPLACE INTO settings (key, value, kind) VALUES (?1, ?2, ?3)");
    if (!upsert || !exec(db, "BEGIN IMMEDIATE")) return false;
    for (const auto& [key, value] : values) {
        bindText(upsert.get(), 1, key);
        if (const auto* text = std::get_if<std::string>(&value)) {
            bindText(upsert.get(), 2, *text);
            bindText(upsert.get(), 3, "text");
        } else {
            bindText(upsert.get(), 2, std::to_string(std::get<int>(value)));
            bindText(upsert.get(), 3, "int");
        }
        const int code = sqlite3_step(upsert.get());
        sqlite3_reset(upsert.get());
        if (code != SQLITE_DONE) {
            logSqlite(db, "write");
            exec(db, "ROLLBACK");
            return false;
        }
    }
    return exec(db, "COMMIT");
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
    SetAside setAside;
    DbHandle db = openWritable(path, values, setAside);
    const bool writable = db != nullptr;
    // What cannot be written is still the player's record: load it, and let the saves keep trying.
    if (!writable && setAside.fileName.empty() && values.empty() && !loadReadOnly(path, values)) values.clear();
    auto store = std::make_unique<SqliteStoredSettings>(OpenKey{}, path, std::move(values), !writable);
    store->setAside_ = setAside.fileName;
    store->kept_ = setAside.kept;
    store->otherLayout_ = setAside.otherLayout;
    if (writable && !store->connect(db.release())) store->db_.reset();
    return store;
}

SqliteStoredSettings::SqliteStoredSettings(OpenKey, fs::path path, Values saved, bool failing)
    : CachedStoredSettings(std::move(saved), failing), path_(std::move(path)) {}

SqliteStoredSettings::~SqliteStoredSettings() = default;

bool SqliteStoredSettings::reconnect() {
    if (db_) return true;
    Values ignored; // the record in memory is newer than anything the file could hold
    SetAside setAside;
    DbHandle db = openWritable(path_, ignored, setAside);
    if (!setAside.fileName.empty()) {
        setAside_ = setAside.fileName;
        kept_ = setAside.kept;
        otherLayout_ = setAside.otherLayout;
        // The fresh file gets the whole record in memory, not only what was still readable.
        if (db && !writeAll(db.get(), savedValues())) return false;
    }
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
