#pragma once
// The database in one SQLite file: WAL journal, synchronous FULL (an answered write survives a
// crash or power loss), one connection whose use is serialised. Other processes (the command
// line's `social befriend`, a second server) wait for the file's lock up to a few seconds.
#include "server/storage/Database.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteDatabase final : public Database {
public:
    // Opens or creates the file (mode 0600). Throws StorageError when it cannot.
    explicit SqliteDatabase(std::filesystem::path file);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Write(const std::function<void(SqlSession&)>& work) override;
    void Read(const std::function<void(SqlSession&)>& work) override;
    std::string_view AutoIdColumn() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    std::string describe() const override { return "sqlite " + file_.string(); }

private:
    class Session;
    void Transact(const char* begin, const std::function<void(SqlSession&)>& work);
    sqlite3_stmt* Prepare(std::string_view sql);
    void Run(const char* sql);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_; // prepared once, reused
};

} // namespace server
