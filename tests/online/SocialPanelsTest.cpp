// The gifts, leaderboards and feedback panels on their scene trees, against scripted answers.
#include "online/HomeSceneFeedback.h"
#include "online/HomeSceneGift.h"
#include "online/CoreWebAPI.h"
#include "online/GiftsInFlight.h"
#include "online/GiftsSending.h"
#include "wire/ServicePaths.h"
#include "wire/UserSession.h"
#include "online/HomeSceneRank.h"
#include "online/RankElement.h"
#include "platform/engine/Image.h"

#include <algorithm>
#include <limits>
#include "profile/GameRewards.h"
#include "profile/GameVar.h"
#include "profile/PlayerTimeStamps.h"
#include "scenes/home/FeedbackPanelBuilder.h"
#include "scenes/home/GiftPanelBuilder.h"
#include "scenes/home/RankPanelBuilder.h"
#include "tests/online/SocialFixture.h"

namespace {

using Answer = platform::ScriptedHttpClient::Answer;
const std::string Ok = R"({"message":"","success":true})";

// Player 1001 is logged in and has one friend, Bob (1002). The tests drive the panel through its
// controls and compare the balance, the toasts, the requests sent and the two stored records:
// GiftsInFlight for collections and GiftsSending for sends.
class GiftPanelTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // `gifts` is null until this has run. The build step, the login and the scripted answers
        // are all in place before start() is called.
        build = [this](engine::Element& c) { gifts = &GiftPanelBuilder::Build(c); };
        social->startLoggedIn("1001");
        LocalPlayer::isLoggedIn = true;
        LocalPlayer::facebookID = "1001";
        social->graph[CoreFaceBook::FriendsQuery] = R"({"data":[{"id":"1002","name":"Bob Jones"}]})";
        // `waiting` is read when the request arrives, not when the responder is set, so a test can
        // replace the list at any time before Display(). Other addresses get nullopt, which leaves
        // them without an answer from here.
        http->SetResponder([this](const platform::HttpRequest& r) -> std::optional<Answer> {
            if (r.url == std::string(Base) + "sendgift/1/1001") return Answer::Ok(waiting);
            return std::nullopt;
        });
        start();
    }
    HomeSceneGift* gifts = nullptr;
    std::string waiting = R"({"message":"","payload":[],"success":true})";
};

TEST_F(GiftPanelTest, ChipsAreHeldWhileSentKeptWhenTakenAndGivenBackWhenRefused) {
    LocalPlayer::balance = 5000;
    gifts->Display();
    frames();
    press("send");
    press("giftsend");
    // The second argument delays the answer by some frames, so the balance can be checked while
    // the request is still open.
    http->Enqueue("POST", std::string(Base) + "creategift", Answer::Ok(Ok, 3));
    press("amount5000");
    EXPECT_EQ(LocalPlayer::balance.get(), 0) << "the whole balance may be sent, and is held at once";
    frames(5);
    EXPECT_EQ(LocalPlayer::balance.get(), 0);
    EXPECT_TRUE(shows(HomeSceneGift::GiftSent));
    EXPECT_EQ(LocalPlayer::DailySendGiftCount, 1);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.GiftCount, 1);

    LocalPlayer::balance = 5000;
    press("giftsend");
    // The 5000 chips are taken when the amount is pressed and come back with the refusal. The
    // record of the send must go as well, or a later settlement would send the gift again.
    http->Enqueue("POST", std::string(Base) + "creategift", Answer::Status(403, R"({"message":"not yours","success":false})"));
    press("amount5000");
    frames(5);
    EXPECT_EQ(LocalPlayer::balance.get(), 5000) << "a gift the service refused costs nothing";
    EXPECT_TRUE(GiftsSending::Load().gifts.empty());
    EXPECT_TRUE(shows(HomeSceneGift::GiftNotAllowed));
    // Both counters still hold the 1 from the first gift: they count gifts taken by the service,
    // not tries.
    EXPECT_EQ(LocalPlayer::DailySendGiftCount, 1);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.GiftCount, 1);

    press("giftsend");
    // 50000 is more than the balance of 5000, so the panel refuses it with its own message and
    // holds nothing.
    press("amount50000");
    EXPECT_TRUE(shows(HomeSceneGift::NotEnoughMoney));
    EXPECT_EQ(LocalPlayer::balance.get(), 5000);
}

