/*
 * Sends gifts, sessions and list requests to the service with values passed on unchecked, and
 * reads stored values straight from the database. Requests go through the caller's HTTP client
 * with the player's own secret, so it is the content that is forged, not the login. The stored
 * values come by a separate path, opened from the database URL, so they do not depend on what the
 * service answers.
 */
#include "HostileClient.h"

#include "wire/Gift.h"
#include "wire/ServicePaths.h"
#include "server/storage/DatabaseUrl.h"

namespace server::testing {
namespace {

httplib::Headers Bearer(const Player& player) { return {{"Authorization", "Bearer " + player.secret}}; }

std::vector<SqlRow> Read(const std::string& url, std::string_view sql, std::int64_t account) {
    return DatabaseUrl::Open(url, 1)->ReadOne(sql, {account});
}

} // namespace

httplib::Result HostileClient::Gift(const Player& from, const std::string& to, const std::string& amount, int type,
                                    const std::string& shownName, const std::string& requestKey) {
    ::Gift gift;
    gift.giftname = amount;
    gift.from_username = shownName;
    // The sender id is the player's real one; only the shown name can differ from the account.
    gift.giftfrom = from.socialId;
    gift.giftto = to;
    gift.gifttype = type;
    auto headers = Bearer(from);
    // An empty key sends no header at all, which is not the same as a header with an empty value.
    if (!requestKey.empty()) headers.emplace(std::string(wire::ServiceHeaders::requestKey), requestKey);
    return http_.Post("/creategift", headers, wire::ToJson(gift), "application/json");
}

httplib::Result HostileClient::Session(const Player& player, const UserSession& session) {
    return http_.Patch("/usersession/" + std::to_string(player.id), Bearer(player), wire::ToJson(session), "application/json");
}

httplib::Result HostileClient::Waiting(const Player& player, std::int64_t before) {
    std::string path = "/sendgift/1/" + player.socialId;
    if (before > 0) path += "?before=" + std::to_string(before);
    return http_.Get(path, Bearer(player));
}

std::int64_t HostileClient::StoredBalance(std::int64_t account) {
    const auto rows = Read(databaseUrl_, "SELECT balance FROM accounts WHERE id = $1", account);
    // -1 tells a missing account from one that holds 0 chips.
    return rows.empty() ? -1 : rows.front().Int(0);
}

std::string HostileClient::StoredSession(std::int64_t account) {
    const auto rows = Read(databaseUrl_, "SELECT session FROM accounts WHERE id = $1", account);
    return rows.empty() ? std::string() : rows.front().Text(0);
}

std::int64_t HostileClient::GiftsFrom(std::int64_t account) {
    // COUNT(*) without GROUP BY yields one row even when nothing matches, so front() has a row to
    // read.
    return Read(databaseUrl_, "SELECT COUNT(*) FROM gifts WHERE sender_account = $1", account).front().Int(0);
}

} // namespace server::testing
