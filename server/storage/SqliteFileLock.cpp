/*
 * The constructor opens or creates the lock file and tries the lock once; from then on the open
 * descriptor is the lock, kept until the destructor closes it.
 */
#include "server/storage/SqliteFileLock.h"

#include "server/storage/StorageError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

std::filesystem::path SqliteFileLock::PathFor(const std::filesystem::path& database) {
    return database.string() + ".lock";
}

SqliteFileLock::SqliteFileLock(const std::filesystem::path& database, Mode mode) {
    const auto path = PathFor(database);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw StorageError("cannot open " + path.string() + ": " + std::strerror(errno));
    if (::flock(fd_, (mode == Mode::shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return;
    // No destructor runs for a constructor that throws, so the descriptor is closed here; errno is
    // saved first because close() may change it.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error != EWOULDBLOCK) throw StorageError("cannot lock " + path.string() + ": " + std::strerror(error));
    throw StorageError(mode == Mode::shared
                           ? "a restore is writing " + database.string() + "; start again when it has finished"
                           : "a server or an operator command is using " + database.string() + "; stop it first");
}

SqliteFileLock::~SqliteFileLock() {
    // Closing releases the flock; the file stays on disk.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace server