TEST_F(GiftPanelTest, ARefusedGiftGivesTheChipsBackAndSaysWhyAndAStaleBalanceIsSentFirst) {
    const std::string create = std::string(Base) + "creategift";
    // 41 is the player's id on the server, as opposed to the Facebook id 1001 used for gifts.
    const std::string session = std::string(Base) + "usersession/41";
    const auto refusal = [](long status) { return Answer::Status(status, R"({"message":"no","success":false})"); };
    struct Case {
        const char* name;
        std::vector<Answer> answers;   // to the creategift tries, in order
        std::int64_t balanceAfter;
        const char* toast;
        std::size_t sessionsSent;
    };
    // A 409 means that the service's copy of the balance is stale. The panel then patches the
    // session once and tries the gift again: 5000 - 1000 = 4000 if that is taken. A second 409
    // ends it, with two tries, one session update and the chips back.
    const Case cases[] = {
        {"over the daily limit", {refusal(429)}, 5000, HomeSceneGift::GiftOverDailyLimit, 0},
        {"not allowed", {refusal(400)}, 5000, HomeSceneGift::GiftNotAllowed, 0},
        {"stale balance, then taken", {refusal(409), Answer::Ok(Ok)}, 4000, HomeSceneGift::GiftSent, 1},
        {"stale balance twice", {refusal(409), refusal(409)}, 5000, HomeSceneGift::GiftOverBalance, 1},
    };
    gifts->Display();
    frames();
    press("send");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of earlier cases would otherwise be counted in the sizes checked below.
        http->ClearSent();
        LocalPlayer::balance = 5000;
        for (const Answer& answer : c.answers) http->Enqueue("POST", create, answer);
        // Queued for each case, though only the two stale ones need a session update before the
        // gift is settled.
        http->Enqueue("PATCH", session, Answer::Ok(Ok));
        press("giftsend");
        press("amount1000");
        // Enough frames for the longest path: the gift, the session update and the second try.
        frames(12);
        EXPECT_EQ(LocalPlayer::balance.get(), c.balanceAfter);
        EXPECT_TRUE(GiftsSending::Load().gifts.empty());
        EXPECT_TRUE(shows(c.toast));
        // One try per scripted answer, so a 429 or 400 is not followed by another.
        EXPECT_EQ(sentTo("creategift").size(), c.answers.size());
        std::vector<platform::HttpRequest> sessions;
        for (const auto& r : http->sent())
            if (r.url == session) sessions.push_back(r);
        ASSERT_EQ(sessions.size(), c.sessionsSent);
        // The first two cases send no session, and front() on an empty vector is undefined.
        if (!sessions.empty()) {
            // Sent while the gift's chips were held: they are still the player's to give.
            UserSession sent;
            ASSERT_TRUE(wire::FromJson(sessions.front().body, sent));
            // LocalPlayer::balance is 4000 at this moment. Sending that would make the service
            // check the gift against a balance from which it had already been subtracted.
            EXPECT_EQ(sent.balance, "5000");
        }
        http->Enqueue("PATCH", session, Answer::Ok(Ok)); // whatever update the settling starts
        frames(12);
    }
}

TEST_F(GiftPanelTest, NoGiftAboveTheLargestOfferedIsCreditedAndNoCreditWraps) {
    // Gift 7 carries the largest 64-bit integer as its amount and gift 8 carries 50000, the
    // largest amount accepted here.
    waiting = R"({"message":"","payload":[)"
              R"({"appid":"1","from_username":"Mal","giftfrom":"1002","giftid":7,"giftname":"9223372036854775807","giftto":"1001","gifttype":1},)"
              R"({"appid":"1","from_username":"Bob","giftfrom":"1002","giftid":8,"giftname":"50000","giftto":"1001","gifttype":1}],"success":true})";
    LocalPlayer::balance = 1000;
    gifts->Display();
    frames();
    // Rows are named by their place in the list, so gift0 is the oversized gift 7 and gift1 is
    // gift 8.
    eng->input().PressControl(*eng->FindByName("gift0")->Find("collect"));
    frames(6);
    EXPECT_TRUE(sentTo("giftpatch/").empty()) << "not even consumed: it can still be ignored";
    EXPECT_EQ(LocalPlayer::balance.get(), 1000);
    EXPECT_TRUE(shows(HomeSceneGift::GiftTooLarge));

    // A collection recorded with such an amount (a damaged record) is dropped unpaid.
    GiftsInFlight journal;
    // The fields are the gift's id, its amount and the request key. Storing the entry by hand
    // stands for a collection that was begun earlier.
    journal.Add({7, std::numeric_limits<std::int64_t>::max(), "abc"});
    journal.Store();
    // Starts as true so that the check below also proves that the callback ran and reported false.
    bool credited = true;
    auto* web = CoreWebAPI::instance.get();
    // Calling CollectGift directly goes past the panel's own check, so the limit has to hold here
    // as well. The record is removed, otherwise each later fetch would try it again.
    web->StartCoroutine(web->CollectGift(7, std::numeric_limits<std::int64_t>::max(), [&credited](bool ok) { credited = ok; }));
    frames(4);
    EXPECT_FALSE(credited);
    EXPECT_TRUE(GiftsInFlight::Load().gifts.empty());
    EXPECT_EQ(LocalPlayer::balance.get(), 1000);

    // The largest gift on the largest balance keeps it the largest.
    LocalPlayer::balance = std::numeric_limits<std::int64_t>::max() - 10;
    http->Enqueue("PATCH", std::string(Base) + "giftpatch/8", Answer::Ok(Ok));
    eng->input().PressControl(*eng->FindByName("gift1")->Find("collect"));
    frames(8);
    EXPECT_EQ(LocalPlayer::balance.get(), std::numeric_limits<std::int64_t>::max());
}

