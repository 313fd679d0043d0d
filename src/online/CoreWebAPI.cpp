#include "online/CoreWebAPI.h"

#include "online/GiftsInFlight.h"
#include "online/GiftsSending.h"
#include "online/RequestKey.h"
#include "online/WebUrls.h"
#include "wire/FeedbackHeader.h"
#include "wire/GiftAmounts.h"
#include "wire/OtherPlayerHeader.h"
#include "wire/ReceivedGiftsHeader.h"
#include "wire/RegisterUserRequest.h"
#include "wire/ServiceAnswer.h"
#include "wire/ServicePaths.h"
#include "wire/SocialLeaderboardRequest.h"
#include "wire/UserRegistrationHeader.h"
#include "platform/HttpClient.h"
#include "platform/Reachability.h"
#include "platform/StoredSettings.h"
#include "platform/TextEncoding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "profile/GameRewards.h"
#include "profile/ChipCredit.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerWireForm.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using LP = LocalPlayer;
using platform::HttpRequest;
using platform::WebRequest;

// One shared client, so the Poll and inFlight calls in FinishBeforeQuit cover the requests the
// routines sent.
platform::HttpClient& http() { return platform::HttpClient::instance(); }

// Takes a named request by reference and returns the same one, so the with... helpers can be
// nested around it.
HttpRequest& withJson(HttpRequest& request) { return request.header("Content-Type", "application/json"); }

// A record without a secret, such as one not registered yet, sends no Authorization header at all
// rather than a bare prefix.
HttpRequest& withSecret(HttpRequest& request) {
    if (!LP::accountSecret.empty())
        request.header(std::string(wire::ServiceHeaders::authorization), std::string(wire::ServiceHeaders::bearerPrefix) + LP::accountSecret);
    return request;
}

// The token is left out when empty, so a look-up or session update after logout still goes out,
// just without the proof.
HttpRequest& withSocialToken(HttpRequest& request, const std::string& token) {
    if (!token.empty()) request.header(std::string(wire::ServiceHeaders::socialToken), token);
    return request;
}

// An id as one path segment: anything but unreserved characters (and the comma of a social id
// that carries a name) is percent-encoded, so an id can never reach another path.
std::string segment(std::string_view id) { return platform::PercentEncoded(id, ","); }

// Whether the request was answered with a 2xx status; logs why not. The service refuses with
// {"message","success":false} and a 4xx/5xx status, so "success" alone is not enough.
bool answered(const WebRequest& request, std::string_view what) {
    // The order matters: the error text and the status mean something only once the request is
    // done, and the status only when the network did not fail.
    if (!request.isDone()) {
        engine::Log::Warning(std::string(what) + ": not done");
        return false;
    }
    if (request.isNetworkError()) {
        engine::Log::Warning(std::string(what) + ": " + request.error());
        return false;
    }
    const long status = request.responseCode();
    // 200 to 299 pass. For a 404 the log gets the status and, if the body reads as a
    // ServiceAnswer, its message; the raw body is not logged.
    if (status < 200 || status >= 300) {
        ServiceAnswer refusal;
        const bool readable = static_cast<bool>(wire::FromJsonOverwrite(request.text(), refusal));
        engine::Log::Warning(std::string(what) + ": HTTP " + std::to_string(status) + (readable ? " " + refusal.message : std::string()));
        return false;
    }
    return true;
}

// The answer read as its record; nullopt (and a log line) when it does not read.
template <class Record>
std::optional<Record> readAnswer(const WebRequest& request, std::string_view what) {
    // Filled in place and handed out only on success, so a caller never sees a record that was
    // read halfway.
    Record record;
    if (const auto result = wire::FromJsonOverwrite(request.text(), record); !result) {
        engine::Log::Warning(std::string(what) + ": unreadable answer: " + result.error());
        return std::nullopt;
    }
    return record;
}

