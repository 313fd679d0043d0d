/*
 * Runs SQL on one SQLite handle and keeps the prepared statements for reuse. Query, Execute and
 * Each all end in Step, which prepares or finds the statement, binds the parameters and passes on
 * one row at a time; Rows collects them for the first two. Transact wraps such calls between a
 * begin statement and COMMIT. Errors become StorageConflict for broken constraints and
 * StorageError otherwise. Statements and handle belong to the connection, and its handle is opened
 * without SQLite's own mutex, so threads must not use it at the same time.
 */
#include "server/storage/SqliteConnection.h"

#include "server/storage/StorageError.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace server {
namespace {

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view what) {
    std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    // Extended codes keep the primary code in the low byte: a unique violation, 2067, masks to 19,
    // SQLITE_CONSTRAINT. Comparing the whole code would miss it.
    if ((code & 0xff) == SQLITE_CONSTRAINT) throw StorageConflict(message);
    throw StorageError(message);
}

void Bind(sqlite3* db, sqlite3_stmt* statement, const SqlValue* params, std::size_t count) {
    // Parameters are written $1, $2, ...; SQLite knows them by those names.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "$" + std::to_string(i + 1);
        // Looked up by name because SQLite numbers $ parameters by first appearance: in "b = $2
        // AND a = $1", $2 has index 1.
        const int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0) continue; // a statement need not use every parameter
        int code = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i]))
            code = sqlite3_bind_int64(statement, index, *number);
        else if (const auto* text = std::get_if<std::string>(&params[i]))
            code = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            code = sqlite3_bind_null(statement, index);
        if (code != SQLITE_OK) Fail(db, code, "binding a parameter");
    }
}

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, bool readOnly) {
    // SQLite's memory statistics take one process-wide lock on every allocation, which
    // serializes the readers; nothing here reads them. Possible only before the library starts.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
    // Readers open the file read-write too (WAL readers write the shared-memory index) and refuse
    // writes with query_only.
    const int flags = SQLITE_OPEN_READWRITE | (readOnly ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    // A reader lacks the CREATE flag, so a missing file is an error for it, while a writer creates
    // the file.
    const int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // The message is built before closing, since its text belongs to the handle.
        const std::string message = "cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    try {
        // WAL mode is stored in the file, so the writer's setting also holds for readers, which
        // set query_only instead.
        Run(readOnly ? "PRAGMA query_only=1" : "PRAGMA journal_mode=WAL");
        Run("PRAGMA synchronous=FULL");
        Run("PRAGMA foreign_keys=ON");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed by hand.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
    // ones.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, std::initializer_list<SqlValue> params) {
    return Rows(sql, params.begin(), params.size());
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    return Rows(sql, params.data(), params.size());
}

std::int64_t SqliteConnection::Execute(std::string_view sql, std::initializer_list<SqlValue> params) {
    // Runs the statement to its end before the changes are counted; rows from a RETURNING clause
    // are dropped.
    Rows(sql, params.begin(), params.size());
    return sqlite3_changes64(db_);
}

void SqliteConnection::Each(std::string_view sql, const std::vector<SqlValue>& params, const std::function<void(const SqlRow&)>& row) {
    Step(sql, params.data(), params.size(), [&row](SqlRow&& read) { row(read); });
}

std::vector<SqlRow> SqliteConnection::Rows(std::string_view sql, const SqlValue* params, std::size_t count) {
    std::vector<SqlRow> rows;
    Step(sql, params, count, [&rows](SqlRow&& read) { rows.push_back(std::move(read)); });
    return rows;
}

void SqliteConnection::Step(std::string_view sql, const SqlValue* params, std::size_t count, const std::function<void(SqlRow&&)>& row) {
    sqlite3_stmt* statement = Prepare(sql);
    // Runs on return and on exceptions, including a failed bind. A cached statement left unreset
    // would keep its read open and refuse new bindings the next time.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() { sqlite3_reset(s); sqlite3_clear_bindings(s); }
    } reset{statement};
    Bind(db_, statement, params, count);
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) break;
        if (code != SQLITE_ROW) Fail(db_, code, "running a statement");
        std::vector<SqlValue> values;
        values.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL: values.emplace_back(nullptr); break;
            case SQLITE_INTEGER: values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c))); break;
            default: {
                // Other types, such as a floating-point number, are read as text. The text call
                // comes before the byte count, so the count is that of the converted form, and
                // zero bytes inside a text survive.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                values.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
            }
            }
        }
        // The callback runs while the statement is still being stepped, so it must not run the
        // same SQL on this connection: it would get the same cached statement.
        row(SqlRow(std::move(values)));
    }
}

void SqliteConnection::Run(const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const std::string message = std::string(sql) + ": " + (error ? error : sqlite3_errstr(code));
        sqlite3_free(error);
        if ((code & 0xff) == SQLITE_CONSTRAINT) throw StorageConflict(message);
        throw StorageError(message);
    }
}

// The SQL text is the key and entries stay until the destructor, so values written into the text
// instead of bound would add a statement for each variant. A failed prepare leaves nothing in the
// map.
sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) Fail(db_, code, "preparing a statement");
    statements_.emplace(std::string(sql), statement);
    return statement;
}

void SqliteConnection::Transact(const char* begin, const std::function<void(SqlSession&)>& work) {
    // Outside the try block: when the begin fails, there is no transaction of this call to roll
    // back. COMMIT is inside, so a failed commit is rolled back.
    Run(begin);
    try {
        work(*this);
        Run("COMMIT");
    } catch (...) {
        // Calls sqlite3_exec directly, because Run could throw and replace the exception that
        // caused the rollback.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace server