// The list comes newest first and in pages. "next" is the id to ask before and 0 when nothing
// older is left; "waiting" counts the gifts on all pages.
TEST_F(GiftPanelTest, OlderGiftsArePagedInWithTheMoreControl) {
    const auto row = [](int id) {
        return R"({"appid":"1","from_username":"Bob","giftfrom":"1002","giftid":)" + std::to_string(id) +
               R"(,"giftname":"10","giftto":"1001","gifttype":1})";
    };
    // Two rows, 90 and 80, of three waiting: the cursor 80 makes the panel ask for ?before=80.
    waiting = R"({"message":"","payload":[)" + row(90) + "," + row(80) + R"(],"success":true,"next":80,"waiting":3})";
    const std::string older = R"({"message":"","payload":[)" + row(5) + R"(],"success":true,"next":0,"waiting":3})";
    // This replaces the fixture's responder, so it has to answer the first page as well as the
    // older one.
    http->SetResponder([&](const platform::HttpRequest& r) -> std::optional<Answer> {
        if (r.url == std::string(Base) + "sendgift/1/1001") return Answer::Ok(waiting);
        if (r.url == std::string(Base) + "sendgift/1/1001?before=80") return Answer::Ok(older);
        return std::nullopt;
    });
    gifts->Display();
    frames();
    EXPECT_EQ(GameVar::GiftRecievedNo, 3) << "every gift waiting, not the page";
    EXPECT_EQ(gifts->recievedGifts.size(), 2u);
    ASSERT_TRUE(gifts->moreGifts->activeSelf());
    press("more");
    frames(6);
    // The older page is appended to the two rows already there, so gift 5 ends up last.
    ASSERT_EQ(gifts->recievedGifts.size(), 3u);
    EXPECT_EQ(gifts->recievedGifts.back().giftid, 5);
    // The second page's "next" of 0 hides the control.
    EXPECT_FALSE(gifts->moreGifts->activeSelf());
}

TEST_F(GiftPanelTest, ARequestOffersSendAndAGiftIsCreditedOnceAfterItsConsumption) {
    // Gift 7 has type 1 and an amount. Entry 8 has type 3 and amount 0, which is a request for
    // chips: it is shown as "Request" and offers an answer instead of a collection.
    waiting = R"({"message":"","payload":[)"
              R"({"appid":"1","from_username":"Bob","giftfrom":"1002","giftid":7,"giftname":"2500","giftto":"1001","gifttype":1},)"
              R"({"appid":"1","from_username":"Bob","giftfrom":"1002","giftid":8,"giftname":"0","giftto":"1001","gifttype":3}],"success":true})";
    LocalPlayer::balance = 1000;
    gifts->Display();
    frames();
    engine::Element* gift = eng->FindByName("gift0");
    engine::Element* request = eng->FindByName("gift1");
    ASSERT_TRUE(gift && request);
    EXPECT_EQ(gift->Find("GiftAmount")->GetComponent<engine::Text>()->text, "$2500");
    EXPECT_EQ(request->Find("GiftAmount")->GetComponent<engine::Text>()->text, "Request");
    EXPECT_FALSE(request->Find("collect")->activeSelf());
    EXPECT_TRUE(request->Find("answer")->activeSelf());
    EXPECT_TRUE(gift->Find("collect")->activeSelf());

    http->Enqueue("PATCH", std::string(Base) + "giftpatch/7", Answer::Ok(Ok, 4));
    // Pressed twice before the delayed answer arrives. The second press must not send another
    // PATCH or credit again: 1000 + 2500 = 3500 with one request.
    eng->input().PressControl(*gift->Find("collect"));
    eng->input().PressControl(*gift->Find("collect"));
    // A single frame, fewer than the answer's delay, so the request is still open when the balance
    // is checked.
    eng->Tick();
    EXPECT_EQ(LocalPlayer::balance.get(), 1000) << "nothing is credited before the service consumed it";
    frames(6);
    EXPECT_EQ(LocalPlayer::balance.get(), 3500);
    EXPECT_EQ(sentTo("giftpatch/").size(), 1u);

    // Another device collected it first: the refusal credits nothing.
    http->Enqueue("PATCH", std::string(Base) + "giftpatch/7", Answer::Status(409, R"({"message":"consumed","success":false})"));
    // The handler is called directly with the row's id and amount as text, since the gift has
    // already been collected through its control.
    gifts->OnGiftCollectButtonClick("7", "2500");
    frames(6);
    EXPECT_EQ(LocalPlayer::balance.get(), 3500);
    EXPECT_TRUE(shows(HomeSceneGift::CollectFailed));
}

// The key a creategift or giftpatch went with; empty when it had none.
std::string requestKeyOf(const platform::HttpRequest& request) {
    // The first header with this name decides; later ones are not looked at.
    for (const auto& h : request.headers)
        if (h.name == wire::ServiceHeaders::requestKey) return h.value;
    return {};
}

// The keys of the requests sent to `url`, in order.
std::vector<std::string> keysSentTo(const platform::ScriptedHttpClient& http, const std::string& url) {
    std::vector<std::string> keys;
    for (const auto& r : http.sent())
        if (r.url == url) keys.push_back(requestKeyOf(r));
    return keys;
}

