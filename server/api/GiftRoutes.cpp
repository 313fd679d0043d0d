/*
 * Sends chip gifts and requests between social ids, lists those waiting for the caller and
 * consumes one. Each handler first finds the account from its secret, then that account's linked
 * social id, which has to match the sender or the list's owner. Create and Consume also hand the
 * client's optional request key to the gift store. The store decides whether a gift can still be
 * consumed, and Consume turns its verdict into a status.
 */
#include "server/api/GiftRoutes.h"

#include "online/wire/Gift.h"
#include "online/wire/GiftAnswer.h"
#include "online/wire/ReceivedGiftsHeader.h"
#include "online/wire/ServicePaths.h"
#include "server/api/Caller.h"
#include "server/http/JsonAnswer.h"
#include "server/support/TextRules.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

constexpr int chipGift = 1;
constexpr int chipRequest = 3;

constexpr std::size_t maxRequestKeyLength = 64;

// The creategift's or giftpatch's request key; empty when the client sent none (older clients).
std::string RequestKeyOf(const httplib::Request& request) {
    const std::string header(wire::ServiceHeaders::requestKey);
    if (!request.has_header(header)) return {};
    std::string key = request.get_header_value(header);
    // The cast is needed because isxdigit is undefined for negative values, which a plain char can
    // have for bytes above 127.
    const bool hex = std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    // all_of is true for an empty text, so a header that is present but empty has to be refused
    // separately.
    if (key.empty() || key.size() > maxRequestKeyLength || !hex)
        throw HttpError(400, "\"" + header + "\" is 1 to " + std::to_string(maxRequestKeyLength) + " hex digits");
    return key;
}

// The caller's linked social id; gifts travel between social ids, so a guest has none.
std::string CallerSocialId(ServiceContext& context, std::int64_t account) {
    const auto row = context.accounts.Find(account);
    // An account that isn't found gives "" just like one without a link, and Create and List
    // refuse both.
    return row ? row->socialId : std::string();
}

void Create(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    auto gift = ReadBody<Gift>(request);
    if (gift.gifttype != chipGift && gift.gifttype != chipRequest) throw HttpError(400, "\"gifttype\" is 1 (chips) or 3 (a request)");
    // "giftname" carries the chip amount as text. Zero passes, a negative amount or other text
    // does not.
    const auto amount = TextRules::ParseInteger(gift.giftname);
    if (!amount || *amount < 0) throw HttpError(400, "\"giftname\" must be a chip amount in decimal");
    if (TextRules::CharacterCount(gift.from_username) > TextRules::maxNameLength)
        throw HttpError(400, "names have at most " + std::to_string(TextRules::maxNameLength) + " characters");
    // Both ids are normalised before they are compared or stored, so that the comparison with the
    // caller's own id works on like forms.
    gift.giftfrom = TextRules::SocialIdOf(gift.giftfrom);
    gift.giftto = TextRules::SocialIdOf(gift.giftto);
    if (gift.giftto.empty()) throw HttpError(400, "\"giftto\" must name a social id");
    const std::string own = CallerSocialId(context, caller);
    // The empty test keeps a guest from passing with an empty "giftfrom", which would equal its
    // own empty id.
    if (own.empty() || gift.giftfrom != own) throw HttpError(403, "gifts are sent from the caller's own social id");
    // Read before the store is called, so a malformed key gives 400 and no gift is created.
    const std::string key = RequestKeyOf(request);
    SendJson(response, GiftAnswer{"gift created", context.gifts.Create(caller, gift, context.now(), key), true});
}

void List(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    const std::string socialId = TextRules::SocialIdOf(request.matches[1].str());
    const std::string own = CallerSocialId(context, caller);
    if (own.empty() || socialId != own) throw HttpError(403, "only the caller's own gifts are listed");
    SendJson(response, ReceivedGiftsHeader{"", context.gifts.Waiting(own, GiftRoutes::listed), true});
}

void Consume(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    const std::int64_t giftId = Caller::PathId(request);
    // Filled in by the store and sent back in the `Now` case.
    GiftsPayload gift;
    const std::string key = RequestKeyOf(request);
    // The cases that throw leave through HttpError, so one answer is sent for each outcome: 404
    // for an unknown gift, 403 for another's, 409 for one consumed before.
    switch (context.gifts.Consume(giftId, CallerSocialId(context, caller), context.now(), gift, key)) {
    case GiftStore::Consumed::Now: SendJson(response, GiftAnswer{"gift consumed", gift, true}); return;
    case GiftStore::Consumed::Unknown: throw HttpError(404, "no such gift");
    case GiftStore::Consumed::NotAddressedToCaller: throw HttpError(403, "the gift is not addressed to the caller");
    case GiftStore::Consumed::Already: throw HttpError(409, "the gift was consumed already");
    }
}

} // namespace

void GiftRoutes::Register(httplib::Server& http, ServiceContext& context) {
    http.Post("/creategift", [&context](const httplib::Request& q, httplib::Response& r) { Create(context, q, r); });
    http.Get("/sendgift/1/(.*)", [&context](const httplib::Request& q, httplib::Response& r) { List(context, q, r); });
    http.Patch("/giftpatch/(.*)", [&context](const httplib::Request& q, httplib::Response& r) { Consume(context, q, r); });
}

} // namespace server
