#pragma once
// Copies of a SQLite database for the operator: a backup of a live database that the servers
// keep writing, and a restore of such a copy over a database no server has open.
#include <cstdint>
#include <filesystem>

namespace server {

class SqliteBackup {
public:
    struct Copied {
        std::int64_t pages = 0;
        std::int64_t bytes = 0;
    };

    // A consistent copy of `database` as it stood when the copy began, in one self-contained
    // file at `copy` (written beside it and renamed, so `copy` is never half written). One read
    // transaction of the WAL: writers go on meanwhile. Throws StorageError when `database` does
    // not exist or the copy fails its integrity check.
    static Copied Backup(const std::filesystem::path& database, const std::filesystem::path& copy);
    // Replaces `database` (created with its folder when missing) by `copy`, which must be a
    // sound database of this service. Throws StorageError while any process has `database` open.
    static Copied Restore(const std::filesystem::path& copy, const std::filesystem::path& database);
};

} // namespace server