// A collection whose outcome is unknown is neither credited nor forgotten. It stays recorded with
// its key, so the service can recognise a repeat, and the next list fetch asks again until there
// is a clear answer.
TEST_F(GiftPanelTest, AnUnansweredCollectionStaysInFlightAndIsRetriedWithItsKeyUntilSettledOnce) {
    const std::string patch = std::string(Base) + "giftpatch/7";
    const auto keysSent = [this, &patch] { return keysSentTo(*http, patch); };
    // `retry` is the answer to the request made by the list fetch, and `balanceAfter` starts from
    // 1000: 3500 when the 2500 is credited, 1000 when the record is dropped unpaid.
    struct Case {
        const char* name;
        Answer retry;
        std::int64_t balanceAfter;
    };
    const Case cases[] = {
        // The service answers a repeat of the consume that took the gift as it did then.
        {"taken by the unanswered try", Answer::Ok(R"({"message":"gift consumed","success":true})"), 3500},
        // Consumed already, though asked with this device's key: another device collected it.
        {"taken by another device", Answer::Status(409, R"({"message":"consumed","success":false})"), 1000},
        {"unknown to the service", Answer::Status(404, R"({"message":"no such gift","success":false})"), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests still running from the last case could use up this one's answers or show up
        // among its keys.
        frames(20); // the last case's refreshes done
        LocalPlayer::balance = 1000;
        http->ClearSent();
        // A lost answer and a failing service both leave it unknown whether the gift was consumed.
        for (const Answer& unknown : {Answer::NetworkError("reset"), Answer::Status(503, R"({"message":"busy","success":false})")}) {
            http->Enqueue("PATCH", patch, unknown);
            // The second click finds the gift already recorded and uses that record's key again
            // instead of making a new one.
            gifts->OnGiftCollectButtonClick("7", "2500");
            frames(6);
            EXPECT_EQ(LocalPlayer::balance.get(), 1000);
            EXPECT_TRUE(GiftsInFlight::Load().Contains(7));
        }
        // The next list fetch retries first.
        http->Enqueue("PATCH", patch, c.retry);
        // Fetching the list settles recorded collections before it asks for the gifts, so no
        // further click is needed.
        web->StartCoroutine(web->GetReceivedGifts("1001"));
        frames(8);
        EXPECT_EQ(LocalPlayer::balance.get(), c.balanceAfter);
        EXPECT_FALSE(GiftsInFlight::Load().Contains(7));
        // With the record gone, this fetch must send no further PATCH, which the count of three
        // keys below confirms.
        web->StartCoroutine(web->GetReceivedGifts("1001"));
        frames(8);
        EXPECT_EQ(LocalPlayer::balance.get(), c.balanceAfter) << "settled once";
        const auto keys = keysSent();
        // Two clicks and one retry. All three carry the same 32-character key, which is how the
        // service can tell a repeat from a new request.
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_EQ(keys[0].size(), 32u);
        EXPECT_EQ(keys[1], keys[0]);
        EXPECT_EQ(keys[2], keys[0]);
    }
}

TEST_F(GiftPanelTest, ACollectionRecordedBeforeKeysTakesConsumedAlreadyOnItsRetryAsItsOwn) {
    LocalPlayer::balance = 1000;
    // Written as raw JSON because the record has no key field, which GiftsInFlight must still be
    // able to load.
    platform::StoredSettings::instance().SetString(GiftInFlight::StoredKey, R"({"gifts":[{"giftid":7,"amount":2500}]})");
    const std::string patch = std::string(Base) + "giftpatch/7";
    // The same 409 that pays nothing for a record with a key pays here: without a key the service
    // cannot tell this device's earlier try from another's, so the player gets the benefit, 1000 +
    // 2500 = 3500.
    http->Enqueue("PATCH", patch, Answer::Status(409, R"({"message":"consumed","success":false})"));
    web->StartCoroutine(web->GetReceivedGifts("1001"));
    frames(8);
    EXPECT_EQ(LocalPlayer::balance.get(), 3500);
    EXPECT_FALSE(GiftsInFlight::Load().Contains(7));
    for (const auto& r : http->sent()) {
        // The list fetches are among the sent requests too; only the PATCH for the gift matters
        // here.
        if (r.url == patch) {
            EXPECT_EQ(requestKeyOf(r), "") << "a keyless record is asked without a key";
        }
    }
}

// Two sends end without a clear answer, so their chips stay held and both stay recorded. A list
// fetch sends them again, and each one is then settled on its own by being taken, refused or kept
// for the next fetch.
TEST_F(GiftPanelTest, AnUnansweredSendStaysHeldAndIsResentWithItsKeyUntilTakenOrRefusedOnce) {
    const std::string create = std::string(Base) + "creategift";
    const auto keysSent = [this, &create] { return keysSentTo(*http, create); };
    // `resend` answers the second send when it is repeated. The first is refused at the end in
    // both cases, so only the second decides the final balance and count.
    struct Case {
        const char* name;
        Answer resend;
        std::int64_t balanceAfter;
        int sentCount;
    };
    const Case cases[] = {
        {"refused on the resend", Answer::Status(400, R"({"message":"bad","success":false})"), 5000, 0},
        {"taken on the resend", Answer::Ok(Ok), 4000, 1},
    };
    gifts->Display();
    frames();
    press("send");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance and both counters are set back because the cases run on one panel and the
        // second would otherwise start from the results of the first.
        LocalPlayer::balance = 5000;
        LocalPlayer::DailySendGiftCount = 0;
        GameRewards::RewardsTaskVariable.GiftCount = 0;
        http->ClearSent();
        // A lost answer and a failing service both leave it unknown whether the gift was made.
        press("giftsend");
        http->Enqueue("POST", create, Answer::NetworkError("reset"));
        press("amount1000");
        frames(5);
        // The panel takes a new gift although the last one is unsettled, and that is how two
        // records come about.
        press("giftsend");
        http->Enqueue("POST", create, Answer::Status(503, R"({"message":"busy","success":false})"));
        press("amount1000");
        frames(5);
        // 5000 - 2 * 1000. Giving chips back here would let the player spend them again although
        // the service may have made the gift.
        EXPECT_EQ(LocalPlayer::balance.get(), 3000) << "both held";
        EXPECT_TRUE(shows(HomeSceneGift::GiftPending));
        const auto first = keysSent();
        // ASSERT, because the keys are indexed below.
        ASSERT_EQ(first.size(), 2u);
        EXPECT_EQ(first[0].size(), 32u);
        EXPECT_NE(first[0], first[1]) << "each send its own key";
        // What a crash leaves: the record in the store, nothing in memory.
        platform::StoredSettings::instance().Save();
        ASSERT_EQ(GiftsSending::Load().gifts.size(), 2u);

        http->ClearSent();
        // Answers are used in the order they are queued and the records are resent oldest first,
        // so this one meets the first send and c.resend meets the second.
        http->Enqueue("POST", create, Answer::NetworkError("reset")); // the first stays unknown
        http->Enqueue("POST", create, c.resend);
        web->StartCoroutine(web->GetReceivedGifts("1001"));
        frames(10);
        EXPECT_EQ(keysSent(), first) << "resent with the same keys";
        // Only the send without an answer is left. The balance is now 4000 if the second was
        // refused and still 3000 if it was taken.
        ASSERT_EQ(GiftsSending::Load().gifts.size(), 1u);
        EXPECT_EQ(GiftsSending::Load().gifts[0].key, first[0]);

        // Settled once: the next fetch resends only the one still unknown.
        http->ClearSent();
        // A 404 counts as a refusal, so the first send's 1000 comes back: 4000 becomes 5000, or
        // 3000 becomes 4000.
        http->Enqueue("POST", create, Answer::Status(404, R"({"message":"gone","success":false})"));
        web->StartCoroutine(web->GetReceivedGifts("1001"));
        frames(10);
        EXPECT_EQ(keysSent(), std::vector<std::string>{first[0]});
        EXPECT_TRUE(GiftsSending::Load().gifts.empty());
        EXPECT_EQ(LocalPlayer::balance.get(), c.balanceAfter) << "every refused send is back, once";
        // A send is counted when the service takes it, even if that is only on a resend;
        // unanswered and refused sends add nothing.
        EXPECT_EQ(LocalPlayer::DailySendGiftCount, c.sentCount);
        EXPECT_EQ(GameRewards::RewardsTaskVariable.GiftCount, c.sentCount);
    }
}

