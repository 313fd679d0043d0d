#pragma once
// Gifts and requests for chips between social ids. Consuming one is a single conditional
// update, so two devices (or two servers) racing for the same gift consume it once. A sender
// gives no more than its stored balance less what it gave since that balance was stored.
#include "wire/Gift.h"
#include "wire/GiftsPayload.h"
#include "server/storage/Database.h"
#include "server/storage/GiftLimits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

class GiftStore {
public:
    enum class Consumed { Now, Unknown, NotAddressedToCaller, Already };

    struct Creation {
        enum class Result { Created, OverBalance, OverDailyLimit };
        Result result = Result::Created;
        GiftsPayload gift;             // the gift stored (Created)
        std::int64_t available = 0;    // OverBalance: the chips the sender may still give
        std::int64_t retryAfter = 0;   // OverDailyLimit: seconds until another gift is allowed
    };

    struct Page {
        std::vector<GiftsPayload> gifts; // newest first
        std::int64_t next = 0;           // the `before` of the next page; 0 on the last
        std::int64_t waiting = 0;        // every gift waiting for the social id
    };

    explicit GiftStore(Database& database) : database_(database) {}

    // With a request key the sender used before, the gift that key created, and nothing new.
    // `amount` is the gift's chips (0 for a request). The name shown is the sender account's.
    Creation Create(std::int64_t senderAccount, const Gift& gift, std::int64_t amount, const GiftLimits& limits,
                    std::int64_t now, const std::string& requestKey = {});
    // Up to `limit` gifts waiting for the social id, newest first, older than gift `before`
    // (0: from the newest).
    Page Waiting(const std::string& socialId, std::int64_t before, int limit);
    // Consumes the gift when it is addressed to `socialId` and still waiting; `gift` receives it.
    // With a `requestKey` (empty: none), a repeat of the consume that took the gift is `Now` again.
    Consumed Consume(std::int64_t giftId, const std::string& socialId, std::int64_t now, GiftsPayload& gift,
                     const std::string& requestKey = {});

private:
    Database& database_;
};

} // namespace server
