#pragma once
// One libpq connection and the statements prepared on it; used by one thread at a time.
#include "server/storage/SqlSession.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

struct pg_conn;
struct pg_result;

namespace server {

class PostgresConnection final : public SqlSession {
public:
    // Connects (with a short connect time-out). Throws StorageError when it cannot.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> params) override;
    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Each(std::string_view sql, const std::vector<SqlValue>& params, const std::function<void(const SqlRow&)>& row) override;
    std::int64_t Execute(std::string_view sql, std::initializer_list<SqlValue> params) override;

    // Runs `work` between `begin` and COMMIT; rolls back and rethrows when anything throws.
    void Transact(const char* begin, const std::function<void(SqlSession&)>& work);
    // False once the server went away or the connection broke; such a connection is dropped.
    bool healthy() const;
    // True while no statement of the current transaction has run yet (a failure there changed nothing).
    bool atStart() const { return atStart_; }

private:
    struct Answer;
    Answer Run(std::string_view sql, const SqlValue* params, std::size_t count);
    void Simple(const char* sql);
    static void Read(pg_result* result, const std::function<void(SqlRow&&)>& row);

    pg_conn* conn_ = nullptr;
    std::map<std::string, std::string, std::less<>> statements_; // SQL -> prepared statement name
    bool atStart_ = true;
};

} // namespace server
