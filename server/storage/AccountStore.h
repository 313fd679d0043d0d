#pragma once
// Accounts, their secrets and the rankings drawn from them.
#include "server/storage/AccountRow.h"
#include "server/storage/BoardRow.h"
#include "server/storage/Database.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class AccountStore {
public:
    struct Issued {
        AccountRow account;
        std::string secret;            // shown once; only its hash is stored
    };

    struct WeeklyBoard {
        bool known = false;            // the asking account exists
        std::int64_t rank = 0;         // its rank this week, 0 when unranked
        std::vector<BoardRow> rows;    // richest first, ties by id
    };

    explicit AccountStore(Database& database) : database_(database) {}

    Issued Create(const std::string& username, std::int64_t now);
    std::optional<std::int64_t> AccountOfSecret(std::string_view secret);
    std::optional<AccountRow> Find(std::int64_t id);
    // The social id linked to the account ("" for none), without reading its session; nullopt
    // when there is no such account.
    std::optional<std::string> LinkedSocialId(std::int64_t id);
    // The account linked to the social id, with a fresh secret for the device that restores it
    // (the secrets of other devices stay valid).
    std::optional<Issued> Restore(const std::string& socialId, std::int64_t now);

    // Replaces the player's copy. With `link`, the social id moves to this account (away from
    // any account that had it) in the same transaction. False when the account is gone.
    bool UpdateSession(std::int64_t id, const UserSession& session, std::int64_t balance, std::int64_t level,
                       const std::optional<std::string>& link, std::int64_t now);

    // Players who updated their session since `weekStart` rank richest first, ties by id.
    std::int64_t WeeklyRank(std::int64_t id, std::int64_t weekStart); // 0 when unranked this week
    std::int64_t WeeklyPlayers(std::int64_t weekStart);                // players on the board this week
    // The week's top rows and the rank of account `id`, in one read transaction.
    WeeklyBoard Weekly(std::int64_t id, std::int64_t weekStart, int limit);
    // Accounts linked to any of the social ids, richest first, ties by id.
    std::vector<AccountRow> RankedBySocialIds(std::span<const std::string> socialIds, int limit);
    // Accounts whose name holds `text` (any case) or whose server id it is, the latest session
    // first; every account when `text` is empty.
    std::vector<AccountRow> Search(std::string_view text, int limit);

private:
    Database& database_;
};

} // namespace server