// Answered with a 2xx status and "success" true.
bool accepted(const WebRequest& request, std::string_view what) {
    // Each way to fail leaves its own log line: answered covers transport and status, readAnswer
    // an unreadable body, and the line below a refusal inside a 2xx answer. Callers need not log
    // again.
    if (!answered(request, what)) return false;
    const auto answer = readAnswer<ServiceAnswer>(request, what);
    if (answer && !answer->success) engine::Log::Warning(std::string(what) + ": refused: " + answer->message);
    return answer && answer->success;
}

// Callbacks are optional, and calling an empty std::function would throw.
void report(const CoreWebAPI::Done& onDone, bool ok) {
    if (onDone) onDone(ok);
}

// Marks a gift as asked about for as long as its routine runs, so a second try waits its turn.
template <class Id>
struct Asking {
    // A reference to the component's own set, so the set must outlive the routine. The id is a
    // copy, because the destructor still needs it at the end.
    std::set<Id>& ids;
    Id id;
    // Check that the id is absent before making one: a set holds an id once, so with two markers
    // for one gift the first to end would free it while the other still runs.
    Asking(std::set<Id>& asked, Id gift) : ids(asked), id(std::move(gift)) { ids.insert(id); }
    // Runs on every way out of the routine, also when its frame is destroyed while suspended, so a
    // stopped routine does not block the gift for good.
    ~Asking() { ids.erase(id); }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
};

} // namespace

void CoreWebAPI::Awake() {
    instance = this;
    if (isStaging) WebUrls::GetUrl();
    CopyUrls();
    GameRewards::RequestWeeklyRank = [this](const std::string& serverID) {
        StartCoroutine(OtherUserData(serverID, [](std::string_view message) {
            if (GameRewards::instance) GameRewards::instance->OnRankingReady(message, GameVar::PlayerData.weeklyplayers);
        }));
    };
}

void CoreWebAPI::OnDestroy() {
    // When a newer component has taken over, instance and the hook belong to it, and an older one
    // being destroyed must leave both alone.
    if (instance != this) return;
    instance = nullptr;
    GameRewards::RequestWeeklyRank = nullptr;
}

void CoreWebAPI::CopyUrls() {
    urlRegister = WebUrls::usercreate;
    urlUpdateSession = WebUrls::urlUpdateSession;
    urlGetServerID = WebUrls::urlGetServerID;
    urlCheckAppleId = WebUrls::urlCheckAppleId;
    urlDashboard = WebUrls::urlDashboard;
    urlSocialLeaderBoard = WebUrls::urlSocialLeaderboard;
    urlGetOtherPlayerdata = WebUrls::urlGEtOtherplayerData;
    urlSendGift = WebUrls::urlSendGift;
    urlReceivedGifts = WebUrls::urlReceivedGifts;
    urlConsumeGift = WebUrls::urlConsumeGift;
    urlFeedback = WebUrls::urlFeedback;
    urlFeedbackChat = WebUrls::urlFeedbackChat;
    urlRevokeSecret = WebUrls::urlRevokeSecret;
}

// Asked before registration and session updates. The other requests go out regardless and meet a
// missing network as a network error.
bool CoreWebAPI::CheckInternet() const { return platform::Reachability::instance().isReachable(); }

engine::Routine CoreWebAPI::RigsterUser() {
    if (!CheckInternet()) co_return;
    // One at a time: a start-up registration still waiting on a slow service is not doubled by
    // the home scene's retries. Shared, so a routine stopped mid-flight still frees it.
    if (*registering_) co_return;
    *registering_ = true;
    struct Release {
        std::shared_ptr<bool> flag;
        ~Release() { *flag = false; }
    } release{registering_};
    auto body = HttpRequest::Post(urlRegister, wire::ToJson(RegisterUserRequest{}));
    const auto request = http().Send(withJson(body));
    co_await request;
    if (!answered(*request, "registration")) co_return;
    const auto header = readAnswer<UserRegistrationHeader>(*request, "registration");
    if (!header || !header->success) co_return;
    if (header->payload.id <= 0 || header->payload.secret.empty()) {
        engine::Log::Warning("registration: the answer carries no usable id and secret");
        co_return;
    }
    if (!LP::serverID.empty()) co_return; // another registration or a restore won meanwhile; keep that account
    LP::serverID = std::to_string(header->payload.id);
    LP::name = "Guest" + LP::serverID;
    LP::accountSecret = header->payload.secret;
    LP::SaveLocalPlayer();
}

