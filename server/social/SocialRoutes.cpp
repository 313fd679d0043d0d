/*
 * Answers the social network's HTTP requests by turning each into calls on SocialNetwork or the
 * social store. Requests for the profile, friends, sharing and logout first pass through
 * Authorised, which maps the bearer token to an account or ends the request with 401. Login and
 * refresh rely on SocialNetwork instead, and the picture needs no token. Refusals are thrown as
 * HttpError, except that login catches TryLater itself to add its header.
 */
#include "server/social/SocialRoutes.h"

#include "platform/SocialPaths.h"
#include "server/http/Metrics.h"
#include "wire/ServiceAnswer.h"
#include "wire/SocialLoginRequest.h"
#include "wire/SocialProfile.h"
#include "wire/SocialShareRequest.h"
#include "server/http/JsonAnswer.h"
#include "server/http/RoutePath.h"
#include "server/social/AvatarPicture.h"
#include "server/social/SocialNetwork.h"
#include "server/social/TryLater.h"

#include <set>

namespace server {
namespace {

// In bytes, and for each text of a share separately.
constexpr std::size_t maxLinkText = 2048;

SocialStore::Account Authorised(ServiceContext& context, const httplib::Request& request) {
    const auto account = context.social.AccountOfToken(BearerToken(request), context.now());
    if (!account) throw HttpError(401, "this request needs Authorization: Bearer <access token>");
    return *account;
}

// The members of ?fields=id,name that a profile answers with (both when the query has none).
wire::Json Profile(const SocialStore::Account& account, const httplib::Request& request) {
    std::set<std::string> wanted;
    std::string fields = request.has_param("fields") ? request.get_param_value("fields") : "id,name";
    // Splits at commas: "id,name" gives "id" from 0 to 2, then "name" from 3 to 7, and start
    // becomes 8, past the size of 7, which ends the loop. Unknown or empty names go into the set
    // but match nothing below.
    for (std::size_t start = 0; start <= fields.size();) {
        const std::size_t end = std::min(fields.find(',', start), fields.size());
        wanted.insert(fields.substr(start, end - start));
        start = end + 1;
    }
    wire::Json profile = wire::Json::object();
    if (wanted.contains("id")) profile["id"] = account.socialId;
    if (wanted.contains("name")) profile["name"] = account.name;
    return profile;
}

void SendProfileJson(httplib::Response& response, const wire::Json& json) {
    response.status = 200;
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them and the
    // request would fail.
    response.set_content(json.dump(-1, ' ', false, wire::Json::error_handler_t::replace), "application/json");
}

} // namespace

// The handlers keep a reference to the context, so it must outlive the server they are registered
// on.
void SocialRoutes::Register(httplib::Server& http, ServiceContext& context) {
    http.Post(RoutePattern(platform::SocialPaths::login), [&context](const httplib::Request& request, httplib::Response& response) {
        const auto body = ReadBody<SocialLoginRequest>(request);
        try {
            // A SocialNetwork holds nothing but a reference to the context, so making one per
            // request costs nothing and loses no state.
            const auto answer = SocialNetwork(context).Login(body.name, body.password, request.remote_addr);
            // A plain HttpError is not caught by the handler below, which takes TryLater alone,
            // and so leaves this route.
            if (!answer) throw HttpError(401, "wrong name or password");
            SendJson(response, *answer);
        } catch (const TryLater& later) {
            // Login throws TryLater with two statuses: 429 for a paused name or address, 503 for a
            // full hashing queue. The metric tells them apart by status.
            Metrics::NoteRefusal(later.status() == 429 ? "login_throttle" : "password_hash_queue");
            response.set_header("Retry-After", std::to_string(later.seconds()));
            SendError(response, later.status(), later.what());
        }
    });
    http.Post(RoutePattern(platform::SocialPaths::refresh), [&context](const httplib::Request& request, httplib::Response& response) {
        const auto answer = SocialNetwork(context).Refresh(BearerToken(request));
        if (!answer) throw HttpError(401, "the access token is not valid");
        SendJson(response, *answer);
    });
    http.Post(RoutePattern(platform::SocialPaths::logout), [&context](const httplib::Request& request, httplib::Response& response) {
        // The account is not needed here; the call is made for its 401 when the token is unknown.
        Authorised(context, request);
        context.social.RevokeToken(BearerToken(request));
        SendJson(response, ServiceAnswer{"logged out", true});
    });
    http.Get(RoutePattern(platform::SocialPaths::me), [&context](const httplib::Request& request, httplib::Response& response) {
        SendProfileJson(response, Profile(Authorised(context, request), request));
    });
    http.Get(RoutePattern(platform::SocialPaths::friends), [&context](const httplib::Request& request, httplib::Response& response) {
        const auto account = Authorised(context, request);
        wire::Json data = wire::Json::array();
        // Unless friendships are explicit, the store is told to count everyone as a friend. At
        // most 100 accounts come back, and each is cut to the same ?fields= as the caller's own
        // profile.
        for (const auto& friendAccount : context.social.Friends(account.row, !context.explicitFriends, SocialNetwork::friendsPage))
            data.push_back(Profile(friendAccount, request));
        SendProfileJson(response, wire::Json{{"data", data}});
    });
    http.Post(RoutePattern(platform::SocialPaths::feed), [&context](const httplib::Request& request, httplib::Response& response) {
        const auto account = Authorised(context, request);
        const auto share = ReadBody<SocialShareRequest>(request);
        if (share.link.empty()) throw HttpError(400, "a share needs a \"link\"");
        // Pointers, so the texts are measured without copying them into the list.
        for (const std::string* text : {&share.link, &share.title, &share.description, &share.picture})
            if (text->size() > maxLinkText) throw HttpError(400, "a member of the share is too long");
        // The answer's id is the sharer's social id, an underscore and what RecordShare returned
        // for this share.
        SendJson(response, SocialShareAnswer{account.socialId + "_" + context.social.RecordShare(account.row, share, context.now())});
    });
    // The pattern admits digits only, so other graph paths such as those with a word in this place
    // do not match it.
    http.Get("/" + std::string(platform::SocialPaths::graph) + "([0-9]+)/picture", [&context](const httplib::Request& request, httplib::Response& response) {
        const auto account = context.social.FindBySocialId(request.matches[1].str());
        if (!account) throw HttpError(404, "no such social account");
        // Without ?type= the picture is the large one, 200 pixels.
        const int size = AvatarPicture::SizeFor(request.has_param("type") ? request.get_param_value("type") : "large");
        response.set_content(AvatarPicture::Png(account->socialId, size), "image/png");
    });
}

} // namespace server