// Two list fetches run at once and both want to settle the same two records. Each record must be
// resent and given back by only one of them.
TEST_F(GiftPanelTest, OverlappingSettlementsGiveARefusedSendBackOnce) {
    const std::string create = std::string(Base) + "creategift";
    LocalPlayer::balance = 5000;
    gifts->Display();
    frames();
    press("send");
    // Leaves two unanswered sends of 1000 each, so the balance stands at 3000 before the
    // settlements begin.
    for (int i = 0; i < 2; ++i) {
        press("giftsend");
        http->Enqueue("POST", create, Answer::NetworkError("reset"));
        press("amount1000");
        frames(3);
    }
    ASSERT_EQ(GiftsSending::Load().gifts.size(), 2u);
    // The first settlement waits long on the first send; the second skips it and settles the
    // other, which the first then finds settled when it gets there.
    http->Enqueue("POST", create, Answer::Status(400, R"({"message":"bad","success":false})", 6));
    http->Enqueue("POST", create, Answer::Status(400, R"({"message":"bad","success":false})"));
    http->Enqueue("POST", create, Answer::Status(400, R"({"message":"bad","success":false})")); // for a stray resend
    // Forgets the requests sent so far but not the answers just queued, so the count at the end
    // covers the two settlements alone.
    http->ClearSent();
    web->StartCoroutine(web->GetReceivedGifts("1001"));
    // One frame lets the first settlement send its request before the second begins; without it
    // the two would not overlap as intended.
    frames(1);
    web->StartCoroutine(web->GetReceivedGifts("1001"));
    frames(12);
    EXPECT_TRUE(GiftsSending::Load().gifts.empty());
    // 3000 + 1000 + 1000. Giving one of them back twice would show as 6000.
    EXPECT_EQ(LocalPlayer::balance.get(), 5000);
    // One POST for each record, so the third queued answer stays unused.
    EXPECT_EQ(std::count_if(http->sent().begin(), http->sent().end(), [&create](const auto& r) { return r.url == create; }), 2);
}