std::shared_ptr<WebRequest> CoreWebAPI::SendSession(std::optional<double> timeoutSeconds) {
    if (GameRewards::instance) GameRewards::instance->SaveRewardData();
    UserSession session = PlayerWireForm::Session();
    // The service takes a gift's chips off once it has stored the gift; until then the chips
    // held for it are still the player's to give, so the service's copy counts them.
    std::int64_t held = 0;
    for (const GiftSending& sending : GiftsSending::Load().gifts) held = ChipCredit::Add(held, std::max<std::int64_t>(0, sending.amount));
    if (held > 0) session.balance = std::to_string(ChipCredit::Add(LP::balance, held));
    auto request = HttpRequest::Patch(urlUpdateSession + segment(LP::serverID), wire::ToJson(session));
    withSecret(withJson(request));
    if (timeoutSeconds) request.timeout(*timeoutSeconds);
    // Linking the social id to this account needs the network's proof.
    if (!LP::facebookID.empty()) withSocialToken(request, socialToken);
    return http().Send(std::move(request));
}

engine::Routine CoreWebAPI::UpdateUserSeesion() {
    if (!CheckInternet() || LP::serverID.empty()) co_return;
    // A shared copy, so the line still exists for the release below even if the component is gone
    // when this frame is destroyed.
    const auto line = session_;
    // Set before the in-flight test, so a call that returns at once still leaves its wish behind.
    // Three calls during one running update lead to one further update, not three.
    line->wanted = true;
    if (line->inFlight) co_return; // the update in flight sends the newest record once answered

    // Declared after line and so destroyed before it. Without it, a routine stopped during the
    // wait would leave inFlight set, and later calls would return without sending.
    struct Release {
        SessionLine& line;
        ~Release() { line.inFlight.reset(); }
    } release{*line};
    while (line->wanted && CheckInternet() && !LP::serverID.empty()) {
        // Cleared before the body is built: a request made during the wait sets it again and earns
        // another round. A failed update is logged but not repeated unless a newer one was asked
        // for.
        line->wanted = false;
        line->inFlight = SendSession(); // the body is built now, so it is the newest record
        // Held separately because FinishBeforeQuit may reset inFlight while this routine is
        // suspended.
        const auto request = line->inFlight;
        co_await request;
        accepted(*request, "session update");
    }
}

engine::Routine CoreWebAPI::UploadNewestRecord(double seconds, Done onDone) {
    if (!CheckInternet() || LP::serverID.empty()) {
        report(onDone, false);
        co_return;
    }
    const auto line = session_;
    const double until = engine().realtimeSinceStartup() + seconds;
    while (line->inFlight && engine().realtimeSinceStartup() < until) co_await engine::NextFrame{};
    if (line->inFlight) {
        engine::Log::Warning("newest record: the update before it is still unanswered");
        report(onDone, false);
        co_return;
    }
    bool taken = false;
    {
        struct Release {
            SessionLine& line;
            ~Release() { line.inFlight.reset(); }
        } release{*line};
        line->wanted = false;
        line->inFlight = SendSession(std::max(1.0, until - engine().realtimeSinceStartup()));
        const auto request = line->inFlight;
        co_await request;
        taken = accepted(*request, "newest record");
    }
    if (line->wanted) StartCoroutine(UpdateUserSeesion()); // asked for while this one was out
    report(onDone, taken);
}

