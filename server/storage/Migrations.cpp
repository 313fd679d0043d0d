#include "server/storage/Migrations.h"

#include "server/storage/SocialStore.h"
#include "server/storage/StorageError.h"

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace server {
namespace {

struct Migration {
    int version;
    std::vector<std::string_view> statements; // "{autoid}" stands for the database's own id column
    std::function<void(SqlSession&)> then = {}; // work SQL cannot do, in the same transaction
};

// Name keys were ASCII lower case; they are the folded look-alike form now. Where two existing
// names fold to one key, the older account keeps it and the later one gets a key no name can
// give, so it can no longer be logged in to by name (its tokens run out as usual).
void RekeySocialNames(SqlSession& sql) {
    const auto rows = sql.Query("SELECT id, name FROM social_accounts ORDER BY id");
    sql.Execute("UPDATE social_accounts SET name_key = '#' || CAST(id AS TEXT)");
    std::set<std::string> taken;
    for (const SqlRow& row : rows) {
        const std::string key = SocialStore::NameKey(row.Text(1));
        if (key.empty() || !taken.insert(key).second) continue;
        sql.Execute("UPDATE social_accounts SET name_key = $1 WHERE id = $2", {key, row.Int(0)});
    }
}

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
             // Devices in the order they were given their secrets, and when each was last used
             // (to the hour); NULL for secrets given before.
             "ALTER TABLE account_secrets ADD COLUMN device_number BIGINT",
             "ALTER TABLE account_secrets ADD COLUMN last_used_at BIGINT",
             "CREATE INDEX account_secrets_by_account ON account_secrets (account_id)",
             // An account keeps its ten newest secrets.
             "DELETE FROM account_secrets WHERE secret_hash IN (SELECT s.secret_hash FROM account_secrets s"
             " WHERE (SELECT COUNT(*) FROM account_secrets t WHERE t.account_id = s.account_id"
             " AND (t.created_at > s.created_at OR (t.created_at = s.created_at AND t.secret_hash > s.secret_hash))) >= 10)",
             // Failed logins and admin sign-ins per name or address, shared by every server.
             "CREATE TABLE login_failures ("
             " subject TEXT PRIMARY KEY,"         // "name:KEY", "address:ADDRESS", "admin:ADDRESS"
             " failures BIGINT NOT NULL,"
             " last_at BIGINT NOT NULL,"
             " blocked_until BIGINT NOT NULL)",
             "CREATE INDEX login_failures_by_age ON login_failures (last_at)",
             // Admin sessions signed out before they expired, kept until then.
             "CREATE TABLE admin_signouts ("
             " nonce_hash TEXT PRIMARY KEY,"
             " expires_at BIGINT NOT NULL)",
         },
         RekeySocialNames},
        {7,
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
            if (migration.then) migration.then(sql);
            sql.Execute("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                        {std::int64_t{migration.version}, UnixNow()});
        });
    }
}

} // namespace server
