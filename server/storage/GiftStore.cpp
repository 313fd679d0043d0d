#include "server/storage/GiftStore.h"

#include "server/storage/StorageError.h"

namespace server {
namespace {

constexpr std::string_view columns = "appid, from_username, giftfrom, id, giftname, giftto, gifttype";

GiftsPayload ReadGift(const SqlRow& row) {
    GiftsPayload gift;
    gift.appid = row.Text(0);
    gift.from_username = row.Text(1);
    gift.giftfrom = row.Text(2);
    gift.giftid = row.Int(3);
    gift.giftname = row.Text(4);
    gift.giftto = row.Text(5);
    gift.gifttype = static_cast<int>(row.Int(6));
    return gift;
}

} // namespace

GiftsPayload GiftStore::Create(std::int64_t senderAccount, const Gift& gift, std::int64_t now, const std::string& requestKey) {
    GiftsPayload created;
    const auto write = [&](SqlSession& sql) {
        const SqlValue key = requestKey.empty() ? SqlValue{} : SqlValue{requestKey};
        if (!requestKey.empty()) {
            const auto before = sql.Query("SELECT " + std::string(columns) + " FROM gifts WHERE sender_account = $1 AND request_key = $2",
                                          {senderAccount, requestKey});
            if (!before.empty()) {
                created = ReadGift(before.front());
                return;
            }
        }
        const auto rows = sql.Query("INSERT INTO gifts (sender_account, giftfrom, giftto, from_username, giftname, gifttype, appid, created_at, request_key)"
                                    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING " + std::string(columns),
                                    {senderAccount, gift.giftfrom, gift.giftto, gift.from_username, gift.giftname,
                                     std::int64_t{gift.gifttype}, gift.appid, now, key});
        created = ReadGift(rows.at(0));
    };
    try {
        database_.Write(write);
    } catch (const StorageConflict&) {
        // The same key's twin (on another server) inserted between our look-up and our insert,
        // and committed: the unique index made us wait for it. Its gift is the answer.
        if (requestKey.empty()) throw;
        const auto twin = database_.ReadOne("SELECT " + std::string(columns) + " FROM gifts WHERE sender_account = $1 AND request_key = $2",
                                            {senderAccount, requestKey});
        if (twin.empty()) throw;
        created = ReadGift(twin.front());
    }
    return created;
}

std::vector<GiftsPayload> GiftStore::Waiting(const std::string& socialId, int limit) {
    std::vector<GiftsPayload> gifts;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query("SELECT " + std::string(columns) +
                                        " FROM gifts WHERE giftto = $1 AND consumed_at IS NULL ORDER BY id LIMIT $2",
                                    {socialId, std::int64_t{limit}});
        for (const SqlRow& row : rows) gifts.push_back(ReadGift(row));
    });
    return gifts;
}

GiftStore::Consumed GiftStore::Consume(std::int64_t giftId, const std::string& socialId, std::int64_t now, GiftsPayload& gift,
                                       const std::string& requestKey) {
    Consumed result = Consumed::Unknown;
    database_.Write([&](SqlSession& sql) {
        const SqlValue key = requestKey.empty() ? SqlValue{} : SqlValue{requestKey};
        const auto rows = sql.Query("UPDATE gifts SET consumed_at = $3, consume_key = $4 WHERE id = $1 AND giftto = $2 AND consumed_at IS NULL"
                                    " RETURNING " + std::string(columns),
                                    {giftId, socialId, now, key});
        if (!rows.empty()) {
            gift = ReadGift(rows.front());
            result = Consumed::Now;
            return;
        }
        const auto existing = sql.Query("SELECT " + std::string(columns) + ", consume_key FROM gifts WHERE id = $1", {giftId});
        if (existing.empty()) {
            result = Consumed::Unknown;
        } else if (existing.front().Text(5) != socialId) {
            result = Consumed::NotAddressedToCaller;
        } else if (!requestKey.empty() && !existing.front().IsNull(7) && existing.front().Text(7) == requestKey) {
            gift = ReadGift(existing.front());
            result = Consumed::Now;
        } else {
            result = Consumed::Already;
        }
    });
    return result;
}

} // namespace server
