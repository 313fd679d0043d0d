/*
 * Handles creating, listing and consuming gifts over HTTP. Each handler first settles the caller
 * from the bearer secret, then checks the request's form, and leaves what depends on stored state
 * (balance, daily limit, whether a gift was consumed) to GiftStore, whose result becomes a status
 * code. Social ids, not account ids, decide who may send, list or consume. Create and Consume also
 * pass an optional request key on to the store.
 */
#include "server/api/GiftRoutes.h"

#include "wire/Gift.h"
#include "wire/GiftAnswer.h"
#include "wire/ReceivedGiftsHeader.h"
#include "wire/ServicePaths.h"
#include "server/api/Caller.h"
#include "server/http/JsonAnswer.h"
#include "server/http/Metrics.h"
#include "server/http/RoutePath.h"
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
    // A missing header and an empty one differ: the first gives an empty key, the second is
    // refused with 400 below.
    const std::string header(wire::ServiceHeaders::requestKey);
    if (!request.has_header(header)) return {};
    std::string key = request.get_header_value(header);
    // The cast matters because std::isxdigit is undefined for a negative char, which a byte above
    // 127 can be.
    const bool hex = std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (key.empty() || key.size() > maxRequestKeyLength || !hex)
        throw HttpError(400, "\"" + header + "\" is 1 to " + std::to_string(maxRequestKeyLength) + " hex digits");
    return key;
}

// Gifts travel between social ids, so a guest, who has none, can neither send nor list any.
AccountRow CallerWithSocialId(ServiceContext& context, std::int64_t account, const char* refusal) {
    // A missing account and one without a social id get the same 403, so the row returned always
    // has a social id.
    auto row = context.accounts.Find(account);
    if (!row || row->socialId.empty()) throw HttpError(403, refusal);
    return *row;
}

// Unlike CallerWithSocialId this does not throw; an empty text stands for a guest or a missing
// account, and the caller has to deal with it.
std::string CallerSocialId(ServiceContext& context, std::int64_t account) {
    const auto row = context.accounts.Find(account);
    return row ? row->socialId : std::string();
}

// A chip gift's amount: plain decimal digits without a leading zero, 1 to the largest offered.
std::int64_t ChipAmount(const std::string& text, std::int64_t largest) {
    // 19 is the number of digits in the largest 64-bit signed value. Barring a leading zero also
    // rules out "0", so "250" passes while "0", "0250", "+250" and "-250" fail before anything is
    // parsed.
    const bool digits = !text.empty() && text.size() <= 19 && text.front() != '0' &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto amount = digits ? TextRules::ParseInteger(text) : std::nullopt;
    if (!amount || *amount > largest)
        throw HttpError(400, "\"giftname\" of a chip gift is a decimal amount from 1 to " + std::to_string(largest));
    return *amount;
}

