/*
 * Copies a SQLite database page by page into a new file beside the target, checks it and renames
 * it into place. Backup and Restore share that path through WriteCopy and differ in what they
 * demand first: Backup reads a database that may be in use, while Restore checks the copy, then
 * locks the database it replaces. Failures surface as StorageError, and handles close themselves
 * on the way out.
 */
#include "server/storage/SqliteBackup.h"

#include "server/storage/SqliteFileLock.h"
#include "server/storage/StorageError.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <system_error>

namespace server {
namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, CloseDatabase>;

Handle OpenFile(const std::filesystem::path& path, int flags) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Takes ownership before the code is checked: SQLite usually hands out a handle even when
    // opening fails, and it must still be closed after its message is read.
    Handle handle(db);
    if (code != SQLITE_OK)
        throw StorageError("cannot open " + path.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
    sqlite3_busy_timeout(db, 10000);
    sqlite3_extended_result_codes(db, 1);
    return handle;
}

std::string One(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw StorageError(std::string(sql) + ": " + sqlite3_errmsg(db));
    std::string value;
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW && sqlite3_column_text(statement, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (step != SQLITE_ROW && step != SQLITE_DONE) throw StorageError(std::string(sql) + ": " + sqlite3_errmsg(db));
    return value;
}

void RequireSound(sqlite3* db, const std::filesystem::path& path) {
    const std::string check = One(db, "PRAGMA integrity_check");
    if (check != "ok") throw StorageError(path.string() + " fails its integrity check: " + check);
}

// Every page of `from` into `to`, in one step: one read transaction, so one moment's state.
std::int64_t CopyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw StorageError(std::string("cannot start the copy: ") + sqlite3_errmsg(to));
    int code = SQLITE_OK;
    for (int tries = 0; tries < 100; ++tries) {
        // -1 asks for all remaining pages in one call. A busy or locked database is tried up to
        // 100 times with 50 ms between, about 5 seconds of sleeping besides the busy timeout;
        // other codes end the loop at once.
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED) break;
        sqlite3_sleep(50);
    }
    // Read before the finish call, which frees the backup object. The result code is checked after
    // it, so a failed copy releases the object too.
    const std::int64_t pages = sqlite3_backup_pagecount(backup);
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) throw StorageError(std::string("the copy failed: ") + sqlite3_errstr(code));
    return pages;
}

void SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// A private file at `path` in a folder that exists, created before SQLite opens it.
void CreatePrivate(const std::filesystem::path& path) {
    std::error_code ignored;
    // A leftover from an interrupted run would make O_EXCL fail. Creating the file here with mode
    // 0600 keeps it readable by its owner alone, since SQLite then opens an existing file.
    std::filesystem::remove(path, ignored);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw StorageError("cannot create " + path.string() + ": " + std::system_category().message(errno));
    ::close(fd);
}

// Writes `from` as a self-contained file (no -wal beside it) at `target`, atomically.
std::int64_t WriteCopy(sqlite3* from, const std::filesystem::path& target) {
    const std::filesystem::path partial = target.string() + ".partial";
    CreatePrivate(partial);
    std::int64_t pages = 0;
    try {
        Handle to = OpenFile(partial, SQLITE_OPEN_READWRITE);
        pages = CopyPages(from, to.get());
        // The copied header carries the source's WAL mode along; switching to DELETE lets the file
        // stand alone.
        One(to.get(), "PRAGMA journal_mode=DELETE");
        // Checked under the partial name, so a damaged copy is removed and the old target stays as
        // it was.
        RequireSound(to.get(), partial);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
    // The contents are flushed before the rename and the folder after it. Renaming first could
    // leave the target's name on unwritten data after a power loss.
    SyncPath(partial, O_RDONLY);
    std::error_code renamed;
    std::filesystem::rename(partial, target, renamed);
    if (renamed) throw StorageError("cannot write " + target.string() + ": " + renamed.message());
    SyncPath(target.parent_path().empty() ? "." : target.parent_path(), O_RDONLY | O_DIRECTORY);
    return pages;
}

// An unreadable size counts as 0 rather than throwing, because the copy is already in place by
// then.
std::int64_t SizeOf(const std::filesystem::path& path) {
    std::error_code ignored;
    const auto size = std::filesystem::file_size(path, ignored);
    return ignored ? 0 : static_cast<std::int64_t>(size);
}

} // namespace

SqliteBackup::Copied SqliteBackup::Backup(const std::filesystem::path& database, const std::filesystem::path& copy) {
    if (!std::filesystem::is_regular_file(database)) throw StorageError("no database at " + database.string());
    // Read-write, because a WAL reader writes the shared-memory index; nothing else is written.
    Handle from = OpenFile(database, SQLITE_OPEN_READWRITE);
    One(from.get(), "PRAGMA query_only=1");
    const std::int64_t pages = WriteCopy(from.get(), copy);
    return {pages, SizeOf(copy)};
}

SqliteBackup::Copied SqliteBackup::Restore(const std::filesystem::path& copy, const std::filesystem::path& database) {
    if (!std::filesystem::is_regular_file(copy)) throw StorageError("no backup at " + copy.string());
    Handle from = OpenFile(copy, SQLITE_OPEN_READONLY);
    RequireSound(from.get(), copy);
    // The migrations table marks a database of this service. Another SQLite file is refused here,
    // before the lock is taken or anything at `database` is touched.
    if (One(from.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_migrations'") != "1")
        throw StorageError(copy.string() + " is not a brindle-server database");

    // create_directories returns true when it made a folder, so an existing folder keeps its
    // permissions.
    if (!database.parent_path().empty() && std::filesystem::create_directories(database.parent_path()))
        std::filesystem::permissions(database.parent_path(), std::filesystem::perms::owner_all);
    // Held until the function returns, so it covers both the removal of the old journal and the
    // rename.
    const SqliteFileLock alone(database, SqliteFileLock::Mode::exclusive);
    // The old database's journal would be replayed into the new file: it goes first.
    std::error_code ignored;
    std::filesystem::remove(database.string() + "-wal", ignored);
    std::filesystem::remove(database.string() + "-shm", ignored);
    const std::int64_t pages = WriteCopy(from.get(), database);
    return {pages, SizeOf(database)};
}

} // namespace server
