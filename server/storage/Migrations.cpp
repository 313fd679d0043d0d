#include "server/storage/Migrations.h"

#include "server/storage/StorageError.h"

#include <chrono>
#include <string>
#include <vector>

namespace server {
namespace {

struct Migration {
    int version;
    std::vector<std::string_view> statements; // "{autoid}" stands for the database's own id column
};

const std::vector<Migration>& AllMigrations() {
    static const std::vector<Migration> migrations{
        {1,
         {
             "CREATE TABLE accounts ("
             " id {autoid},"
             " username TEXT NOT NULL,"
             " social_id TEXT UNIQUE,"            // the linked social id; NULL for a guest
             " balance BIGINT NOT NULL DEFAULT 0,"
             " level BIGINT NOT NULL DEFAULT 0,"
             " session TEXT NOT NULL,"            // the last session record, as JSON
             " created_at BIGINT NOT NULL,"
             " current_login_at BIGINT NOT NULL,"
             " last_login_at BIGINT NOT NULL,"
             " session_at BIGINT)",               // last session update; NULL before the first
             "CREATE INDEX accounts_by_week ON accounts (session_at, balance)",
             "CREATE TABLE account_secrets ("
             " secret_hash TEXT PRIMARY KEY,"
             " account_id BIGINT NOT NULL REFERENCES accounts (id),"
             " created_at BIGINT NOT NULL)",
             "CREATE TABLE gifts ("
             " id {autoid},"
             " sender_account BIGINT NOT NULL REFERENCES accounts (id),"
             " giftfrom TEXT NOT NULL,"
             " giftto TEXT NOT NULL,"
             " from_username TEXT NOT NULL,"
             " giftname TEXT NOT NULL,"
             " gifttype INTEGER NOT NULL,"
             " appid TEXT NOT NULL,"
             " created_at BIGINT NOT NULL,"
             " consumed_at BIGINT)",
             "CREATE INDEX gifts_waiting ON gifts (giftto, consumed_at, id)",
             "CREATE TABLE feedback ("
             " id {autoid},"
             " account_id BIGINT NOT NULL REFERENCES accounts (id),"
             " appid TEXT NOT NULL,"
             " name TEXT NOT NULL,"
             " message TEXT NOT NULL,"
             " location TEXT NOT NULL,"
             " language TEXT NOT NULL,"
             " messagetype TEXT NOT NULL,"
             " created_at BIGINT NOT NULL)",
             "CREATE INDEX feedback_thread ON feedback (account_id, id)",
         }},
        {2,
         {
             "CREATE TABLE social_accounts ("
             " id {autoid},"
             " name TEXT NOT NULL,"
             " name_key TEXT NOT NULL UNIQUE,"    // the name folded to lower case
             " password_hash TEXT NOT NULL,"
             " created_at BIGINT NOT NULL)",
             "CREATE TABLE social_tokens ("
             " token_hash TEXT PRIMARY KEY,"
             " account_id BIGINT NOT NULL REFERENCES social_accounts (id),"
             " created_at BIGINT NOT NULL,"
             " expires_at BIGINT NOT NULL)",
             "CREATE TABLE social_friendships ("
             " low BIGINT NOT NULL REFERENCES social_accounts (id),"
             " high BIGINT NOT NULL REFERENCES social_accounts (id),"
             " created_at BIGINT NOT NULL,"
             " PRIMARY KEY (low, high))",
             "CREATE TABLE social_shares ("
             " id {autoid},"
             " account_id BIGINT NOT NULL REFERENCES social_accounts (id),"
             " link TEXT NOT NULL,"
             " title TEXT NOT NULL,"
             " description TEXT NOT NULL,"
             " picture TEXT NOT NULL,"
             " created_at BIGINT NOT NULL)",
         }},
        {3,
         {
             // PublicFields of the session, for leaderboards; NULL until the account's next
             // session update (the board reads the session then).
             "ALTER TABLE accounts ADD COLUMN public_fields TEXT",
         }},
        {4,
         {
             // The sender's request key of a creategift; NULL for a gift sent without one.
             // Unique per sender, so a repeated send finds the gift instead of making another.
             "ALTER TABLE gifts ADD COLUMN request_key TEXT",
             "CREATE UNIQUE INDEX gifts_by_request_key ON gifts (sender_account, request_key)",
         }},
        {5,
         {
             // The collector's request key of the consume that took the gift; NULL when it was
             // consumed without one. A repeat of that request is answered as it was.
             "ALTER TABLE gifts ADD COLUMN consume_key TEXT",
         }},
        {6,
         {
             // The newest of the account's own gifts when its session was last stored: the chips
             // of later gifts are not in the stored balance yet.
             "ALTER TABLE accounts ADD COLUMN gift_mark BIGINT NOT NULL DEFAULT 0",
             "UPDATE accounts SET gift_mark = COALESCE((SELECT MAX(g.id) FROM gifts g WHERE g.sender_account = accounts.id), 0)",
             "CREATE INDEX gifts_by_sender ON gifts (sender_account, created_at)",
         }},
    };
    return migrations;
}

std::string Expand(std::string_view statement, std::string_view autoId) {
    std::string sql(statement);
    constexpr std::string_view marker = "{autoid}";
    for (auto at = sql.find(marker); at != std::string::npos; at = sql.find(marker, at + autoId.size()))
        sql.replace(at, marker.size(), autoId);
    return sql;
}

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

int Migrations::latestVersion() { return AllMigrations().back().version; }

void Migrations::Apply(Database& database) {
    database.Write([&](SqlSession& sql) {
        database.LockSchema(sql);
        sql.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
    });
    for (const Migration& migration : AllMigrations()) {
        database.Write([&](SqlSession& sql) {
            // Checked inside the write transaction, so two servers starting together apply a
            // version once.
            database.LockSchema(sql);
            const auto newest = sql.Query("SELECT MAX(version) FROM schema_migrations");
            const std::int64_t current = newest.empty() ? 0 : newest.front().Int(0);
            if (current > latestVersion())
                throw StorageError("the database has schema version " + std::to_string(current) +
                                   ", newer than this server knows (" + std::to_string(latestVersion()) + ")");
            if (current >= migration.version) return;
            for (std::string_view statement : migration.statements)
                sql.Execute(Expand(statement, database.AutoIdColumn()));
            sql.Execute("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                        {std::int64_t{migration.version}, UnixNow()});
        });
    }
}

} // namespace server