TEST_F(GiftPanelTest, EightFriendsMakeAListTenRowsHigh) {
    std::string data;
    // A comma goes before each entry but the first, which gives ids 2000 to 2007 and names F0 to
    // F7.
    for (int i = 0; i < 8; ++i) data += std::string(i ? "," : "") + R"({"id":")" + std::to_string(2000 + i) + R"(","name":"F)" + std::to_string(i) + "\"}";
    social->graph[CoreFaceBook::FriendsQuery] = R"({"data":[)" + data + "]}";
    gifts->Display();
    frames();
    ASSERT_EQ(gifts->friends.size(), 8u);
    const float row = gifts->contentPage->child(0)->size.height;
    // With a row height of zero the comparison below would hold for any number of rows.
    ASSERT_GT(row, 0);
    // The content is two rows higher than its eight friends need.
    EXPECT_FLOAT_EQ(gifts->contentPage->size.height, 10 * row);
}

TEST_F(GiftPanelTest, AFriendWithIdZeroGetsNoPictureDownload) {
    // The id "0" stands for no account, so there is no picture to ask for; the friend is still
    // listed.
    social->graph[CoreFaceBook::FriendsQuery] = R"({"data":[{"id":"0","name":"Guest"}]})";
    gifts->Display();
    frames();
    ASSERT_EQ(gifts->friends.size(), 1u);
    for (const auto& r : http->sent()) EXPECT_EQ(r.url.find("picture"), std::string::npos) << r.url;
}

// Unlike the feedback fixture, this one does not display its panel, so each test can queue its
// leaderboard before calling Display().
class RankPanelTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        build = [this](engine::Element& c) { rank = &RankPanelBuilder::Build(c, {}); };
        start();
    }
    HomeSceneRank* rank = nullptr;
};

TEST_F(RankPanelTest, WeeklyRowsShowMedalsAlternateTheirBackgroundsAndHighlightTheOwnRowById) {
    std::string rows;
    const char* names[] = {"Ann", "Bo Peep", "Cy", "Dee Dee", "Eve"};
    // Ids run from 40 to 44, which puts the player's 41 on the second row, "Bo Peep".
    for (int i = 0; i < 5; ++i)
        rows += std::string(i ? "," : "") + R"({"id":)" + std::to_string(40 + i) + R"(,"username":")" + names[i] +
                R"(","level":"3","balance":"1500","avatar_id":"","userid":"0"})";
    // The answer's "message" holds the player's own rank, 17 here, which need not match any row in
    // the list.
    http->Enqueue("GET", std::string(Base) + "userleaderboard/1/41",
                  Answer::Ok(R"({"message":"17","payload":[)" + rows + R"(],"success":true,"timeleft":"2026-01-01T00:00:00+00:00"})"));
    // This name matches no row, so a highlight can only come from the id.
    LocalPlayer::name = "Someone Else";
    rank->Display();
    frames();
    ASSERT_TRUE(rank->isDataLoaded);
    // Takes a rank counted from 1, while children are counted from 0.
    auto row = [&](int r) { return rank->WGlobalContainer->child(r - 1)->GetComponent<RankElement>(); };
    // The first three ranks have a background of their own, indexed by rank, and it takes the
    // place of the number.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(row(r)->rannkbgobject->sprite, row(r)->rankBackground[static_cast<std::size_t>(r)]) << r;
        EXPECT_FALSE(row(r)->playerrank->element().activeSelf()) << r;
    }
    // From rank 4 on the two general backgrounds take turns: rank 4 has index 0 and rank 5 index
    // 1.
    EXPECT_EQ(row(4)->rannkbgobject->sprite, row(4)->generalrank[0]);
    EXPECT_EQ(row(5)->rannkbgobject->sprite, row(5)->generalrank[1]);
    EXPECT_EQ(row(4)->playerrank->text, "#4");
    EXPECT_EQ(row(2)->playername->text, "Peep") << "a two-letter first word gives way to the second";
    // "Cy" has two letters as well but no second word to use, so the name shown is empty.
    EXPECT_EQ(row(3)->playername->text, "");
    EXPECT_EQ(row(2)->playername->color, RankElement::Highlight) << "server id 41 is the player's";
    EXPECT_NE(row(1)->playername->color, RankElement::Highlight);
    EXPECT_EQ(rank->localRank->playerrank->text, "#17");

    // Just past the two seconds, after which the details show rank 1 without a press.
    eng->Advance(2.1);
    EXPECT_EQ(rank->otherPlayerName->text, "Ann") << "rank 1 is selected after two seconds";
    EXPECT_EQ(rank->otherplayerRank->text, "#1");
}