engine::Routine CoreWebAPI::CheckServerHasFBID() {
    // Keeps the part before the first comma: "123,Ann" gives "123". Without a comma, find returns
    // npos and the whole id is used.
    const std::string socialId = LP::facebookID.substr(0, LP::facebookID.find(','));
    if (socialId.empty()) {
        engine::Log::Warning("account look-up: no social id");
        co_return;
    }
    co_await LookUpAccount(urlGetServerID + segment(socialId), true);
}

// Goes without the social token. The "@" of the address is sent as "%40".
engine::Routine CoreWebAPI::CheckServerHasAppleId() { co_await LookUpAccount(urlCheckAppleId + segment(LP::emailID), false); }

engine::Routine CoreWebAPI::LookUpAccount(std::string url, bool withToken) {
    auto get = HttpRequest::Get(std::move(url));
    if (withToken) withSocialToken(get, socialToken);
    const auto request = http().Send(std::move(get));
    co_await request;
    // A refusal, a failure or an unreadable answer grants nothing: only "not known" does.
    if (!answered(*request, "account look-up")) co_return;
    const auto header = readAnswer<UserRegistrationHeader>(*request, "account look-up");
    if (!header) co_return;
    if (header->success) {
        if (!PlayerWireForm::Restore(header->payload)) co_return; // stops there, unsaved
        if (GameRewards::instance) GameRewards::instance->GetRewardData();
        LP::SaveLocalPlayer();
        accountRestored.Invoke();
        co_return;
    }
    LP::balance = ChipCredit::Add(LP::balance, WelcomeBonus);
    LP::SaveLocalPlayer();
    welcomeBonusGranted.Invoke();
}

// Looser than the other look-ups: the status is not tested, so a 404 whose body reads as a
// DashboardHeader still reaches the handler. A network failure or an unreadable body does not call
// it.
engine::Routine CoreWebAPI::UpdateDashboard(DashboardHandler callBackSuccess) {
    const auto request = http().Send(HttpRequest::Get(urlDashboard + segment(LP::serverID)));
    co_await request;
    // Handed over whatever its "success": the leaderboard screen decides what to show.
    if (!request->isDone() || request->isNetworkError()) {
        engine::Log::Warning("weekly leaderboard: " + request->error());
        co_return;
    }
    if (const auto header = readAnswer<DashboardHeader>(*request, "weekly leaderboard"); header && callBackSuccess)
        callBackSuccess(*header);
}

// Calls onFriends only for a 2xx answer with success true; on failure nothing is called, so a
// caller must not wait for it.
engine::Routine CoreWebAPI::GetFaceBookLeaderboard(std::string FbList, DashboardHandler onFriends) {
    SocialLeaderboardRequest body;
    body.list = std::move(FbList);
    auto post = HttpRequest::Post(urlSocialLeaderBoard, wire::ToJson(body));
    const auto request = http().Send(withJson(post));
    co_await request;
    if (!answered(*request, "friends leaderboard")) co_return;
    if (const auto header = readAnswer<DashboardHeader>(*request, "friends leaderboard"); header && header->success && onFriends)
        onFriends(*header);
}

engine::Routine CoreWebAPI::OtherUserData(std::string otheruserid, std::function<void(std::string_view)> OndataRecieve) {
    auto get = HttpRequest::Get(urlGetOtherPlayerdata + segment(otheruserid));
    const auto request = http().Send(withJson(get));
    co_await request;
    if (!answered(*request, "player data")) co_return;
    const auto header = readAnswer<OtherPlayerHeader>(*request, "player data");
    if (!header || !header->success) co_return;
    // Stored before the callback, because the view passed on points into this global's message and
    // not into the routine's local header. It holds until PlayerData is next overwritten.
    GameVar::PlayerData = *header;
    if (OndataRecieve) OndataRecieve(GameVar::PlayerData.message);
}

// Holds no chips, writes no journal and sends no request key. A false result also covers a lost
// answer, after which the service may still have the request.
engine::Routine CoreWebAPI::SendFriendGift(Gift gift, Done onDone) {
    auto post = HttpRequest::Post(urlSendGift, wire::ToJson(gift));
    const auto request = http().Send(withSecret(withJson(post)));
    co_await request;
    report(onDone, accepted(*request, "gift"));
}

