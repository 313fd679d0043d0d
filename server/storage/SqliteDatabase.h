#pragma once
// The database in one SQLite file: WAL journal, synchronous FULL (an answered write survives a
// crash or power loss). Writes go through one connection; writes that arrive while a commit is
// on its way to the disk are run together in the next transaction, each in a savepoint of its
// own, and share one fsync (each is answered only once that commit is durable). Reads run on a
// pool of connections beside the writer, one per request answered at once. Other processes
// (the command line's `social befriend`, a second server) wait for the file's lock up to a few
// seconds.
#include "server/storage/ConnectionPool.h"
#include "server/storage/Database.h"
#include "server/storage/SqliteFileLock.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class SqliteConnection;

class SqliteDatabase final : public Database {
public:
    // Opens or creates the file (mode 0600), with up to `readers` reading connections. Throws
    // StorageError when it cannot, or while a restore writes the file.
    explicit SqliteDatabase(std::filesystem::path file, std::size_t readers = 8);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Write(const std::function<void(SqlSession&)>& work) override;
    void Read(const std::function<void(SqlSession&)>& work) override;
    std::vector<SqlRow> ReadOne(std::string_view sql, const std::vector<SqlValue>& params) override;
    void OpenAll() override;
    std::string_view AutoIdColumn() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    std::uint64_t poolWaits() const override { return readers_.waits(); }
    std::string describe() const override { return "sqlite " + file_.string(); }

private:
    // A write waiting for a commit. Each has its own wake-up, so a commit wakes the writes it
    // committed and the one that leads the next commit, not every waiting thread.
    struct PendingWrite {
        enum class State { waiting, done, leading };
        const std::function<void(SqlSession&)>* work;
        std::exception_ptr failure;
        std::mutex mutex;
        std::condition_variable woken;
        State state = State::waiting;
    };
    static void Wake(PendingWrite& pending, PendingWrite::State state);
    void CommitTogether(const std::vector<PendingWrite*>& batch);

    std::filesystem::path file_;
    SqliteFileLock inUse_;             // held while open, so that no restore replaces the file under it
    ConnectionPool<SqliteConnection> readers_;
    std::unique_ptr<SqliteConnection> writer_;

    std::mutex writeMutex_;            // the queue and whether a commit is on its way
    std::vector<PendingWrite*> queued_;
    bool committing_ = false;
};

} // namespace server
