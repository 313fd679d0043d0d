/*
 * Keeps accounts, access tokens, friendships and shares in SQL tables. Each operation runs its
 * statements in one Read or Write transaction, whose lambda fills a local variable that is
 * returned once the transaction has ended. Tokens are stored as hashes, so IssueToken,
 * AccountOfToken and RevokeToken must hash alike to meet on the same row. Accounts leave through
 * ReadAccount, which also turns a row number into the public id that FindBySocialId turns back.
 */
#include "server/storage/SocialStore.h"

#include "server/support/NameRules.h"
#include "server/support/Secrets.h"
#include "server/support/TextRules.h"

#include <algorithm>

namespace server {
namespace {

// Public ids are far from the row numbers, so a social id is never mistaken for a server id.
constexpr std::int64_t publicIdBase = 100000000000000;

// Reads by position, so a query handed to it must select id, name and password hash in that order.
// Row 7 gets the social id 100000000000007.
SocialStore::Account ReadAccount(const SqlRow& row) {
    return {row.Int(0), std::to_string(publicIdBase + row.Int(0)), row.Text(1), row.Text(2)};
}

} // namespace

std::string SocialStore::NameKey(std::string_view name) { return NameRules::Key(name); }

std::optional<SocialStore::Account> SocialStore::FindByName(std::string_view name) {
    std::optional<Account> account;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query("SELECT id, name, password_hash FROM social_accounts WHERE name_key = $1", {NameKey(name)});
        if (!rows.empty()) account = ReadAccount(rows.front());
    });
    return account;
}

std::optional<SocialStore::Account> SocialStore::FindBySocialId(std::string_view socialId) {
    const auto id = TextRules::ParseId(socialId);
    // Undoes the addition in ReadAccount: 100000000000007 looks up row 7. Text that is no id, and
    // numbers up to the base itself, which would give row 0 or less, are answered without a query.
    if (!id || *id <= publicIdBase) return std::nullopt;
    std::optional<Account> account;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query("SELECT id, name, password_hash FROM social_accounts WHERE id = $1", {*id - publicIdBase});
        if (!rows.empty()) account = ReadAccount(rows.front());
    });
    return account;
}

SocialStore::Account SocialStore::Create(const std::string& name, const std::string& passwordHash, std::int64_t now) {
    Account account;
    database_.Write([&](SqlSession& sql) {
        // RETURNING brings back the new id in the same statement. A conflict leaves the lambda as
        // an exception, so no half-filled account is returned.
        const auto rows = sql.Query("INSERT INTO social_accounts (name, name_key, password_hash, created_at)"
                                    " VALUES ($1, $2, $3, $4) RETURNING id, name, password_hash",
                                    {name, NameKey(name), passwordHash, now});
        account = ReadAccount(rows.at(0));
    });
    return account;
}

std::string SocialStore::IssueToken(std::int64_t row, std::int64_t now, std::int64_t expiresAt) {
    std::string token = Secrets::NewToken();
    database_.Write([&](SqlSession& sql) {
        // Clears this account's expired tokens whenever a new one is issued. The bound matches
        // AccountOfToken: a token expiring at 1000 is refused, and may be deleted, from now = 1000
        // on.
        sql.Execute("DELETE FROM social_tokens WHERE account_id = $1 AND expires_at <= $2", {row, now});
        sql.Execute("INSERT INTO social_tokens (token_hash, account_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
                    {Secrets::Hash(token), row, now, expiresAt});
    });
    // The caller receives the plain token here; the table holds its hash, from which it cannot be
    // read back later.
    return token;
}

std::optional<SocialStore::Account> SocialStore::AccountOfToken(std::string_view token, std::int64_t now) {
    if (token.empty()) return std::nullopt;
    std::optional<Account> account;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query("SELECT a.id, a.name, a.password_hash FROM social_tokens t"
                                    " JOIN social_accounts a ON a.id = t.account_id"
                                    " WHERE t.token_hash = $1 AND t.expires_at > $2",
                                    {Secrets::Hash(token), now});
        if (!rows.empty()) account = ReadAccount(rows.front());
    });
    return account;
}

bool SocialStore::RevokeToken(std::string_view token) {
    bool revoked = false;
    database_.Write([&](SqlSession& sql) {
        // The count of deleted rows gives the answer: an unknown or already revoked token deletes
        // none and yields false.
        revoked = sql.Execute("DELETE FROM social_tokens WHERE token_hash = $1", {Secrets::Hash(token)}) > 0;
    });
    return revoked;
}

std::vector<SocialStore::Account> SocialStore::Friends(std::int64_t row, bool everyone, int limit) {
    std::vector<Account> friends;
    database_.Read([&](SqlSession& sql) {
        // Both queries select '' where ReadAccount expects the password hash, so the columns line
        // up and friend lists carry no hashes. A friendship is one row, and CASE picks its other
        // side: for account 5, the pair (3, 5) yields 3. With more friends than `limit`, the
        // lowest ids are kept.
        const auto rows = everyone
            ? sql.Query("SELECT id, name, '' FROM social_accounts WHERE id <> $1 ORDER BY id LIMIT $2", {row, std::int64_t{limit}})
            : sql.Query("SELECT a.id, a.name, '' FROM social_friendships f"
                        " JOIN social_accounts a ON a.id = CASE WHEN f.low = $1 THEN f.high ELSE f.low END"
                        " WHERE f.low = $1 OR f.high = $1 ORDER BY a.id LIMIT $2",
                        {row, std::int64_t{limit}});
        for (const SqlRow& friendRow : rows) friends.push_back(ReadAccount(friendRow));
    });
    return friends;
}

// The smaller id is stored as low, so (9, 4) and (4, 9) both become (4, 9) and meet the same
// conflict key. Without that ordering one friendship could be stored twice.
bool SocialStore::Befriend(std::int64_t a, std::int64_t b, std::int64_t now) {
    bool added = false;
    database_.Write([&](SqlSession& sql) {
        // Two commands befriending the same pair at once: the second adds nothing.
        added = sql.Execute("INSERT INTO social_friendships (low, high, created_at) VALUES ($1, $2, $3)"
                            " ON CONFLICT (low, high) DO NOTHING",
                            {std::min(a, b), std::max(a, b), now}) == 1;
    });
    return added;
}

std::string SocialStore::RecordShare(std::int64_t row, const SocialShareRequest& share, std::int64_t now) {
    std::string id;
    database_.Write([&](SqlSession& sql) {
        const auto rows = sql.Query("INSERT INTO social_shares (account_id, link, title, description, picture, created_at)"
                                    " VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
                                    {row, share.link, share.title, share.description, share.picture, now});
        id = rows.at(0).Text(0);
    });
    return id;
}

} // namespace server
