#pragma once
// Gifts and requests for chips between social ids. Consuming one is a single conditional
// update, so two devices (or two servers) racing for the same gift consume it once.
#include "online/wire/Gift.h"
#include "online/wire/GiftsPayload.h"
#include "server/storage/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

class GiftStore {
public:
    enum class Consumed { Now, Unknown, NotAddressedToCaller, Already };

    explicit GiftStore(Database& database) : database_(database) {}

    // With a request key the sender used before, the gift that key created, and nothing new.
    GiftsPayload Create(std::int64_t senderAccount, const Gift& gift, std::int64_t now, const std::string& requestKey = {});
    // The oldest `limit` gifts waiting for the social id.
    std::vector<GiftsPayload> Waiting(const std::string& socialId, int limit);
    // Consumes the gift when it is addressed to `socialId` and still waiting; `gift` receives it.
    // With a `requestKey` (empty: none), a repeat of the consume that took the gift is `Now` again.
    Consumed Consume(std::int64_t giftId, const std::string& socialId, std::int64_t now, GiftsPayload& gift,
                     const std::string& requestKey = {});

private:
    Database& database_;
};

} // namespace server
