#pragma once
// Accounts, their secrets and the rankings drawn from them.
#include "server/storage/AccountRow.h"
#include "server/storage/BoardRow.h"
#include "server/storage/Database.h"
#include "server/storage/WeeklyBoardCache.h"
#include "server/support/ServiceClock.h"

#include <chrono>
#include <cstdint>
#include <memory>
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
        std::shared_ptr<const std::vector<BoardRow>> rows = std::make_shared<std::vector<BoardRow>>(); // richest first, ties by id
    };

    // A device that holds a secret of the account. Its id is the secret's hash, which tells
    // nothing of the secret.
    struct Device {
        std::string id;
        std::int64_t number = 0;       // 1 for the account's first device; 0 for one from before
        std::int64_t createdAt = 0;
        std::int64_t lastUsedAt = 0;   // to the hour; 0 when not known
    };

    static constexpr int maxDevices = 10;          // a new secret beyond them revokes the oldest
    static constexpr std::int64_t lastUseGrain = 3600;

    // With a `boardLag`, the week's board and ranks come from a board shared by the process and
    // read again once older than the lag (WeeklyBoardCache), measured on `clock`; without, every
    // answer is read from the database as it is.
    explicit AccountStore(Database& database, std::chrono::milliseconds boardLag = {}, ServiceClock clock = {});

    Issued Create(const std::string& username, std::int64_t now);
    std::optional<std::int64_t> AccountOfSecret(std::string_view secret, std::int64_t now);
    struct Owner {
        std::int64_t id = 0;
        // The social id linked to the account ("" for none); nullopt when the account is gone.
        std::optional<std::string> socialId;
    };
    // The account of the secret and its linked social id, in one read.
    std::optional<Owner> OwnerOfSecret(std::string_view secret, std::int64_t now);
    bool RevokeSecret(std::string_view secret);    // false when it was not valid
    std::vector<Device> Devices(std::int64_t id);  // the newest first
    bool RevokeDevice(std::int64_t id, std::string_view device);
    std::optional<AccountRow> Find(std::int64_t id);
    // The account linked to the social id, with a fresh secret for the device that restores it
    // (the secrets of the other newest devices stay valid).
    std::optional<Issued> Restore(const std::string& socialId, std::int64_t now);

    // Replaces the player's copy. With `link`, the social id moves to this account (away from
    // any account that had it) in the same transaction. False when the account is gone.
    // The common update in one statement: the account of `secret` is `id`, and `claimedSocialId`
    // is "" or the one linked already. False when anything else holds (another account's
    // secret, no such account, a new link) and then nothing was written.
    bool UpdateOwnSession(std::string_view secret, std::int64_t id, const UserSession& session, std::int64_t balance,
                          std::int64_t level, std::string_view claimedSocialId, std::int64_t now);
    bool UpdateSession(std::int64_t id, const UserSession& session, std::int64_t balance, std::int64_t level,
                       const std::optional<std::string>& link, std::int64_t now);

    // Players who updated their session since `weekStart` rank richest first, ties by id.
    std::int64_t WeeklyRank(std::int64_t id, std::int64_t weekStart); // 0 when unranked this week
    std::int64_t WeeklyPlayers(std::int64_t weekStart);                // players on the board this week
    // The week's top rows and the rank of account `id`, from one moment of the database.
    WeeklyBoard Weekly(std::int64_t id, std::int64_t weekStart, int limit);
    // The board rows of the accounts linked to any of the social ids, richest first, ties by id;
    // looked up by social id, so its cost is that of the ids, not of the players.
    std::vector<BoardRow> RankedBySocialIds(std::span<const std::string> socialIds, int limit);
    // Accounts whose name holds `text` (any case) or whose server id it is, the latest session
    // first; every account when `text` is empty. At most `limit` after the first `skip`.
    std::vector<AccountRow> Search(std::string_view text, int limit, std::int64_t skip = 0);

private:
    void NoteSecretUse(const std::string& hash, std::int64_t lastUsedAt, std::int64_t now);
    WeeklyBoard ExactWeekly(std::int64_t id, std::int64_t weekStart, int limit);
    std::int64_t ExactWeeklyRank(std::int64_t id, std::int64_t weekStart);

    Database& database_;
    std::unique_ptr<WeeklyBoardCache> board_; // null: read as it is
};

} // namespace server
