#include "server/storage/GiftStore.h"

#include "server/storage/StorageError.h"
#include "server/support/TextRules.h"

#include <algorithm>
#include <limits>

namespace server {
namespace {

constexpr std::string_view columns = "appid, from_username, giftfrom, id, giftname, giftto, gifttype";
constexpr std::int64_t chipGift = 1;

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

std::int64_t SaturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

} // namespace

GiftStore::Creation GiftStore::Create(std::int64_t senderAccount, const Gift& gift, std::int64_t amount, const GiftLimits& limits,
                                      std::int64_t now, const std::string& requestKey) {
    Creation creation;
    const auto write = [&](SqlSession& sql) {
        // Holds the sender's row until the commit, so its gifts are checked and stored one at
        // a time even on PostgreSQL (where each statement after it sees what the one before
        // committed), and a session update waits for them.
        const auto sender = sql.Query("UPDATE accounts SET gift_mark = gift_mark WHERE id = $1 RETURNING username, balance, gift_mark",
                                      {senderAccount});
        if (sender.empty()) throw StorageError("the sender's account is gone");
        const SqlValue key = requestKey.empty() ? SqlValue{} : SqlValue{requestKey};
        if (!requestKey.empty()) {
            const auto before = sql.Query("SELECT " + std::string(columns) + " FROM gifts WHERE sender_account = $1 AND request_key = $2",
                                          {senderAccount, requestKey});
            if (!before.empty()) {
                creation.gift = ReadGift(before.front());
                return;
            }
        }

        const auto today = sql.Query("SELECT COUNT(*), MIN(created_at) FROM gifts WHERE sender_account = $1 AND created_at > $2",
                                     {senderAccount, now - GiftLimits::day});
        if (today.front().Int(0) >= limits.perDay) {
            creation.result = Creation::Result::OverDailyLimit;
            creation.retryAfter = std::max<std::int64_t>(1, today.front().Int(1) + GiftLimits::day - now);
            return;
        }
        if (gift.gifttype == chipGift) {
            std::int64_t given = 0;
            for (const SqlRow& row : sql.Query("SELECT giftname FROM gifts WHERE sender_account = $1 AND gifttype = $2 AND id > $3",
                                               {senderAccount, chipGift, sender.front().Int(2)}))
                given = SaturatingSum(given, std::max<std::int64_t>(0, TextRules::ParseInteger(row.Text(0)).value_or(0)));
            const std::int64_t balance = sender.front().Int(1);
            creation.available = std::max<std::int64_t>(0, balance - std::min(given, balance));
            if (amount > creation.available) {
                creation.result = Creation::Result::OverBalance;
                return;
            }
        }
        const auto rows = sql.Query("INSERT INTO gifts (sender_account, giftfrom, giftto, from_username, giftname, gifttype, appid, created_at, request_key)"
                                    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING " + std::string(columns),
                                    {senderAccount, gift.giftfrom, gift.giftto, sender.front().Text(0), gift.giftname,
                                     std::int64_t{gift.gifttype}, gift.appid, now, key});
        creation.gift = ReadGift(rows.at(0));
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
        creation = {};
        creation.gift = ReadGift(twin.front());
    }
    return creation;
}

GiftStore::Page GiftStore::Waiting(const std::string& socialId, std::int64_t before, int limit) {
    Page page;
    const std::int64_t below = before > 0 ? before : std::numeric_limits<std::int64_t>::max();
    database_.Read([&](SqlSession& sql) {
        // The sender's name as its account holds it now, whatever the gift was stored with.
        const auto rows = sql.Query("SELECT g.appid, COALESCE(a.username, g.from_username), g.giftfrom, g.id, g.giftname, g.giftto, g.gifttype"
                                    " FROM gifts g LEFT JOIN accounts a ON a.id = g.sender_account"
                                    " WHERE g.giftto = $1 AND g.consumed_at IS NULL AND g.id < $2 ORDER BY g.id DESC LIMIT $3",
                                    {socialId, below, std::int64_t{limit} + 1});
        for (const SqlRow& row : rows) {
            if (page.gifts.size() == static_cast<std::size_t>(limit)) {
                page.next = page.gifts.back().giftid;
                break;
            }
            page.gifts.push_back(ReadGift(row));
        }
        page.waiting = sql.Query("SELECT COUNT(*) FROM gifts WHERE giftto = $1 AND consumed_at IS NULL", {socialId}).front().Int(0);
    });
    return page;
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