bool CoreWebAPI::SendChipGift(Gift gift, std::int64_t amount, SentDone onDone) {
    if (amount <= 0 || LP::balance < amount) return false;
    GiftSending sending{RequestKey::New(), amount, std::move(gift)};
    const std::string key = sending.key;
    auto journal = GiftsSending::Load();
    journal.Add(std::move(sending));
    journal.Store();
    LP::balance -= amount;
    LP::SaveLocalPlayer(); // held and recorded in one save
    StartCoroutine(sendChips(key, std::move(onDone)));
    return true;
}

engine::Routine CoreWebAPI::sendChips(std::string key, SentDone onDone) {
    bool retryOnConflict = true;
    const auto finish = [&onDone](GiftOutcome how) {
        if (onDone) onDone(how);
    };
    if (sending_.contains(key)) {
        finish(GiftOutcome::Unanswered);
        co_return;
    }
    // Settled meanwhile by another run of the settlement: nothing to send, nothing to apply.
    const auto journal = GiftsSending::Load();
    const auto found = std::find_if(journal.gifts.begin(), journal.gifts.end(), [&key](const GiftSending& g) { return g.key == key; });
    if (found == journal.gifts.end()) {
        finish(GiftOutcome::Unanswered);
        co_return;
    }
    const GiftSending sending = *found;
    const Asking asking{sending_, key};

    std::shared_ptr<WebRequest> request;
    long status = 0;
    for (bool again = true; again;) {
        auto post = HttpRequest::Post(urlSendGift, wire::ToJson(sending.gift));
        post.header(std::string(wire::ServiceHeaders::requestKey), key);
        request = http().Send(withSecret(withJson(post)));
        co_await request;
        status = request->isDone() && !request->isNetworkError() ? request->responseCode() : 0;
        // The service's copy of the balance is older than this device's: it gets the newest
        // record, then the same gift (the same key) once more.
        again = status == 409 && std::exchange(retryOnConflict, false);
        if (again) {
            answered(*request, "chip gift"); // logs why
            co_await UpdateUserSeesion();
            co_await engine::WaitUntil{[this] { return !session_->inFlight; }};
        }
    }
    const bool refused = status >= 400 && status < 500;
    const bool taken = !refused && accepted(*request, "chip gift");
    if (!taken && !refused) {
        // Whether the service created it is unknown: the chips stay held, the same key goes again.
        engine::Log::Warning("chip gift: no certain answer; sent again later");
        finish(GiftOutcome::Unanswered);
        co_return;
    }
    if (refused) answered(*request, "chip gift"); // logs why
    auto now = GiftsSending::Load();
    if (!now.Remove(key)) {
        finish(GiftOutcome::Unanswered);
        co_return;
    }
    now.Store();
    if (taken) {
        LP::DailySendGiftCount += 1;
        GameRewards::RewardsTaskVariable.GiftCount += 1;
    } else {
        LP::balance = ChipCredit::Add(LP::balance, sending.amount);
    }
    GameRewards::SaveProgress(); // the chips back (or the counts) and the record gone in one save
    if (taken) finish(GiftOutcome::Taken);
    else if (status == 429) finish(GiftOutcome::OverDailyLimit);
    else if (status == 409) finish(GiftOutcome::OverBalance);
    else finish(GiftOutcome::Refused);
}

