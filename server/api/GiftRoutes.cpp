#include "server/api/GiftRoutes.h"

#include "online/wire/Gift.h"
#include "online/wire/GiftAnswer.h"
#include "online/wire/ReceivedGiftsHeader.h"
#include "server/api/Caller.h"
#include "server/http/JsonAnswer.h"
#include "server/support/TextRules.h"

namespace server {
namespace {

constexpr int chipGift = 1;
constexpr int chipRequest = 3;

// The caller's linked social id; gifts travel between social ids, so a guest has none.
std::string CallerSocialId(ServiceContext& context, std::int64_t account) {
    const auto row = context.accounts.Find(account);
    return row ? row->socialId : std::string();
}

void Create(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    auto gift = ReadBody<Gift>(request);
    if (gift.gifttype != chipGift && gift.gifttype != chipRequest) throw HttpError(400, "\"gifttype\" is 1 (chips) or 3 (a request)");
    const auto amount = TextRules::ParseInteger(gift.giftname);
    if (!amount || *amount < 0) throw HttpError(400, "\"giftname\" must be a chip amount in decimal");
    if (TextRules::CharacterCount(gift.from_username) > TextRules::maxNameLength)
        throw HttpError(400, "names have at most " + std::to_string(TextRules::maxNameLength) + " characters");
    gift.giftfrom = TextRules::SocialIdOf(gift.giftfrom);
    gift.giftto = TextRules::SocialIdOf(gift.giftto);
    if (gift.giftto.empty()) throw HttpError(400, "\"giftto\" must name a social id");
    const std::string own = CallerSocialId(context, caller);
    if (own.empty() || gift.giftfrom != own) throw HttpError(403, "gifts are sent from the caller's own social id");
    SendJson(response, GiftAnswer{"gift created", context.gifts.Create(caller, gift, context.now()), true});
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
    GiftsPayload gift;
    switch (context.gifts.Consume(giftId, CallerSocialId(context, caller), context.now(), gift)) {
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
