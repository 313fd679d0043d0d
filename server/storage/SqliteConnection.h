#pragma once
// One SQLite connection and the statements prepared on it; used by one thread at a time.
#include "server/storage/SqlSession.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteConnection final : public SqlSession {
public:
    // Opens the file with WAL, synchronous FULL and foreign keys. Throws StorageError.
    SqliteConnection(const std::filesystem::path& file, bool readOnly);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> params) override;
    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Each(std::string_view sql, const std::vector<SqlValue>& params, const std::function<void(const SqlRow&)>& row) override;
    std::int64_t Execute(std::string_view sql, std::initializer_list<SqlValue> params) override;

    // A statement without parameters or answer (BEGIN, COMMIT, SAVEPOINT ...). Throws StorageError.
    void Run(const char* sql);
    // Runs `work` between `begin` and COMMIT; rolls back and rethrows when anything throws.
    void Transact(const char* begin, const std::function<void(SqlSession&)>& work);

private:
    void Step(std::string_view sql, const SqlValue* params, std::size_t count, const std::function<void(SqlRow&&)>& row);
    std::vector<SqlRow> Rows(std::string_view sql, const SqlValue* params, std::size_t count);
    sqlite3_stmt* Prepare(std::string_view sql);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_; // prepared once, reused
};

} // namespace server
