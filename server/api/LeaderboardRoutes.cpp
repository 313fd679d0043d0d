/*
 * Answers the weekly board, the friends board and one player's public data. The two boards take
 * rows from the account store and have BoardJson write them straight to text, while the single
 * player goes through a wire record and SendJson. Week starts come from LeaderboardWeek, and the
 * boards share one row limit.
 */
#include "server/api/LeaderboardRoutes.h"

#include "wire/OtherPlayerHeader.h"
#include "wire/ServicePaths.h"
#include "wire/SocialLeaderboardRequest.h"
#include "server/api/BoardJson.h"
#include "server/api/Caller.h"
#include "server/api/PlayerRecords.h"
#include "server/http/JsonAnswer.h"
#include "server/http/RoutePath.h"
#include "server/support/IsoTime.h"
#include "server/support/LeaderboardWeek.h"
#include "server/support/TextRules.h"

#include <set>

namespace server {
namespace {

// Two cases end in 404 here: a path that holds no id, and an id without an account.
AccountRow KnownAccount(ServiceContext& context, const httplib::Request& request) {
    const auto account = context.accounts.Find(Caller::PathId(request));
    if (!account) throw HttpError(404, "no such account");
    return *account;
}

// The most asked board: the process's board of the week (or one read of the database), and the
// answer written from the stored rows.
void Weekly(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    // The week is worked out once, so the board that is read and the start time in the answer
    // agree even if a new week begins in between.
    const std::int64_t week = LeaderboardWeek::StartOf(context.now());
    const auto board = context.accounts.Weekly(Caller::PathId(request), week, LeaderboardRoutes::rows);
    if (!board.known) throw HttpError(404, "no such account");
    response.set_content(BoardJson::Weekly(*board.rows, board.rank, week), "application/json");
}

// "list" as a JSON array of ids, or as a text that holds one.
std::vector<std::string> SocialIds(const wire::Json& list) {
    wire::Json array = list;
    if (list.is_string()) {
        // With exceptions turned off, the parser returns a discarded value for malformed text,
        // which becomes a 400 instead of a parse exception.
        array = wire::Json::parse(list.get<std::string>(), nullptr, false);
        if (array.is_discarded()) throw HttpError(400, "\"list\" holds no JSON array");
    }
    if (!array.is_array()) throw HttpError(400, "\"list\" must be an array of social ids");
    // The set spots duplicates while the vector keeps the order of first appearance.
    std::set<std::string> seen;
    std::vector<std::string> ids;
    for (const auto& element : array) {
        std::string id;
        if (element.is_string()) id = element.get<std::string>();
        else if (element.is_number_integer()) id = element.dump();
        else throw HttpError(400, "\"list\" must hold social ids as texts");
        id = TextRules::SocialIdOf(id);
        // Entries that are empty after SocialIdOf are skipped without an error, so the result can
        // be shorter than the list, or empty.
        if (!id.empty() && seen.insert(id).second) ids.push_back(std::move(id));
    }
    return ids;
}

void Friends(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const auto body = ReadBody<SocialLeaderboardRequest>(request);
    const auto ids = SocialIds(body.list);
    const auto rows = context.accounts.RankedBySocialIds(ids, LeaderboardRoutes::rows);
    response.set_content(BoardJson::Friends(rows, LeaderboardWeek::StartOf(context.now())), "application/json");
}

void OtherPlayer(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const AccountRow account = KnownAccount(context, request);
    // One week value serves the rank, the start time and the player count, so all three describe
    // the same week.
    const std::int64_t week = LeaderboardWeek::StartOf(context.now());
    SendJson(response, OtherPlayerHeader{std::to_string(context.accounts.WeeklyRank(account.id, week)),
                                         PlayerRecords::Public(account), true, IsoTime::Utc(week),
                                         context.accounts.WeeklyPlayers(week)});
}

} // namespace

// Asks for the same week and row count as the weekly handler. The id 0 is a filler, and the result
// is dropped because only the reading matters.
void LeaderboardRoutes::Warm(ServiceContext& context) {
    (void)context.accounts.Weekly(0, LeaderboardWeek::StartOf(context.now()), rows);
}

void LeaderboardRoutes::Register(httplib::Server& http, ServiceContext& context) {
    http.Get(RoutePattern(wire::ServicePaths::urlDashboard), [&context](const httplib::Request& q, httplib::Response& r) { Weekly(context, q, r); });
    http.Post(RoutePattern(wire::ServicePaths::urlSocialLeaderboard), [&context](const httplib::Request& q, httplib::Response& r) { Friends(context, q, r); });
    http.Get(RoutePattern(wire::ServicePaths::urlGEtOtherplayerData), [&context](const httplib::Request& q, httplib::Response& r) { OtherPlayer(context, q, r); });
}

} // namespace server