engine::Routine CoreWebAPI::GetReceivedGifts(std::string userID, Done onDone, int pages) {
    co_await SettleGiftsInFlight();
    std::vector<GiftsPayload> gifts;
    std::int64_t before = 0, waiting = 0;
    bool ok = true;
    for (int page = 0; ok && page < std::max(1, pages); ++page) {
        std::string url = urlReceivedGifts + segment(userID);
        if (before > 0) url += "?before=" + std::to_string(before);
        auto get = HttpRequest::Get(std::move(url));
        const auto request = http().Send(withSecret(get));
        co_await request;
        std::optional<ReceivedGiftsHeader> header;
        if (answered(*request, "received gifts")) header = readAnswer<ReceivedGiftsHeader>(*request, "received gifts");
        ok = header && header->success;
        if (!ok) break;
        gifts.insert(gifts.end(), header->payload.begin(), header->payload.end());
        waiting = std::max<std::int64_t>(header->waiting, static_cast<std::int64_t>(gifts.size()));
        // A page that points nowhere older ends the reading.
        before = header->next > 0 && (before == 0 || header->next < before) ? header->next : 0;
        if (before == 0) break;
    }
    if (ok) {
        RecievGift = std::move(gifts);
        RecievGiftMore = before > 0;
        GameVar::GiftRecievedNo = static_cast<int>(std::min<std::int64_t>(waiting, std::numeric_limits<int>::max()));
    }
    report(onDone, ok);
}

// Only tells the service; it neither credits chips nor records the gift. CollectGift is the one
// that does both.
engine::Routine CoreWebAPI::ConsumeGift(std::int64_t comsumedGiftID, Done onDone) {
    auto patch = HttpRequest::Patch(urlConsumeGift + std::to_string(comsumedGiftID));
    const auto request = http().Send(withSecret(withJson(patch)));
    co_await request;
    report(onDone, accepted(*request, "consume gift"));
}

// A first try as far as collect is concerned: without the retry flag, a 409 is never taken as
// proof of an earlier collection.
engine::Routine CoreWebAPI::CollectGift(std::int64_t giftId, std::int64_t amount, Done onDone) {
    co_await collect(giftId, amount, false, std::move(onDone));
}

engine::Routine CoreWebAPI::SettleGiftsInFlight() {
    bool credited = false;
    for (const GiftInFlight& gift : GiftsInFlight::Load().gifts) {
        // A collection already running settles its own record, so it is passed over instead of
        // being asked for again. The loop further down does the same by key.
        if (collecting_.contains(gift.giftid)) continue;
        co_await collect(gift.giftid, gift.amount, true, [&credited](bool ok) { credited = credited || ok; });
    }
    for (const GiftSending& sending : GiftsSending::Load().gifts) {
        if (sending_.contains(sending.key)) continue;
        // Refused counts as well as Taken: one returned chips, the other raised the gift counts,
        // and either makes the service's copy stale.
        co_await sendChips(sending.key, [&credited](GiftOutcome how) { credited = credited || how != GiftOutcome::Unanswered; });
    }
    // Started rather than awaited, so GetReceivedGifts does not wait for the session update.
    if (credited) StartCoroutine(UpdateUserSeesion()); // the service's copy gets the chips too
}

engine::Routine CoreWebAPI::collect(std::int64_t giftId, std::int64_t amount, bool retry, Done onDone) {
    if (collecting_.contains(giftId)) {
        report(onDone, false);
        co_return;
    }
    const Asking asking{collecting_, giftId};
    auto journal = GiftsInFlight::Load();
    if (amount < 0 || amount > GiftAmounts::largest) {
        // No gift the game offers is that large: a service that lists one is not believed.
        engine::Log::Warning("collect gift " + std::to_string(giftId) + ": " + std::to_string(amount) +
                             " chips is more than any gift; not collected");
        if (journal.Remove(giftId)) {
            journal.Store();
            platform::StoredSettings::instance().Save();
        }
        report(onDone, false);
        co_return;
    }
    journal.Add({giftId, amount, RequestKey::New()}); // a retry keeps the key it was first asked with
    journal.Store();
    platform::StoredSettings::instance().Save();
    const std::string key = journal.Find(giftId)->key;

    auto patch = HttpRequest::Patch(urlConsumeGift + std::to_string(giftId));
    if (!key.empty()) patch.header(std::string(wire::ServiceHeaders::requestKey), key);
    const auto request = http().Send(withSecret(withJson(patch)));
    co_await request;
    if (!request->isDone() || request->isNetworkError() || request->responseCode() >= 500) {
        // Whether the service consumed it is unknown: it stays in flight for the next try.
        engine::Log::Warning("collect gift " + std::to_string(giftId) + ": no answer; tried again later");
        report(onDone, false);
        co_return;
    }
    const bool taken = accepted(*request, "collect gift");
    // A keyed repeat of the try that took it is answered as that try was, so consumed already
    // means another device collected it. A record from before keys cannot tell: its unanswered
    // try is taken to be the one that consumed it.
    const bool takenBefore = !taken && retry && key.empty() && request->responseCode() == 409;
    journal = GiftsInFlight::Load();
    journal.Remove(giftId);
    journal.Store();
    if (taken || takenBefore) {
        LP::balance = ChipCredit::Add(LP::balance, amount);
        LP::SaveLocalPlayer(); // credit and removal in one save
    } else {
        platform::StoredSettings::instance().Save();
    }
    report(onDone, taken || takenBefore);
}

