#include "server/storage/PostgresConnection.h"

#include "server/storage/StorageError.h"

#include <libpq-fe.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace server {
namespace {

// Type oids of pg_type: the integers read back as integers, everything else as text.
constexpr Oid int8Oid = 20, int2Oid = 21, int4Oid = 23;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The result's own message is preferred; the connection's message serves when there is no result
// or its text is empty.
[[noreturn]] void Fail(pg_conn* conn, const PGresult* result, std::string_view what) {
    std::string message = std::string(what) + ": ";
    const char* detail = result ? PQresultErrorMessage(result) : nullptr;
    message += detail && *detail ? detail : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // SQLSTATE 23505, a unique violation, becomes StorageConflict, while 40001, a serialization
    // failure, stays a plain StorageError.
    if (state && std::string_view(state).starts_with("23")) throw StorageConflict(message); // integrity rules
    throw StorageError(message);
}

// A null result needs no test of its own, because PQresultStatus reports it as a fatal error.
void Check(pg_conn* conn, const Result& result, std::string_view what) {
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(conn, result.get(), what);
}

} // namespace

struct PostgresConnection::Answer {
    Result result{nullptr, &PQclear};
};

PostgresConnection::PostgresConnection(const std::string& url) {
    // A database that does not answer is a 503 soon, not a request that hangs.
    const char* keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
    // With the last argument 1, libpq expands dbname as a whole connection string. Later keys
    // override what that string says, so the 3 seconds hold even if the address names another
    // time-out.
    const char* values[] = {url.c_str(), "3", "brindle-server", nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The message is copied first because PQfinish frees the text it points to.
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!message.empty() && message.back() == '\n') message.pop_back();
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    // Acknowledged means on the disk (the server's default, kept whatever the cluster says).
    Simple("SET synchronous_commit = on");
    Simple("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

// Reads the status libpq last noted and sends nothing, so a lost server shows only after a command
// has failed.
bool PostgresConnection::healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

// For commands without parameters. It leaves atStart_ alone, so BEGIN does not count as a
// statement of the work.
void PostgresConnection::Simple(const char* sql) {
    Result result(PQexec(conn_, sql), &PQclear);
    Check(conn_, result, sql);
}

PostgresConnection::Answer PostgresConnection::Run(std::string_view sql, const SqlValue* params, std::size_t count) {
    // Cleared before anything is sent, so a failure while preparing already counts as started.
    atStart_ = false;
    // Owns the decimal forms of the integers. It has its full size from the start, since growing
    // it could move the strings and leave the pointers in values dangling.
    std::vector<std::string> texts(count);
    // An entry left at nullptr is sent as SQL NULL.
    std::vector<const char*> values(count, nullptr);
    std::vector<Oid> types(count, 0); // 0: the server infers the type from where it is used
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            texts[i] = std::to_string(*number);
            types[i] = int8Oid;
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            values[i] = text->c_str();
        }
    }
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        // Entries are not removed, so the size gives an unused name: s1, then s2. The entry is
        // added only after Check passes, so a failed text is prepared anew next time.
        const std::string name = "s" + std::to_string(statements_.size() + 1);
        Result prepared(PQprepare(conn_, name.c_str(), std::string(sql).c_str(), static_cast<int>(count), types.data()), &PQclear);
        Check(conn_, prepared, "preparing a statement");
        found = statements_.emplace(std::string(sql), name).first;
    }
    Answer answer;
    // The final 0 asks for answers in text format, which is why Query parses integers from digits.
    answer.result.reset(PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(count), values.data(), nullptr, nullptr, 0));
    Check(conn_, answer.result, "running a statement");
    return answer;
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, std::initializer_list<SqlValue> params) {
    return Query(sql, std::vector<SqlValue>(params));
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    const Answer answer = Run(sql, params.data(), params.size());
    std::vector<SqlRow> out;
    out.reserve(static_cast<std::size_t>(PQntuples(answer.result.get())));
    Read(answer.result.get(), [&out](SqlRow&& row) { out.push_back(std::move(row)); });
    return out;
}

void PostgresConnection::Each(std::string_view sql, const std::vector<SqlValue>& params, const std::function<void(const SqlRow&)>& row) {
    const Answer answer = Run(sql, params.data(), params.size());
    Read(answer.result.get(), [&row](SqlRow&& read) { row(read); });
}

void PostgresConnection::Read(PGresult* result, const std::function<void(SqlRow&&)>& row) {
    const int rows = PQntuples(result), columns = PQnfields(result);
    for (int r = 0; r < rows; ++r) {
        std::vector<SqlValue> values;
        values.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c)) {
                values.emplace_back(nullptr);
                continue;
            }
            const char* text = PQgetvalue(result, r, c);
            const auto length = static_cast<std::size_t>(PQgetlength(result, r, c));
            const Oid type = PQftype(result, c);
            if (type == int8Oid || type == int4Oid || type == int2Oid) {
                std::int64_t number = 0;
                std::from_chars(text, text + length, number);
                values.emplace_back(number);
            } else {
                values.emplace_back(std::string(text, length));
            }
        }
        row(SqlRow(std::move(values)));
    }
}

std::int64_t PostgresConnection::Execute(std::string_view sql, std::initializer_list<SqlValue> params) {
    const Answer answer = Run(sql, params.begin(), params.size());
    const char* changed = PQcmdTuples(answer.result.get());
    std::int64_t count = 0;
    // Commands that affect no rows by nature give an empty string here, and the count stays 0.
    if (changed && *changed) std::from_chars(changed, changed + std::char_traits<char>::length(changed), count);
    return count;
}

void PostgresConnection::Transact(const char* begin, const std::function<void(SqlSession&)>& work) {
    atStart_ = true;
    Simple(begin);
    try {
        work(*this);
        // A connection lost during COMMIT leaves the outcome unknown, so the transaction must no
        // longer look unstarted, even if the work ran no statement.
        atStart_ = false;
        Simple("COMMIT");
    } catch (...) {
        // The result of ROLLBACK is dropped so that the first exception is the one that reaches
        // the caller.
        if (healthy()) PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

} // namespace server
