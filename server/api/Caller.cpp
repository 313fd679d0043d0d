/*
 * Turns what a request carries into ids the handlers can use. Account goes through Owner, which
 * looks up the bearer secret as of the current time and throws HttpError when nothing matches, so
 * a handler that gets a value back has a known caller. ConfirmedSocialId instead returns an empty
 * text for a missing or unconfirmed token.
 */
#include "server/api/Caller.h"

#include "wire/ServicePaths.h"
#include "server/http/HttpError.h"
#include "server/http/JsonAnswer.h"
#include "server/support/TextRules.h"

namespace server {

std::int64_t Caller::Account(const httplib::Request& request, ServiceContext& context) { return Owner(request, context).id; }

AccountStore::Owner Caller::Owner(const httplib::Request& request, ServiceContext& context) {
    const std::string secret = BearerToken(request);
    if (secret.empty()) throw HttpError(401, "this request needs Authorization: Bearer <account secret>");
    const auto owner = context.accounts.OwnerOfSecret(secret, context.now());
    if (!owner) throw HttpError(401, "the account secret is not valid");
    return *owner;
}

std::string Caller::ConfirmedSocialId(const httplib::Request& request, ServiceContext& context) {
    const std::string token = request.get_header_value(std::string(wire::ServiceHeaders::socialToken));
    if (token.empty()) return {};
    const auto account = context.social.AccountOfToken(token, context.now());
    return account ? account->socialId : std::string();
}

std::int64_t Caller::PathId(const httplib::Request& request, std::size_t index) {
    // Capture 0 is the whole match, so 1 is the first group; an index past the captures ends in
    // the same 404 as a text that is no id.
    const auto id = request.matches.size() > index ? TextRules::ParseId(request.matches[index].str()) : std::nullopt;
    if (!id) throw HttpError(404, "no such id");
    return *id;
}

} // namespace server
