/*
 * Reads and writes player accounts, the secrets of their devices and the weekly ranking. A secret
 * is handed out once, by Create or Restore, and stored only as a hash; later calls hash what they
 * are given and look that up. Session updates rewrite the balance, level and session of an
 * account, and the ranking is built from those rows. Weekly questions go to a cached board when
 * there is one and to the database otherwise. Both rank by balance, highest first.
 */
#include "server/storage/AccountStore.h"

#include "server/storage/BoardRows.h"
#include "server/storage/PublicFields.h"
#include "server/support/Secrets.h"
#include "server/support/TextRules.h"

#include <algorithm>

namespace server {
namespace {

// ReadAccount reads these by position, so a change of order here needs the same change there.
constexpr std::string_view columns =
    "id, username, social_id, balance, level, session, created_at, current_login_at, last_login_at, session_at";

AccountRow ReadAccount(const SqlRow& row) {
    AccountRow account;
    account.id = row.Int(0);
    account.username = row.Text(1);
    account.socialId = row.Text(2);
    account.balance = row.Int(3);
    account.level = row.Int(4);
    // Written by this server from a record it read; a copy that no longer reads stays empty.
    (void)wire::FromJsonOverwrite(row.Text(5), account.session);
    account.createdAt = row.Int(6);
    account.currentLoginAt = row.Int(7);
    account.lastLoginAt = row.Int(8);
    account.sessionAt = row.Int(9);
    return account;
}

std::string Select(std::string_view rest) { return "SELECT " + std::string(columns) + " FROM accounts " + std::string(rest); }

// A new device's secret; the account's oldest devices beyond maxDevices lose theirs.
std::string AddSecret(SqlSession& sql, std::int64_t account, std::int64_t now) {
    std::string secret = Secrets::NewToken();
    // MAX over no rows is NULL, and an aggregate still yields one row, so the first device gets
    // number 1 and later ones the highest number plus one.
    sql.Execute("INSERT INTO account_secrets (secret_hash, account_id, created_at, device_number, last_used_at)"
                " SELECT $1, $2, $3, COALESCE(MAX(device_number), 0) + 1, $3 FROM account_secrets WHERE account_id = $2",
                {Secrets::Hash(secret), account, now});
    // Runs after the insert, so the new device has the highest number and is among those kept. A
    // secret without a number counts as 0 and goes first.
    sql.Execute("DELETE FROM account_secrets WHERE account_id = $1 AND secret_hash NOT IN"
                " (SELECT secret_hash FROM account_secrets WHERE account_id = $1"
                " ORDER BY COALESCE(device_number, 0) DESC, created_at DESC LIMIT $2)",
                {account, std::int64_t{AccountStore::maxDevices}});
    return secret;
}

} // namespace

AccountStore::AccountStore(Database& database, std::chrono::milliseconds boardLag, ServiceClock clock) : database_(database) {
    // Without a lag board_ stays null, which the weekly methods take as the sign to ask the
    // database.
    if (boardLag > std::chrono::milliseconds::zero()) {
        // An empty std::function would throw when called, so the system clock takes its place.
        if (!clock) clock = [] { return std::chrono::system_clock::now(); };
        board_ = std::make_unique<WeeklyBoardCache>(database, boardLag, std::move(clock));
    }
}

AccountStore::Issued AccountStore::Create(const std::string& username, std::int64_t now) {
    Issued issued;
    UserSession session;
    session.username = username;
    session.balance = "0";
    session.level = "0";
    session.userid = "0";
    const std::string sessionJson = wire::ToJson(session);
    // Account and first secret are written in one transaction, so no account is left without a
    // device able to use it.
    database_.Write([&](SqlSession& sql) {
        // The new row is returned by the insert itself, which supplies the id the secret needs.
        // The three times all start at now.
        const auto rows = sql.Query("INSERT INTO accounts (username, session, created_at, current_login_at, last_login_at, public_fields)"
                                    " VALUES ($1, $2, $3, $3, $3, $4) RETURNING " + std::string(columns),
                                    {username, sessionJson, now, PublicFields::Of(session)});
        issued.account = ReadAccount(rows.at(0));
        issued.secret = AddSecret(sql, issued.account.id, now);
    });
    return issued;
}

std::optional<std::int64_t> AccountStore::AccountOfSecret(std::string_view secret, std::int64_t now) {
    const auto owner = OwnerOfSecret(secret, now);
    if (!owner) return std::nullopt;
    return owner->id;
}

std::optional<AccountStore::Owner> AccountStore::OwnerOfSecret(std::string_view secret, std::int64_t now) {
    // An empty secret is refused before any hash or query.
    if (secret.empty()) return std::nullopt;
    const std::string hash = Secrets::Hash(secret);
    // The left join keeps a secret whose account row is missing. The owner then has an id but no
    // socialId, which differs from an account that exists without a linked one.
    const auto rows = database_.ReadOne("SELECT s.account_id, s.last_used_at, a.id, a.social_id FROM account_secrets s"
                                        " LEFT JOIN accounts a ON a.id = s.account_id WHERE s.secret_hash = $1",
                                        {hash});
    if (rows.empty()) return std::nullopt;
    // Needs the last use read by the query above, so it can skip the write while that is recent.
    NoteSecretUse(hash, rows.front().Int(1), now);
    Owner owner{rows.front().Int(0), std::nullopt};
    if (!rows.front().IsNull(2)) owner.socialId = rows.front().Text(3);
    return owner;
}

bool AccountStore::RevokeSecret(std::string_view secret) {
    if (secret.empty()) return false;
    bool revoked = false;
    database_.Write([&](SqlSession& sql) {
        revoked = sql.Execute("DELETE FROM account_secrets WHERE secret_hash = $1", {Secrets::Hash(secret)}) > 0;
    });
    return revoked;
}

std::vector<AccountStore::Device> AccountStore::Devices(std::int64_t id) {
    std::vector<Device> devices;
    // The hash serves as the device's handle: the secret cannot be shown again, and RevokeDevice
    // takes this same value. Newest device first.
    const auto rows = database_.ReadOne("SELECT secret_hash, COALESCE(device_number, 0), created_at, COALESCE(last_used_at, 0)"
                                        " FROM account_secrets WHERE account_id = $1"
                                        " ORDER BY COALESCE(device_number, 0) DESC, created_at DESC",
                                        {id});
    for (const SqlRow& row : rows) devices.push_back({row.Text(0), row.Int(1), row.Int(2), row.Int(3)});
    return devices;
}

bool AccountStore::RevokeDevice(std::int64_t id, std::string_view device) {
    bool revoked = false;
    database_.Write([&](SqlSession& sql) {
        // The account is part of the condition, so a caller cannot remove a device of another
        // account by its hash.
        revoked = sql.Execute("DELETE FROM account_secrets WHERE account_id = $1 AND secret_hash = $2", {id, std::string(device)}) > 0;
    });
    return revoked;
}

std::optional<AccountRow> AccountStore::Find(std::int64_t id) {
    const auto rows = database_.ReadOne(Select("WHERE id = $1"), {id});
    if (rows.empty()) return std::nullopt;
    return ReadAccount(rows.front());
}

// Gives a new device access to the account linked to this social id. The id is all that is looked
// at, so the caller must already have established that it belongs to whoever asks.
std::optional<AccountStore::Issued> AccountStore::Restore(const std::string& socialId, std::int64_t now) {
    std::optional<Issued> issued;
    database_.Write([&](SqlSession& sql) {
        const auto rows = sql.Query(Select("WHERE social_id = $1"), {socialId});
        // Leaves issued empty, and the caller gets nullopt.
        if (rows.empty()) return;
        issued = Issued{ReadAccount(rows.front()), AddSecret(sql, rows.front().Int(0), now)};
    });
    return issued;
}

void AccountStore::NoteSecretUse(const std::string& hash, std::int64_t lastUsedAt, std::int64_t now) {
    // Written at most once an hour per device, so a use costs a write only then.
    if (lastUsedAt <= now - lastUseGrain)
        database_.WriteOne("UPDATE account_secrets SET last_used_at = $2 WHERE secret_hash = $1", {hash, now});
}

namespace {

// Shared by both session updates, with $1 to $7 in the same meaning. It ends in its WHERE clause,
// so more conditions can be appended, numbered from $8. The right-hand sides see the row as it
// was, so last_login_at receives the previous current_login_at and not the new time.
constexpr std::string_view sessionUpdate =
    "UPDATE accounts SET username = $2, balance = $3, level = $4, session = $5,"
    " last_login_at = current_login_at, current_login_at = $6, session_at = $6, public_fields = $7,"
    // The balance just stored has the chips of the gifts sent so far taken off.
    " gift_mark = (SELECT COALESCE(MAX(g.id), 0) FROM gifts g WHERE g.sender_account = $1)"
    " WHERE id = $1";

} // namespace

// False stands for every refusal alike: an unknown secret, a secret of another account, or a
// claimed social id that is not the linked one. An empty claim skips that last check.
bool AccountStore::UpdateOwnSession(std::string_view secret, std::int64_t id, const UserSession& session, std::int64_t balance,
                                    std::int64_t level, std::string_view claimedSocialId, std::int64_t now) {
    if (secret.empty()) return false;
    const std::string hash = Secrets::Hash(secret);
    // One round trip to PostgreSQL where checking the secret first takes two.
    static const std::string update = std::string(sessionUpdate) +
        " AND id = (SELECT account_id FROM account_secrets WHERE secret_hash = $8) AND ($9 = '' OR social_id = $9)"
        " RETURNING (SELECT last_used_at FROM account_secrets WHERE secret_hash = $8)";
    const auto rows = database_.WriteOneReturning(update, {id, session.username, balance, level, wire::ToJson(session), now,
                                                           PublicFields::Of(session), hash, std::string(claimedSocialId)});
    if (rows.empty()) return false;
    NoteSecretUse(hash, rows.front().Int(0), now);
    return true;
}

// Updates by id alone, without looking at a secret; the caller has to know that the account is the
// right one. With a link, the social id also moves to this account.
bool AccountStore::UpdateSession(std::int64_t id, const UserSession& session, std::int64_t balance, std::int64_t level,
                                 const std::optional<std::string>& link, std::int64_t now) {
    bool updated = false;
    const std::string sessionJson = wire::ToJson(session);
    const std::string publicFields = PublicFields::Of(session);
    constexpr std::string_view update = sessionUpdate;
    // Without a link it is one statement: no transaction around it.
    if (!link) return database_.WriteOne(update, {id, session.username, balance, level, sessionJson, now, publicFields}) == 1;
    database_.Write([&](SqlSession& sql) {
        // The social id is taken from any other account before it is given to this one, so two
        // accounts never hold it together. Being in one transaction, other sessions do not see the
        // state between.
        sql.Execute("UPDATE accounts SET social_id = NULL WHERE social_id = $1 AND id <> $2", {*link, id});
        updated = sql.Execute(update, {id, session.username, balance, level, sessionJson, now, publicFields}) == 1;
        if (updated) sql.Execute("UPDATE accounts SET social_id = $1 WHERE id = $2", {*link, id});
    });
    return updated;
}

std::int64_t AccountStore::WeeklyRank(std::int64_t id, std::int64_t weekStart) {
    if (!board_) return ExactWeeklyRank(id, weekStart);
    // The board is asked for no top rows here, as only the rank is wanted. The value may be as old
    // as the board's lag allows.
    return board_->Board(weekStart, 0)->RankOf(id);
}

std::int64_t AccountStore::WeeklyPlayers(std::int64_t weekStart) {
    if (board_) return board_->Board(weekStart, 0)->players();
    std::int64_t players = 0;
    database_.Read([&](SqlSession& sql) {
        // Counts the accounts whose last session update falls in the week or later.
        players = sql.Query("SELECT COUNT(*) FROM accounts WHERE session_at >= $1", {weekStart}).front().Int(0);
    });
    return players;
}

AccountStore::WeeklyBoard AccountStore::Weekly(std::int64_t id, std::int64_t weekStart, int limit) {
    if (!board_) return ExactWeekly(id, weekStart, limit);
    // Rank and rows come from this one board, so they agree with each other even if a newer board
    // appears meanwhile.
    const auto board = board_->Board(weekStart, limit);
    WeeklyBoard answer;
    answer.rank = board->RankOf(id);
    // Not on the board: an account of another week, a new one or none.
    answer.known = answer.rank > 0 || !database_.ReadOne("SELECT 1 FROM accounts WHERE id = $1", {id}).empty();
    if (!answer.known) return answer;
    // The board's rows are shared when they fit the limit and copied only when they must be cut,
    // since other requests may hold the same board. A negative limit shows no rows.
    const auto& top = *board->top();
    if (top.size() <= static_cast<std::size_t>(std::max(limit, 0))) answer.rows = board->top();
    else answer.rows = std::make_shared<std::vector<BoardRow>>(top.begin(), top.begin() + std::max(limit, 0));
    return answer;
}

std::int64_t AccountStore::ExactWeeklyRank(std::int64_t id, std::int64_t weekStart) {
    std::int64_t rank = 0;
    // Both queries run in one read session. Rank 0 means the account has no session in this week.
    database_.Read([&](SqlSession& sql) {
        const auto own = sql.Query("SELECT balance FROM accounts WHERE id = $1 AND session_at >= $2", {id, weekStart});
        if (own.empty()) return;
        const std::int64_t balance = own.front().Int(0);
        // Equal balances are ordered by the lower id. With 500 for account 7 and 300 for accounts
        // 2 and 9, account 9 has two ahead of it and gets rank 3.
        const auto ahead = sql.Query("SELECT COUNT(*) FROM accounts WHERE session_at >= $1"
                                     " AND (balance > $2 OR (balance = $2 AND id < $3))",
                                     {weekStart, balance, id});
        rank = ahead.front().Int(0) + 1;
    });
    return rank;
}

AccountStore::WeeklyBoard AccountStore::ExactWeekly(std::int64_t id, std::int64_t weekStart, int limit) {
    // One statement, so one snapshot and one round trip: the asking account's rank (0 when it
    // played no session this week) beside each of the week's top rows; no row at all when the
    // account does not exist, one row without an id when nobody played this week. The whole
    // session is read only for rows written before public_fields existed.
    static const std::string sql =
        "SELECT r.rank, t.id, t.username, t.social_id, t.balance, t.level, t.current_login_at, t.last_login_at,"
        " t.public_fields, CASE WHEN t.public_fields IS NULL THEN t.session END"
        " FROM (SELECT CASE WHEN o.session_at >= $1 THEN 1 + (SELECT COUNT(*) FROM accounts a WHERE a.session_at >= $1"
        " AND (a.balance > o.balance OR (a.balance = o.balance AND a.id < o.id))) ELSE 0 END AS rank"
        // LIMIT 1 keeps the rank out of the join, so it is counted once, not once per row.
        " FROM accounts o WHERE o.id = $3 LIMIT 1) r"
        " LEFT JOIN accounts t ON t.session_at >= $1"
        " ORDER BY t.balance DESC, t.id ASC LIMIT $2";
    WeeklyBoard board;
    const auto rows = database_.ReadOne(sql, {weekStart, std::int64_t{limit}, id});
    // The inner query starts from the asking account, so no row means it does not exist, and known
    // stays false.
    if (rows.empty()) return board;
    board.known = true;
    // The rank is repeated on each row, so the first one is enough.
    board.rank = rows.front().Int(0);
    auto shown = std::make_shared<std::vector<BoardRow>>();
    shown->reserve(rows.size());
    // Column 0 is the rank, so a board row starts at column 1. A NULL id there is the single row
    // the left join leaves when nobody played.
    for (const SqlRow& row : rows)
        if (!row.IsNull(1)) shown->push_back(BoardRows::Read(row, 1));
    board.rows = std::move(shown);
    return board;
}

// Ranks the accounts linked to the given social ids. Ids without an account are simply absent, and
// repeated ones appear once.
std::vector<BoardRow> AccountStore::RankedBySocialIds(std::span<const std::string> socialIds, int limit) {
    // One statement with a fixed number of parameters, run per chunk; unused places stay NULL,
    // which matches nothing.
    static const std::string sql = [] {
        // Built once, at the first call, with places $1 up to $chunk, so the statement text is the
        // same for every chunk.
        std::string text = std::string(BoardRows::columns) + " FROM accounts WHERE social_id IN (";
        for (std::size_t i = 1; i <= BoardRows::chunk; ++i) text += (i > 1 ? ", $" : "$") + std::to_string(i);
        return text + ")";
    }();
    std::vector<BoardRow> rows;
    database_.Read([&](SqlSession& session) {
        for (std::size_t start = 0; start < socialIds.size(); start += BoardRows::chunk) {
            // Starts as all NULL. With a chunk of 100 and 130 ids, say, the second run fills 30
            // places and leaves 70 NULL.
            std::vector<SqlValue> params(BoardRows::chunk, nullptr);
            for (std::size_t i = 0; i < BoardRows::chunk && start + i < socialIds.size(); ++i) params[i] = socialIds[start + i];
            for (const SqlRow& row : session.Query(sql, params)) rows.push_back(BoardRows::Read(row, 0));
        }
    });
    // Sorted here because each chunk comes back on its own and the ranking runs across all of
    // them.
    std::sort(rows.begin(), rows.end(), [](const BoardRow& a, const BoardRow& b) {
        return a.balance != b.balance ? a.balance > b.balance : a.id < b.id;
    });
    // An id listed in two chunks brings its account twice. The sort puts equal rows side by side,
    // which is what std::unique needs.
    rows.erase(std::unique(rows.begin(), rows.end(), [](const BoardRow& a, const BoardRow& b) { return a.id == b.id; }), rows.end());
    // Cut only after sorting and removing repeats, so the best accounts stay and no repeat takes
    // up a place.
    if (rows.size() > static_cast<std::size_t>(limit)) rows.resize(static_cast<std::size_t>(limit));
    return rows;
}

// Finds accounts by exact id or by a part of the name, without regard to case. The order ends in
// the id, so accounts with equal session times keep their places from page to page.
std::vector<AccountRow> AccountStore::Search(std::string_view text, int limit, std::int64_t skip) {
    // The text is a LIKE pattern of its own characters only: the wildcards in it are escaped.
    std::string pattern = "%";
    for (const char c : text) {
        // The backslash is escaped too, as it is the ESCAPE character: "5%_a" becomes "%5\%\_a%".
        if (c == '%' || c == '_' || c == '\\') pattern.push_back('\\');
        pattern.push_back(c);
    }
    pattern.push_back('%');
    // Text that is not an id becomes -1, which leaves the match to the name.
    const std::int64_t id = TextRules::ParseId(text).value_or(-1);
    std::vector<AccountRow> accounts;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query(Select("WHERE id = $1 OR LOWER(username) LIKE LOWER($2) ESCAPE '\\'"
                                           " ORDER BY COALESCE(session_at, 0) DESC, id DESC LIMIT $3 OFFSET $4"),
                                    {id, pattern, std::int64_t{limit}, skip});
        for (const SqlRow& row : rows) accounts.push_back(ReadAccount(row));
    });
    return accounts;
}

} // namespace server
