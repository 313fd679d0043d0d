#include "server/storage/PostgresDatabase.h"

#include "server/storage/PostgresConnection.h"
#include "server/storage/StorageError.h"

#include <libpq-fe.h>

#include <algorithm>

namespace server {
namespace {

// "postgresql user@host:port/database", never the password.
std::string Describe(const std::string& url) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
    if (!options) {
        PQfreemem(error);
        // The error text from libpq is left out because it can quote parts of the address.
        throw StorageError("the PostgreSQL address does not read");
    }
    std::string user, host, port, database;
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        const std::string_view key = option->keyword;
        const std::string value = option->val ? option->val : "";
        if (key == "user") user = value;
        else if (key == "host" || (key == "hostaddr" && host.empty())) host = value;
        else if (key == "port") port = value;
        else if (key == "dbname") database = value;
    }
    PQconninfoFree(options);
    // Options absent from the address have no value here, so one that names only the database game
    // gives "postgresql localhost/game".
    return "postgresql " + (user.empty() ? "" : user + "@") + (host.empty() ? "localhost" : host) +
           (port.empty() ? "" : ":" + port) + "/" + database;
}

} // namespace

PostgresDatabase::PostgresDatabase(std::string url, std::size_t connections)
    : url_(std::move(url)), description_(Describe(url_)),
      pool_(connections, [this] { return std::make_unique<PostgresConnection>(url_); }) {
    GiveBack(pool_.Take());
}

PostgresDatabase::~PostgresDatabase() = default;

// A connection costs the server a process and the password exchange: a few are opened at once,
// so that a pool of a hundred is ready in a fraction of a second.
void PostgresDatabase::OpenAll() { pool_.OpenAll(8); }

void PostgresDatabase::GiveBack(std::unique_ptr<PostgresConnection> connection) {
    const bool healthy = connection && connection->healthy();
    pool_.GiveBack(std::move(connection), healthy);
}

void PostgresDatabase::Transact(const char* begin, const std::function<void(SqlSession&)>& work) {
    // A connection found broken before anything ran is replaced once: after the server
    // restarted, the first request need not fail.
    for (int attempt = 0;; ++attempt) {
        auto connection = pool_.Take();
        try {
            connection->Transact(begin, work);
            GiveBack(std::move(connection));
            return;
        } catch (const StorageError&) {
            const bool retry = attempt == 0 && !connection->healthy() && connection->atStart();
            GiveBack(std::move(connection));
            if (!retry) throw;
        } catch (...) {
            GiveBack(std::move(connection));
            throw;
        }
    }
}

std::vector<SqlRow> PostgresDatabase::ReadOne(std::string_view sql, const std::vector<SqlValue>& params) {
    // A read changes nothing: on a connection found broken it is tried once more on a new one.
    for (int attempt = 0;; ++attempt) {
        auto connection = pool_.Take();
        try {
            auto rows = connection->Query(sql, params);
            GiveBack(std::move(connection));
            return rows;
        } catch (const StorageError&) {
            const bool retry = attempt == 0 && !connection->healthy();
            GiveBack(std::move(connection));
            if (!retry) throw;
        } catch (...) {
            GiveBack(std::move(connection));
            throw;
        }
    }
}

std::int64_t PostgresDatabase::WriteOne(std::string_view sql, std::initializer_list<SqlValue> params) {
    auto connection = pool_.Take();
    try {
        const std::int64_t changed = connection->Execute(sql, params);
        GiveBack(std::move(connection));
        return changed;
    } catch (...) {
        GiveBack(std::move(connection));
        throw;
    }
}

std::vector<SqlRow> PostgresDatabase::WriteOneReturning(std::string_view sql, std::initializer_list<SqlValue> params) {
    auto connection = pool_.Take();
    try {
        auto rows = connection->Query(sql, params);
        GiveBack(std::move(connection));
        return rows;
    } catch (...) {
        GiveBack(std::move(connection));
        throw;
    }
}

void PostgresDatabase::Write(const std::function<void(SqlSession&)>& work) { Transact("BEGIN", work); }

// One snapshot for every statement of the read, as SQLite's read transaction has: a read only
// transaction of this level is never refused for a conflict.
void PostgresDatabase::Read(const std::function<void(SqlSession&)>& work) { Transact("BEGIN READ ONLY ISOLATION LEVEL REPEATABLE READ", work); }

void PostgresDatabase::LockSchema(SqlSession& sql) {
    // Held to the end of the transaction: servers starting together migrate one at a time.
    sql.Query("SELECT pg_advisory_xact_lock(2024030601)");
}

} // namespace server
