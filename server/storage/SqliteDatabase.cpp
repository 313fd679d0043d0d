#include "server/storage/SqliteDatabase.h"

#include "server/storage/SqliteConnection.h"
#include "server/storage/StorageError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace server {

SqliteDatabase::SqliteDatabase(std::filesystem::path file, std::size_t readers)
    : file_(std::move(file)), inUse_(file_, SqliteFileLock::Mode::shared), readers_(readers, [this] { return std::make_unique<SqliteConnection>(file_, true); }) {
    // Create the file ourselves so that it is private from the first byte: it holds password
    // hashes and the hashes of account secrets.
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw StorageError("cannot open " + file_.string() + ": " + std::strerror(errno));
    ::close(fd);
    writer_ = std::make_unique<SqliteConnection>(file_, false);
}

// Defined here because destroying the unique_ptr members needs the complete SqliteConnection,
// which the header only declares.
SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Wake(PendingWrite& pending, PendingWrite::State state) {
    // Notified under its lock: once the waiter sees the state it returns and its record is gone.
    std::lock_guard lock(pending.mutex);
    pending.state = state;
    pending.woken.notify_one();
}

void SqliteDatabase::Write(const std::function<void(SqlSession&)>& work) {
    PendingWrite mine;
    mine.work = &work;
    bool waits = false;
    {
        std::lock_guard lock(writeMutex_);
        queued_.push_back(&mine);
        waits = committing_;
        committing_ = true;
    }
    // Whoever finds no commit in progress commits everything queued, its own write included.
    // A write queued meanwhile waits: committed by that commit, or chosen to lead the next.
    if (waits) {
        std::unique_lock lock(mine.mutex);
        mine.woken.wait(lock, [&] { return mine.state != PendingWrite::State::waiting; });
        if (mine.state == PendingWrite::State::done) {
            if (mine.failure) std::rethrow_exception(mine.failure);
            return;
        }
    }
    std::vector<PendingWrite*> batch;
    {
        std::lock_guard lock(writeMutex_);
        batch.swap(queued_);
    }
    CommitTogether(batch);
    PendingWrite* next = nullptr;
    {
        std::lock_guard lock(writeMutex_);
        if (queued_.empty()) committing_ = false;
        else next = queued_.front();
    }
    // The next commit first, then the writers of this one.
    if (next) Wake(*next, PendingWrite::State::leading);
    for (PendingWrite* pending : batch)
        if (pending != &mine) Wake(*pending, PendingWrite::State::done);
    if (mine.failure) std::rethrow_exception(mine.failure);
}

void SqliteDatabase::CommitTogether(const std::vector<PendingWrite*>& batch) {
    if (batch.size() == 1) {
        try {
            writer_->Transact("BEGIN IMMEDIATE", *batch.front()->work);
        } catch (...) {
            batch.front()->failure = std::current_exception();
        }
        return;
    }
    // Keeps a failure already recorded: a write that threw by itself reports its own error, the
    // others report the shared one.
    auto failAll = [&](std::exception_ptr failure) {
        for (PendingWrite* pending : batch)
            if (!pending->failure) pending->failure = failure;
    };
    try {
        writer_->Run("BEGIN IMMEDIATE");
    } catch (...) {
        failAll(std::current_exception());
        return;
    }
    try {
        for (PendingWrite* pending : batch) {
            writer_->Run("SAVEPOINT one_write");
            try {
                (*pending->work)(*writer_);
            } catch (...) {
                pending->failure = std::current_exception();
                writer_->Run("ROLLBACK TO one_write"); // undoes this write alone
            }
            // ROLLBACK TO undoes the work but leaves the savepoint open, so the release is needed
            // after a failure as well.
            writer_->Run("RELEASE one_write");
        }
        writer_->Run("COMMIT");
    } catch (...) {
        // The transaction itself failed: nothing of the batch was kept.
        try { writer_->Run("ROLLBACK"); } catch (const StorageError&) {}
        failAll(std::current_exception());
    }
}

// The readers open one after another: each is a file handle, quick to open.
void SqliteDatabase::OpenAll() { readers_.OpenAll(1); }

void SqliteDatabase::Read(const std::function<void(SqlSession&)>& work) {
    auto reader = readers_.Take();
    try {
        reader->Transact("BEGIN", work);
    } catch (...) {
        readers_.GiveBack(std::move(reader));
        throw;
    }
    readers_.GiveBack(std::move(reader));
}

std::vector<SqlRow> SqliteDatabase::ReadOne(std::string_view sql, const std::vector<SqlValue>& params) {
    auto reader = readers_.Take();
    std::vector<SqlRow> rows;
    try {
        rows = reader->Query(sql, params); // outside BEGIN: the statement is its own transaction
    } catch (...) {
        readers_.GiveBack(std::move(reader));
        throw;
    }
    readers_.GiveBack(std::move(reader));
    return rows;
}

} // namespace server
