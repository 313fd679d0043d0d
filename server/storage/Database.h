#pragma once
// The one storage interface: a database that runs work in transactions, on SQLite or
// PostgreSQL. The SQL is kept to what both accept. Nothing about players is kept in the
// process but the weekly board, read again from here each second (WeeklyBoardCache): every
// answer comes from here, so several servers can share one database.
#include "server/storage/SqlSession.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class Database {
public:
    virtual ~Database() = default;

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws (the
    // exception goes on). A write transaction takes the write lock at its start. Throws
    // StorageError when the database fails.
    virtual void Write(const std::function<void(SqlSession&)>& work) = 0;
    virtual void Read(const std::function<void(SqlSession&)>& work) = 0;
    // One reading statement, its own transaction: without BEGIN and COMMIT around it, which on
    // PostgreSQL saves two round trips. Throws StorageError when the database fails.
    virtual std::vector<SqlRow> ReadOne(std::string_view sql, const std::vector<SqlValue>& params) = 0;
    // One writing statement, its own transaction; the rows it changed. On PostgreSQL one round
    // trip instead of three; not tried again on a connection found broken (it may have run).
    virtual std::int64_t WriteOne(std::string_view sql, std::initializer_list<SqlValue> params) {
        std::int64_t changed = 0;
        Write([&](SqlSession& session) { changed = session.Execute(sql, params); });
        return changed;
    }
    // The same with the rows its RETURNING clause gives.
    virtual std::vector<SqlRow> WriteOneReturning(std::string_view sql, std::initializer_list<SqlValue> params) {
        std::vector<SqlRow> rows;
        Write([&](SqlSession& session) { rows = session.Query(sql, params); });
        return rows;
    }

    // Opens every connection of the pool now, so that no request waits for one to open. Throws
    // StorageError when one cannot be opened.
    virtual void OpenAll() = 0;

    // The column definition of an id the database assigns, ever increasing, never reused.
    virtual std::string_view AutoIdColumn() const = 0;
    // Called first in a write transaction that changes the schema, so that processes migrating
    // at once take turns. SQLite's write transaction is exclusive already.
    virtual void LockSchema(SqlSession&) {}
    // Times a request waited for a free connection of the pool, since the start.
    virtual std::uint64_t poolWaits() const { return 0; }
    virtual std::string describe() const = 0;          // "sqlite /path/file.db", for the log; no password
};

} // namespace server