TEST_F(RankPanelTest, AHundredRowsShowSixAtATimeAboveThePlayersOwnAndPageByTheArrows) {
    std::string rows;
    // None of the ids 100 to 199 is the player's 41, so the player appears only in the separate
    // row below the list.
    for (int i = 0; i < 100; ++i)
        rows += std::string(i ? "," : "") + R"({"id":)" + std::to_string(100 + i) + R"(,"username":"P)" + std::to_string(i) +
                R"(","level":"3","balance":"1500","avatar_id":"","userid":"0"})";
    http->Enqueue("GET", std::string(Base) + "userleaderboard/1/41",
                  Answer::Ok(R"({"message":"17","payload":[)" + rows + R"(],"success":true,"timeleft":"2026-01-01T00:00:00+00:00"})"));
    rank->Display();
    frames();
    ASSERT_EQ(rank->WGlobalContainer->childCount(), 100);
    // Rows on other pages still exist but are inactive, so only active ones are collected, by name
    // and in order.
    auto shownRanks = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < rank->WGlobalContainer->childCount(); ++i)
            if (rank->WGlobalContainer->child(i)->activeInHierarchy()) out.push_back(rank->WGlobalContainer->child(i)->name);
        return out;
    };
    EXPECT_EQ(shownRanks(), (std::vector<std::string>{"rank1", "rank2", "rank3", "rank4", "rank5", "rank6"}));
    // Positions are centres and y grows upwards, so half the height is added for the top edge here
    // and subtracted for the bottom edge of the rows below.
    const float ownTop = rank->localRank->element().localPosition.y + rank->localRank->element().size.height / 2;
    for (int i = 0; i < 6; ++i) {
        const engine::Element* row = rank->WGlobalContainer->child(i);
        EXPECT_GT(rank->WGlobalContainer->localPosition.y + row->localPosition.y - row->size.height / 2, ownTop) << row->name;
    }
    EXPECT_EQ(eng->FindByName("WGlobalContainerScrollUp"), nullptr) << "nothing above the first page";
    press("WGlobalContainerScrollDown");
    EXPECT_EQ(shownRanks().front(), "rank7");
    // The control disappears on the last page, hence the check before each press. From rank 7,
    // fifteen presses reach the end, so twenty are enough.
    for (int i = 0; i < 20; ++i)
        if (eng->FindByName("WGlobalContainerScrollDown")) press("WGlobalContainerScrollDown");
    // The last page is full: going on in sixes would start at 97 and show four rows, so it stops
    // at 95, the last start with six rows left.
    EXPECT_EQ(shownRanks(), (std::vector<std::string>{"rank95", "rank96", "rank97", "rank98", "rank99", "rank100"}));
    // Going up moves a whole page from where the list stands: 95 - 6 = 89, not back to a multiple
    // of six.
    press("WGlobalContainerScrollUp");
    EXPECT_EQ(shownRanks().front(), "rank89");
}

// TimeLeft takes the start of the week and the present time and splits what is left of seven days
// into a clock and whole days. Passing the same `now` to both keeps the results exact.
TEST(RankRules, TheCountdownOfAWeekThatBeganSevenDaysAgoIsZeroAndThenNegative) {
    const auto now = std::chrono::system_clock::now();
    EXPECT_EQ(HomeSceneRank::TimeLeft(now - std::chrono::hours(24 * 7), now), std::make_pair(std::string("00:00:00 "), std::string("0 Days")));
    // An hour past the end is shown as a negative clock and not held at zero.
    EXPECT_EQ(HomeSceneRank::TimeLeft(now - std::chrono::hours(24 * 7 + 1), now).first, "-01:00:00 ");
    // One day and one minute are gone, which leaves 5 days, 23 hours and 59 minutes.
    EXPECT_EQ(HomeSceneRank::TimeLeft(now - std::chrono::hours(24) - std::chrono::minutes(1), now),
              std::make_pair(std::string("23:59:00 "), std::string("5 Days")));
}

TEST(RankRules, TheFriendsListEndsWithThePlayersOwnQuotedId) {
    EXPECT_EQ(HomeSceneRank::FriendsList(R"({"data":[{"id":"2","name":"B"},{"id":"3","name":"C"}]})", "1"), R"(["2","3","1"])");
    // Without friends the list holds the own id alone, with no comma in front.
    EXPECT_EQ(HomeSceneRank::FriendsList(R"({"data":[]})", "1"), R"(["1"])");
}

// The panel is already on display when a test begins, with an empty chat. A test that needs
// messages replaces `history` and lets time pass until the panel has fetched and shown it.
class FeedbackPanelTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        build = [this](engine::Element& c) { chat = &FeedbackPanelBuilder::Build(c); };
        http->SetResponder([this](const platform::HttpRequest& r) -> std::optional<Answer> {
            if (r.url == std::string(Base) + "feedbackhistory/1/41") return Answer::Ok(history);
            return std::nullopt;
        });
        start();
        chat->Display();
        frames();
    }
    // The service's answer must be queued before this is called, since the 2.5 seconds that pass
    // here cover both the request and its result.
    void submit(const std::string& text) {
        chat->feedbackText->SetText(text);
        press("feedback");
        eng->Advance(2.5);
    }
    HomeSceneFeedback* chat = nullptr;
    std::string history = R"({"message":"","payload":[],"success":true})";
};

TEST_F(FeedbackPanelTest, OnlyMessagesOfElevenToFiftyFourCharactersAreSent) {
    // Both ends of the range are tested from inside and outside: 11 and 54 are accepted, 10 and 55
    // refused.
    for (const auto& [length, sent] : std::vector<std::pair<std::size_t, bool>>{{10, false}, {11, true}, {54, true}, {55, false}}) {
        http->ClearSent();
        // Queued only where a POST is expected, so no unused answer is left for the next length.
        if (sent) http->Enqueue("POST", std::string(Base) + "feedback", Answer::Ok(Ok));
        chat->feedbackText->SetText(std::string(length, 'a'));
        press("feedback");
        // The length message must appear for the refused lengths and stay away for the accepted
        // ones.
        EXPECT_EQ(shows(HomeSceneFeedback::LengthMessage), !sent) << length;
        eng->Advance(2.5);
        // The panel also fetches its history during this time, so requests are filtered by method
        // and address.
        const auto posts = std::count_if(http->sent().begin(), http->sent().end(),
                                         [](const auto& r) { return r.method == "POST" && r.url == std::string(Base) + "feedback"; });
        EXPECT_EQ(posts, sent ? 1 : 0) << length;
        eng->Advance(6); // the toasts fade
    }
}

