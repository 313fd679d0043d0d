/*
 * Serves the calls by which a game creates an account, updates it, restores it through a social id
 * and gives up its secret. Creation needs no proof and is limited per address; updates and
 * revocation rest on the bearer secret, restoring on a confirmed social id. An update first tries
 * a single statement and falls back to separate steps, which work out the exact refusal or add a
 * link. Most refusals are thrown as HttpError.
 */
#include "server/api/AccountRoutes.h"

#include "wire/ServicePaths.h"
#include "server/http/Metrics.h"
#include "wire/RegisterUserRequest.h"
#include "wire/ServiceAnswer.h"
#include "wire/UserRegistrationHeader.h"
#include "wire/UserSession.h"
#include "server/api/Caller.h"
#include "server/api/PlayerRecords.h"
#include "server/api/SessionLimits.h"
#include "server/http/AddressKey.h"
#include "server/http/JsonAnswer.h"
#include "server/http/RateLimit.h"
#include "server/http/RoutePath.h"
#include "server/support/TextRules.h"

#include <memory>

namespace server {
namespace {

void CheckName(const std::string& name) {
    if (TextRules::CharacterCount(name) > TextRules::maxNameLength)
        throw HttpError(400, "names have at most " + std::to_string(TextRules::maxNameLength) + " characters");
}

// These numbers arrive as JSON strings; the member's name is passed in only to tell the client
// which one was wrong.
std::int64_t IntegerMember(const std::string& text, const char* member) {
    const auto value = TextRules::ParseInteger(text);
    if (!value) throw HttpError(400, std::string("\"") + member + "\" must be a decimal integer");
    return *value;
}

void RegisterUser(ServiceContext& context, RateLimit& registrations, const httplib::Request& request, httplib::Response& response) {
    // Taken before the body is read, so a malformed request uses up part of the address's
    // allowance too. A value here is the time to wait; no value means go ahead.
    if (const auto wait = registrations.Take(AddressKey::Of(request.remote_addr), context.clock())) {
        Metrics::NoteRefusal("registration_rate");
        response.set_header("Retry-After", std::to_string(wait->count()));
        return SendError(response, 429, "too many new accounts from your address; try again in " + std::to_string(wait->count()) + " s");
    }
    auto body = ReadBody<RegisterUserRequest>(request);
    // The default is filled in before the length check, and an empty name is therefore not an
    // error.
    if (body.username.empty()) body.username = "Guest";
    CheckName(body.username);
    const auto issued = context.accounts.Create(body.username, context.now());
    SendJson(response, UserRegistrationHeader{"account created", PlayerRecords::Owned(issued.account, issued.secret), true});
}

// The common update (the caller's own account, no new link) in one database statement. False
// for anything else, with nothing written: UpdateSession then goes step by step, which refuses
// in its order (the secret before the body) or links.
bool UpdatedInOne(ServiceContext& context, const httplib::Request& request) {
    const std::string secret = BearerToken(request);
    const auto id = TextRules::ParseId(request.matches[1].str());
    if (secret.empty() || !id) return false;
    UserSession session;
    std::int64_t balance = 0;
    std::int64_t level = 0;
    try {
        session = ReadBody<UserSession>(request);
        SessionLimits::Check(session);
        balance = IntegerMember(session.balance, "balance");
        level = IntegerMember(session.level, "level");
    } catch (const HttpError&) {
        // The error is dropped on purpose: UpdateSession reads the same body again after it has
        // checked the secret, and throws it from there. Answering here would report a bad body to
        // a caller whose secret is wrong.
        return false;
    }
    return context.accounts.UpdateOwnSession(secret, *id, session, balance, level, TextRules::SocialIdOf(session.userid),
                                             context.now());
}

void UpdateSession(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    if (UpdatedInOne(context, request)) return SendJson(response, ServiceAnswer{"session updated", true});
    // Nothing is carried over from the attempt above; the secret, id and body are all checked
    // afresh, since false does not say which of them failed.
    const auto owner = Caller::Owner(request, context);
    const std::int64_t caller = owner.id;
    const auto id = TextRules::ParseId(request.matches[1].str());
    // The secret alone identifies the account; the id in the path must agree with it, so a valid
    // secret cannot update another account.
    if (!id || *id != caller) throw HttpError(401, "the account secret is not this account's");
    const auto session = ReadBody<UserSession>(request);
    SessionLimits::Check(session);
    const std::int64_t balance = IntegerMember(session.balance, "balance");
    const std::int64_t level = IntegerMember(session.level, "level");

    const auto& linked = owner.socialId;
    if (!linked) throw HttpError(404, "no such account");
    std::optional<std::string> link;
    const std::string claimed = TextRules::SocialIdOf(session.userid);
    // An empty claim, or one equal to the present link, leaves link unset and needs no proof. With
    // "A" linked, a claim of "B" goes on to the check below.
    if (!claimed.empty() && claimed != *linked) {
        // Linking hands this account to whoever holds the social id: only with its proof.
        if (Caller::ConfirmedSocialId(request, context) != claimed)
            throw HttpError(403, "linking a social id needs X-Social-Token of that social account");
        link = claimed;
    }
    // The account was found a moment ago but may be gone by now, so a failed write is answered as
    // a missing account.
    if (!context.accounts.UpdateSession(caller, session, balance, level, link, context.now()))
        throw HttpError(404, "no such account");
    SendJson(response, ServiceAnswer{"session updated", true});
}

void LookUpBySocialId(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::string socialId = TextRules::SocialIdOf(request.matches[1].str());
    // An empty id is refused before anything is compared, and the id in the path must be the very
    // one the social token confirms.
    if (socialId.empty() || Caller::ConfirmedSocialId(request, context) != socialId)
        throw HttpError(403, "restoring an account needs X-Social-Token of that social account");
    const auto restored = context.accounts.Restore(socialId, context.now());
    if (!restored) {
        // The one answer that means "new to this service": the game grants its welcome bonus.
        SendJson(response, UserRegistrationHeader{"social id not known", {}, false});
        return;
    }
    // The answer carries the secret that Restore handed out, which the device needs as its bearer
    // token for later updates.
    SendJson(response, UserRegistrationHeader{"account restored", PlayerRecords::Owned(restored->account, restored->secret), true});
}

// A device that logs out gives its secret up, so a copy of it left behind is of no use.
void RevokeSecret(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    Caller::Account(request, context);
    // The secret that authorises the call is the one given up, so the device names no account or
    // other secret.
    if (!context.accounts.RevokeSecret(BearerToken(request))) throw HttpError(401, "the account secret is not valid");
    SendJson(response, ServiceAnswer{"secret revoked", true});
}

} // namespace

void AccountRoutes::Register(httplib::Server& http, ServiceContext& context, std::size_t registrationsPerMinute) {
    // Shared by pointer because the route's handler keeps using it after Register returns. The
    // context is captured by reference and must outlive the server's routes.
    auto registrations = std::make_shared<RateLimit>(registrationsPerMinute);
    http.Post(RoutePattern(wire::ServicePaths::usercreate), [&context, registrations](const httplib::Request& q, httplib::Response& r) {
        RegisterUser(context, *registrations, q, r);
    });
    http.Patch(RoutePattern(wire::ServicePaths::urlUpdateSession), [&context](const httplib::Request& q, httplib::Response& r) { UpdateSession(context, q, r); });
    http.Post(RoutePattern(wire::ServicePaths::urlRevokeSecret), [&context](const httplib::Request& q, httplib::Response& r) { RevokeSecret(context, q, r); });
    http.Get(RoutePattern(wire::ServicePaths::urlGetServerID), [&context](const httplib::Request& q, httplib::Response& r) { LookUpBySocialId(context, q, r); });
    // Handing an account to anyone who knows its e-mail address is not offered.
    http.Get(RoutePattern(wire::ServicePaths::urlCheckAppleId), [](const httplib::Request&, httplib::Response& r) {
        SendError(r, 403, "the look-up by e-mail is not offered");
    });
}

} // namespace server