void Create(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    auto gift = ReadBody<Gift>(request);
    if (gift.gifttype != chipGift && gift.gifttype != chipRequest) throw HttpError(400, "\"gifttype\" is 1 (chips) or 3 (a request)");
    const GiftLimits& limits = context.giftLimits;
    // A request for chips moves no amount of its own, so it goes to the store with 0.
    std::int64_t amount = 0;
    if (gift.gifttype == chipGift) amount = ChipAmount(gift.giftname, limits.largestGift);
    else if (gift.giftname != "0") throw HttpError(400, "\"giftname\" of a request is \"0\"");
    if (TextRules::CharacterCount(gift.appid) > TextRules::maxShortLength)
        throw HttpError(400, "\"appid\" has at most " + std::to_string(TextRules::maxShortLength) + " characters");
    // Both ids are brought to SocialIdOf's form before the checks below, so the comparisons with
    // the sender's id and the length limit apply to the text that is stored.
    gift.giftfrom = TextRules::SocialIdOf(gift.giftfrom);
    gift.giftto = TextRules::SocialIdOf(gift.giftto);
    if (gift.giftto.empty()) throw HttpError(400, "\"giftto\" must name a social id");
    if (TextRules::CharacterCount(gift.giftto) > TextRules::maxSocialIdLength)
        throw HttpError(400, "\"giftto\" has at most " + std::to_string(TextRules::maxSocialIdLength) + " characters");
    const AccountRow sender = CallerWithSocialId(context, caller, "gifts are sent from the caller's own social id");
    if (gift.giftfrom != sender.socialId) throw HttpError(403, "gifts are sent from the caller's own social id");
    if (gift.giftto == sender.socialId) throw HttpError(400, "a gift or request to oneself is refused");
    // The key is read before the store is called, so a malformed one is refused without creating
    // anything.
    const std::string key = RequestKeyOf(request);

    // The store gets the limits and the time along with the gift and reports one of three results;
    // the handler itself compares no balance and counts no gifts.
    const auto creation = context.gifts.Create(caller, gift, amount, limits, context.now(), key);
    switch (creation.result) {
    case GiftStore::Creation::Result::Created: SendJson(response, GiftAnswer{"gift created", creation.gift, true}); return;
    case GiftStore::Creation::Result::OverBalance:
        throw HttpError(409, "the gift is more than the " + std::to_string(creation.available) +
                                 " chips the sender has to give by its stored balance; update the session first");
    case GiftStore::Creation::Result::OverDailyLimit:
        Metrics::NoteRefusal("gift_limit");
        // Written to the response rather than thrown, since Retry-After has to go out on the same
        // answer.
        SendError(response, 429, "a sender makes at most " + std::to_string(limits.perDay) + " gifts and requests a day");
        response.set_header("Retry-After", std::to_string(creation.retryAfter));
        return;
    }
}

void List(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    const std::string socialId = TextRules::SocialIdOf(request.matches[1].str());
    const std::string own = CallerSocialId(context, caller);
    // The test for an empty id is needed: without it a guest's empty id would equal an empty id
    // from the path and pass.
    if (own.empty() || socialId != own) throw HttpError(403, "only the caller's own gifts are listed");
    // 0 stands for a request without "before"; a value that is given must parse as an id, or the
    // answer is 400.
    std::int64_t before = 0;
    if (request.has_param("before")) {
        const auto id = TextRules::ParseId(request.get_param_value("before"));
        if (!id) throw HttpError(400, "\"before\" is a gift id");
        before = *id;
    }
    // The answer carries page.next and the waiting count beside the gifts, so a client can ask for
    // the following page with "before".
    auto page = context.gifts.Waiting(own, before, GiftRoutes::pageSize);
    SendJson(response, ReceivedGiftsHeader{"", std::move(page.gifts), true, page.next, page.waiting});
}

void Consume(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::int64_t caller = Caller::Account(request, context);
    const std::int64_t giftId = Caller::PathId(request);
    // Filled by the store through the reference; it is sent only when the result is Now.
    GiftsPayload gift;
    const std::string key = RequestKeyOf(request);
    switch (context.gifts.Consume(giftId, CallerSocialId(context, caller), context.now(), gift, key)) {
    case GiftStore::Consumed::Now: SendJson(response, GiftAnswer{"gift consumed", gift, true}); return;
    case GiftStore::Consumed::Unknown: throw HttpError(404, "no such gift");
    case GiftStore::Consumed::NotAddressedToCaller: throw HttpError(403, "the gift is not addressed to the caller");
    case GiftStore::Consumed::Already: throw HttpError(409, "the gift was consumed already");
    }
}

} // namespace

void GiftRoutes::Register(httplib::Server& http, ServiceContext& context) {
    http.Post(RoutePattern(wire::ServicePaths::urlSendGift), [&context](const httplib::Request& q, httplib::Response& r) { Create(context, q, r); });
    http.Get(RoutePattern(wire::ServicePaths::urlReceivedGifts), [&context](const httplib::Request& q, httplib::Response& r) { List(context, q, r); });
    http.Patch(RoutePattern(wire::ServicePaths::urlConsumeGift), [&context](const httplib::Request& q, httplib::Response& r) { Consume(context, q, r); });
}

} // namespace server