engine::Routine CoreWebAPI::RevokeSecret(std::string secret, Done onDone) {
    if (secret.empty()) co_return;
    const auto line = session_;
    // A plain pointer: a temporary holding a shared_ptr is destroyed twice in a co_await here.
    const SessionLine* waiting = line.get();
    if (waiting->inFlight) co_await engine::WaitUntil{[waiting] { return !waiting->inFlight; }};
    auto post = HttpRequest::Post(urlRevokeSecret, "{}");
    post.header(std::string(wire::ServiceHeaders::authorization), std::string(wire::ServiceHeaders::bearerPrefix) + secret);
    const auto request = http().Send(withJson(post));
    co_await request;
    report(onDone, accepted(*request, "secret revocation"));
}

// Leaves chatlist alone; FeedbackAllMessage is what fetches the history again.
engine::Routine CoreWebAPI::SubmitFeekback(std::string feedbackMessage, Done onDone) {
    const FeedbackPayload message{"1", LP::serverID, LP::name, std::move(feedbackMessage), "", FeedbackLanguage, "1"};
    auto post = HttpRequest::Post(urlFeedback, wire::ToJson(message));
    const auto request = http().Send(withSecret(withJson(post)));
    co_await request;
    report(onDone, accepted(*request, "feedback"));
}

engine::Routine CoreWebAPI::FeedbackAllMessage(Done onDone) {
    chatlist.clear(); // before any answer can arrive: a failed fetch leaves it empty
    auto get = HttpRequest::Get(urlFeedbackChat + segment(LP::serverID));
    const auto request = http().Send(withSecret(withJson(get)));
    co_await request;
    std::optional<FeedbackHeader> header;
    if (answered(*request, "feedback history")) header = readAnswer<FeedbackHeader>(*request, "feedback history");
    const bool ok = header && header->success;
    if (ok) chatlist.insert(chatlist.end(), header->payload.begin(), header->payload.end());
    report(onDone, ok);
}

// Drives the client by hand until nothing is in flight or the time is up. Requests still open at
// the deadline are not cancelled here.
void CoreWebAPI::FinishBeforeQuit(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto& client = http();
    while (true) {
        client.Poll();
        // The frame loop no longer resumes the routine that waits, so the newest record waiting
        // behind an answered update goes out from here.
        if (session_->inFlight && session_->inFlight->isDone()) {
            // Emptying the slot first lets the waiting update take it. wanted is cleared with that
            // send, so one more update goes out, not a series.
            session_->inFlight.reset();
            if (session_->wanted && CheckInternet() && !LP::serverID.empty()) {
                session_->wanted = false;
                session_->inFlight = SendSession();
            }
        }
        // Tested after the session step, so an update sent just above still counts as in flight
        // and is waited for.
        if (client.inFlight() == 0) return;
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return;
        // Waits at most 50 ms at a time, and less near the end: with 0.02 s left it waits 0.02 s.
        // That keeps the polling and the deadline check regular.
        client.waitForActivity(std::min(left, 0.05));
    }
}

