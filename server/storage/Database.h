#pragma once
// The one storage interface: a database that runs work in transactions. SQLite today; the SQL
// is kept to what PostgreSQL accepts as well, so a second backend only adds a class like
// SqliteDatabase. Nothing about players is kept in the process: every answer comes from here.
#include "server/storage/SqlSession.h"

#include <functional>
#include <string>
#include <string_view>

namespace server {

class Database {
public:
    virtual ~Database() = default;

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws (the
    // exception goes on). A write transaction takes the write lock at its start. Throws
    // StorageError when the database fails.
    virtual void Write(const std::function<void(SqlSession&)>& work) = 0;
    virtual void Read(const std::function<void(SqlSession&)>& work) = 0;

    // The column definition of an id the database assigns, ever increasing, never reused.
    virtual std::string_view AutoIdColumn() const = 0;
    virtual std::string describe() const = 0;          // "sqlite /path/file.db", for the log
};

} // namespace server
