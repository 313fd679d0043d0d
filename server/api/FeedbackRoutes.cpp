/*
 * Takes in a player's feedback and gives the player's own thread back. Both handlers settle the
 * caller from the bearer secret first and then compare it with the id the request names, in the
 * body for Submit and in the path for History. Submit stores the message only after all its checks
 * have passed.
 */
#include "server/api/FeedbackRoutes.h"

#include "wire/FeedbackHeader.h"
#include "wire/FeedbackPayload.h"
#include "wire/ServiceAnswer.h"
#include "wire/ServicePaths.h"
#include "server/api/Caller.h"
#include "server/http/JsonAnswer.h"
#include "server/http/RoutePath.h"
#include "server/support/TextRules.h"

namespace server {
namespace {

constexpr std::size_t maxShortText = 64; // "location", "language", "appid"

void Submit(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    const auto message = ReadBody<FeedbackPayload>(request);
    // ParseId gives an optional, and an empty one never equals a number, so a userid that does not
    // parse is refused here too.
    if (TextRules::ParseId(message.userid) != caller) throw HttpError(403, "feedback is sent under the caller's own id");
    // Lengths are counted in characters, not bytes, so the limit matches the number the error text
    // names.
    const std::size_t length = TextRules::CharacterCount(message.message);
    if (length == 0 || length > TextRules::maxFeedbackLength)
        throw HttpError(400, "feedback has 1 to " + std::to_string(TextRules::maxFeedbackLength) + " characters");
    if (TextRules::CharacterCount(message.name) > TextRules::maxNameLength)
        throw HttpError(400, "names have at most " + std::to_string(TextRules::maxNameLength) + " characters");
    for (const std::string* text : {&message.location, &message.language, &message.appid})
        if (TextRules::CharacterCount(*text) > maxShortText) throw HttpError(400, "a member of the feedback is too long");
    context.feedback.AddPlayerMessage(caller, message, context.now());
    SendJson(response, ServiceAnswer{"feedback received", true});
}

void History(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    // The thread is read by the caller's id; the path's id serves for this comparison alone.
    if (TextRules::ParseId(request.matches[1].str()) != caller) throw HttpError(401, "the account secret is not this account's");
    SendJson(response, FeedbackHeader{"", context.feedback.Thread(caller, FeedbackRoutes::listed), true});
}

} // namespace

// The lambdas hold the context by reference, so it must outlive the server they are registered
// with.
void FeedbackRoutes::Register(httplib::Server& http, ServiceContext& context) {
    http.Post(RoutePattern(wire::ServicePaths::urlFeedback), [&context](const httplib::Request& q, httplib::Response& r) { Submit(context, q, r); });
    http.Get(RoutePattern(wire::ServicePaths::urlFeedbackChat), [&context](const httplib::Request& q, httplib::Response& r) { History(context, q, r); });
}

} // namespace server