TEST_F(FeedbackPanelTest, SubmittedShowsOnlyOnceTakenAndARefusalKeepsTheText) {
    http->Enqueue("POST", std::string(Base) + "feedback", Answer::Status(500, R"({"message":"down","success":false})"));
    // 24 characters, well within the accepted length, so only the service's answer decides the
    // outcome.
    submit("The dealer is too lucky!");
    EXPECT_FALSE(shows(HomeSceneFeedback::Submitted));
    EXPECT_TRUE(shows(HomeSceneFeedback::NotSubmitted));
    EXPECT_EQ(chat->feedbackText->text, "The dealer is too lucky!");
    // Lets the failure message fade before the second try is checked.
    eng->Advance(6);

    http->Enqueue("POST", std::string(Base) + "feedback", Answer::Ok(Ok));
    submit("The dealer is too lucky!");
    EXPECT_TRUE(shows(HomeSceneFeedback::Submitted));
    // The field is emptied only after the service has taken the message; until then the player can
    // send the same text again.
    EXPECT_EQ(chat->feedbackText->text, "");
}

TEST_F(FeedbackPanelTest, TheNewestMessageIsOnTopAndTheCurrentNameIsShown) {
    // The service lists the oldest message first, so the panel has to reverse the order. Type 1 is
    // the player's own message and type 2 an answer, which is shown as coming from "Admin".
    history = R"({"message":"","payload":[)"
              R"({"appid":"1","userid":"41","name":"Old","message":"first","location":"","language":"","messagetype":"1"},)"
              R"({"appid":"1","userid":"41","name":"","message":"second","location":"","language":"","messagetype":"2"}],"success":true})";
    // The stored message still says "Old"; the panel puts the present name in front of it.
    LocalPlayer::name = "Newname";
    eng->Advance(10.5); // the history fetched next is shown five seconds after it arrived
    std::vector<std::string> shown;
    // Not each child of the container holds a text, so those without a child or a label are passed
    // over.
    for (int i = 0; i < chat->RoomContainer->childCount(); ++i)
        if (auto* label = chat->RoomContainer->child(i)->child(0) ? chat->RoomContainer->child(i)->child(0)->GetComponent<engine::Text>() : nullptr)
            shown.push_back(label->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Admin: second", "Newname: first"}));
}

TEST_F(FeedbackPanelTest, ALongAnswerGetsATallerRowAndALongChatPagesWithinItsCard) {
    history = R"({"message":"","payload":[)";
    // Each of the nine messages ends with a comma because the long answer follows as the last, and
    // therefore newest, entry.
    for (int i = 0; i < 9; ++i)
        history += R"({"appid":"1","userid":"41","name":"P","message":"message number )" + std::to_string(i) +
                   R"(","location":"","language":"","messagetype":"1"},)";
    history += R"({"appid":"1","userid":"41","name":"","message":")" + std::string(190, 'a') +
               R"(","location":"","language":"","messagetype":"2"}],"success":true})";
    eng->Advance(10.5);
    engine::Element* room = chat->RoomContainer;
    // Ten messages make twenty children, so the container holds another element besides each
    // message.
    ASSERT_EQ(room->childCount(), 20);
    ASSERT_EQ(room->child(0)->name, "AdminMessage");
    // Compared with a short message's row, three more line heights mean that the 190 characters
    // take four lines instead of one.
    EXPECT_GE(room->child(0)->size.height, room->child(3)->size.height + 3 * HomeSceneFeedback::LineHeight) << "four lines of text";
    // The lower edge of the card: its centre less half its height.
    const float bottom = room->localPosition.y - room->size.height / 2;
    int shown = 0;
    for (int i = 0; i < room->childCount(); ++i) {
        const engine::Element* row = room->child(i);
        // Inactive rows belong to other pages, and their positions do not matter.
        if (!row->activeSelf()) continue;
        ++shown;
        // Half a unit of tolerance allows for rounding in the float positions.
        EXPECT_GE(room->localPosition.y + row->localPosition.y - row->size.height / 2, bottom - 0.5f) << "row " << i << " inside the card";
    }
    // Some rows must be hidden, otherwise the check above would say nothing about paging.
    EXPECT_LT(shown, 20);
    press("RoomContainerScrollDown");
    EXPECT_FALSE(room->child(0)->activeSelf()) << "the next page shows older messages";
    // Longer than the five seconds between refreshes. The rows are updated meanwhile, and going
    // back to the newest message would make the first row active again.
    eng->Advance(5.5); // a refresh keeps the page
    EXPECT_FALSE(room->child(0)->activeSelf());
}

} // namespace
