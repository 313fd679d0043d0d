/*
 * Writes a leaderboard answer by appending JSON text to one string. Weekly and Friends differ in
 * the "message" they hand to Board, which builds each row in a scratch string through AppendRow
 * and closes with a tail prepared beforehand. Values go in two ways: plain text that gets its
 * quotes here, and tokens that are complete JSON already.
 */
#include "server/api/BoardJson.h"

#include "wire/JsonRecord.h"
#include "server/storage/PublicFields.h"
#include "server/support/IsoTime.h"

#include <algorithm>

namespace server {
namespace {

// A text of digits, dates or other characters that need no escape.
void AppendPlain(std::string& out, std::string_view name, std::string_view text) {
    out.append(",\"").append(name).append("\":\"").append(text).push_back('"');
}

// The token goes in as it is, so it must be complete JSON, with its own quotes if it is a text; a
// raw string has to pass wire::ToJson first.
void AppendToken(std::string& out, std::string_view name, std::string_view token) {
    out.append(",\"").append(name).append("\":").append(token);
}

} // namespace

void BoardJson::AppendRow(std::string& out, const BoardRow& row) {
    // The indexes 0 to 14 below depend on the order in which PublicFields::Split fills the tokens.
    PublicFields::Tokens tokens;
    // A stored text that no longer reads shows empty members, as an unreadable session does.
    if (!PublicFields::Split(row.publicFields, tokens)) tokens.fill("\"\"");
    // Members in DashboardPayload's order.
    out.append("{\"appid\":").append(tokens[0]);
    AppendPlain(out, "balance", std::to_string(row.balance));
    AppendPlain(out, "current_login_at", IsoTime::Utc(row.currentLoginAt));
    AppendPlain(out, "email", "");
    AppendToken(out, "userstats", tokens[1]);
    AppendToken(out, "gameplayedOffline", tokens[2]);
    AppendToken(out, "losecount", tokens[3]);
    AppendToken(out, "ddnq", tokens[4]);
    AppendToken(out, "foldcount", tokens[5]);
    AppendToken(out, "bonusplay", tokens[6]);
    AppendToken(out, "bonusfold", tokens[7]);
    AppendToken(out, "gameplayedonline", tokens[8]);
    AppendToken(out, "gameplayedpractice", tokens[9]);
    AppendToken(out, "id", std::to_string(row.id));
    AppendPlain(out, "last_login_at", IsoTime::Utc(row.lastLoginAt));
    AppendPlain(out, "level", std::to_string(row.level));
    AppendToken(out, "login_count", tokens[10]);
    AppendToken(out, "platform", tokens[11]);
    // An account with no linked social id shows the text "0", quotes included.
    AppendToken(out, "userid", row.socialId.empty() ? std::string("\"0\"") : wire::ToJson(row.socialId));
    AppendToken(out, "username", wire::ToJson(row.username));
    AppendToken(out, "wins", tokens[12]);
    AppendToken(out, "avatar_id", tokens[13]);
    AppendToken(out, "multibalance", tokens[14]);
    out.push_back('}');
}

std::string BoardJson::Weekly(std::span<const BoardRow> rows, std::int64_t rank, std::int64_t weekStart) {
    return Board(rows, std::to_string(rank), weekStart);
}

std::string BoardJson::Friends(std::span<const BoardRow> rows, std::int64_t weekStart) { return Board(rows, "", weekStart); }

std::string BoardJson::Board(std::span<const BoardRow> rows, std::string_view message, std::int64_t weekStart) {
    std::string out;
    const std::string tail = "],\"success\":true,\"timeleft\":\"" + IsoTime::Utc(weekStart) + "\"}";
    // For 100 rows this reserves 256 + 64000 = 64256 bytes; from 102 rows on, maxBytes is the
    // bound.
    out.reserve(std::min(maxBytes, 256 + rows.size() * 640));
    out.append("{\"message\":\"").append(message).append("\",\"payload\":[");
    std::string row;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        row.clear();
        if (i > 0) row.push_back(',');
        AppendRow(row, rows[i]);
        // The tail and the row's leading comma are counted before the row is added, so a list cut
        // short still closes as valid JSON and the whole stays under 65536 bytes.
        if (out.size() + row.size() + tail.size() >= maxBytes) break;
        out += row;
    }
    out += tail;
    return out;
}

} // namespace server
