#pragma once
// Who uses a SQLite database, told by an flock on a file beside it ("server.db.lock"): every
// process that opens the database holds it shared, a restore holds it alone. A lock file of its
// own, because closing any descriptor of the database file itself would drop SQLite's locks.
#include <filesystem>

namespace server {

class SqliteFileLock {
public:
    enum class Mode { shared, exclusive };

    // Takes the lock without waiting; throws StorageError naming the database when it is taken
    // the other way (a restore while servers run, a server while a restore runs).
    SqliteFileLock(const std::filesystem::path& database, Mode mode);
    ~SqliteFileLock();
    SqliteFileLock(const SqliteFileLock&) = delete;
    SqliteFileLock& operator=(const SqliteFileLock&) = delete;

    static std::filesystem::path PathFor(const std::filesystem::path& database);

private:
    int fd_ = -1;
};

} // namespace server
