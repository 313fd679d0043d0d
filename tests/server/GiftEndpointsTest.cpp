// Gifts between social ids: only one's own to send, list and consume, each consumed once.
#include "ServiceFixture.h"

#include "wire/Gift.h"
#include "wire/GiftAnswer.h"
#include "wire/ReceivedGiftsHeader.h"
#include "wire/ServicePaths.h"

#include <thread>

namespace server::testing {
namespace {

// Sends, lists and consumes gifts over HTTP as several players, and checks who may do each and
// what a repeated request gets. Send builds the gift and lets a test claim a false sender; Waiting
// returns the gifts a player has yet to consume; Consume returns just the status. A gift's id,
// taken from the creation answer or from the list, ties the steps together. An optional request
// key, sent as a header, lets a repeat be told from a new request.
class GiftEndpointsTest : public ServiceFixture {
protected:
    httplib::Result Send(const Player& from, const std::string& to, const std::string& amount, int type = 1,
                         const std::string& claimedFrom = "", const std::string& requestKey = "") {
        Gift gift;
        gift.giftname = amount;
        gift.from_username = "Sender";
        // An empty claimedFrom means the sender's own social id. The secret is always that of
        // from, so a claimed id sets the body against the account that signs the request.
        gift.giftfrom = claimedFrom.empty() ? from.socialId : claimedFrom;
        gift.giftto = to;
        gift.gifttype = type;
        auto headers = Bearer(from.secret);
        // Without a key the header is left out altogether, not sent empty, so the service sees a
        // request that has none.
        if (!requestKey.empty()) headers.emplace(std::string(wire::ServiceHeaders::requestKey), requestKey);
        return Post("/creategift", wire::ToJson(gift), headers);
    }
    httplib::Result SendKeyed(const Player& from, const std::string& to, const std::string& amount, const std::string& key) {
        return Send(from, to, amount, 1, "", key);
    }
    ReceivedGiftsHeader Waiting(const Player& player) {
        ReceivedGiftsHeader answer;
        const auto result = Get("/sendgift/1/" + player.socialId, Bearer(player.secret));
        EXPECT_EQ(result->status, 200);
        EXPECT_TRUE(wire::FromJson(result->body, answer));
        return answer;
    }
    int Consume(const Player& player, std::int64_t giftId, const std::string& requestKey = "") {
        auto headers = Bearer(player.secret);
        if (!requestKey.empty()) headers.emplace(std::string(wire::ServiceHeaders::requestKey), requestKey);
        return Patch("/giftpatch/" + std::to_string(giftId), "", headers)->status;
    }
};
BRINDLE_ON_BOTH_BACKENDS(GiftEndpointsTest);

TEST_P(GiftEndpointsTest, AGiftIsListedForItsReceiverAndConsumedOnce) {
    const Player ann = LinkedPlayer("Ann", 5000);
    const Player ben = LinkedPlayer("Ben");
    ASSERT_EQ(Send(ann, ben.socialId, "5000")->status, 200);
    ASSERT_EQ(Send(ann, ben.socialId, "0", 3)->status, 200);

    auto waiting = Waiting(ben);
    ASSERT_TRUE(waiting.success);
    ASSERT_EQ(waiting.payload.size(), 2u);
    EXPECT_EQ(waiting.payload[0].gifttype, 3) << "newest first";
    EXPECT_EQ(waiting.payload[1].giftname, "5000");
    EXPECT_EQ(waiting.payload[1].giftfrom, ann.socialId);
    EXPECT_EQ(waiting.payload[1].from_username, "Ann") << "the sender's account name, not the body's";
    EXPECT_TRUE(Waiting(ann).payload.empty());

    // The list is newest first, so index 1 is the gift of 5000 that was sent first.
    const std::int64_t chips = waiting.payload[1].giftid;
    EXPECT_EQ(Consume(ann, chips), 403) << "not addressed to Ann";
    EXPECT_EQ(Consume(ben, chips), 200);
    EXPECT_EQ(Consume(ben, chips), 409);
    // No gift has this id, which must answer 404 and not the 409 of a gift already taken.
    EXPECT_EQ(Consume(ben, 987654), 404);
    waiting = Waiting(ben);
    // Two gifts less the one consumed leaves the type 3 gift, untouched by the refused tries.
    ASSERT_EQ(waiting.payload.size(), 1u);
    EXPECT_EQ(waiting.payload[0].gifttype, 3);
}

TEST_P(GiftEndpointsTest, TwoConsumersRacingForOneGiftGetItOnce) {
    const Player ann = LinkedPlayer("Ann");
    const Player ben = LinkedPlayer("Ben");
    // One round might happen to run its requests one after another, so the race is repeated with a
    // new gift each time.
    for (int round = 0; round < 5; ++round) {
        const auto created = Send(ann, ben.socialId, "100");
        const std::int64_t id = Json(created)["payload"]["giftid"].get<std::int64_t>();
        std::atomic<int> ok{0}, conflict{0};
        std::vector<std::thread> racers;
        for (int i = 0; i < 4; ++i)
            racers.emplace_back([&] {
                // Each racer has its own client, and so its own connection, which lets the four
                // requests overlap.
                httplib::Client own("127.0.0.1", service->port());
                const auto result = own.Patch("/giftpatch/" + std::to_string(id), Bearer(ben.secret), "", "application/json");
                if (result && result->status == 200) ++ok;
                if (result && result->status == 409) ++conflict;
            });
        for (auto& racer : racers) racer.join();
        // One success and three conflicts add up to the four racers, so this also rules out a
        // dropped request or any other status.
        EXPECT_EQ(ok.load(), 1);
        EXPECT_EQ(conflict.load(), 3);
    }
}

TEST_P(GiftEndpointsTest, OnlyOnesOwnGiftsAreSentListedAndConsumed) {
    const Player ann = LinkedPlayer("Ann");
    const Player ben = LinkedPlayer("Ben");
    const Player guest = Register();
    EXPECT_EQ(Send(ann, ben.socialId, "10", 1, ben.socialId)->status, 403) << "sending as someone else";
    // A guest's own social id would leave the sender field with nothing in it, so one is made up
    // here to have the claim itself refused.
    EXPECT_EQ(Send(guest, ben.socialId, "10", 1, "555")->status, 403) << "a guest has no social id";
    EXPECT_EQ(Get("/sendgift/1/" + ben.socialId, Bearer(ann.secret))->status, 403);
    // With no id at the end of the path, a guest who has none must not count as its owner.
    EXPECT_EQ(Get("/sendgift/1/", Bearer(guest.secret))->status, 403);

    for (const auto& [path, method] : std::vector<std::pair<std::string, std::string>>{
             {"/creategift", "POST"}, {"/sendgift/1/" + ben.socialId, "GET"}, {"/giftpatch/1", "PATCH"}}) {
        // Each of the three requests is tried with no secret and with a wrong one. The body "{}"
        // is no valid gift either, so 401 also shows that the secret is checked before the
        // content.
        for (const httplib::Headers& headers : {httplib::Headers{}, Bearer("wrong")}) {
            const auto result = method == "GET"     ? Get(path, headers)
                                : method == "POST" ? Post(path, "{}", headers)
                                                   : Patch(path, "", headers);
            EXPECT_EQ(result->status, 401) << method << " " << path;
        }
    }
}

TEST_P(GiftEndpointsTest, ARepeatedRequestKeyAnswersWithTheFirstGiftAndCreatesNoOther) {
    const Player ann = LinkedPlayer("Ann", 5000);
    const Player cal = LinkedPlayer("Cal");
    const Player ben = LinkedPlayer("Ben");
    const std::string key = "0123456789abcdef0123456789abcdef";
    GiftAnswer first, again, other;
    const auto a = SendKeyed(ann, ben.socialId, "700", key);
    const auto b = SendKeyed(ann, ben.socialId, "700", key);
    ASSERT_EQ(a->status, 200);
    ASSERT_EQ(b->status, 200) << "a resend is answered as the first send was";
    ASSERT_TRUE(wire::FromJson(a->body, first));
    ASSERT_TRUE(wire::FromJson(b->body, again));
    EXPECT_TRUE(again.success);
    // The status alone would not tell a resend from a second gift; the equal id and the single
    // waiting gift do.
    EXPECT_EQ(again.payload.giftid, first.payload.giftid);
    ASSERT_EQ(Waiting(ben).payload.size(), 1u);

    // The key is the sender's own: another sender's same key is another gift, and sends
    // without a key are each a gift of their own as before.
    const auto c = SendKeyed(cal, ben.socialId, "700", key);
    ASSERT_EQ(c->status, 200);
    ASSERT_TRUE(wire::FromJson(c->body, other));
    EXPECT_NE(other.payload.giftid, first.payload.giftid);
    ASSERT_EQ(Send(ann, ben.socialId, "700")->status, 200);
    ASSERT_EQ(Send(ann, ben.socialId, "700")->status, 200);
    // The four are Ann's keyed gift, counted once for its two sends, Cal's under the same key, and
    // Ann's two without one.
    EXPECT_EQ(Waiting(ben).payload.size(), 4u);

    // Consumed since, the gift still answers its resend, and no new one is waiting.
    EXPECT_EQ(Consume(ben, first.payload.giftid), 200);
    EXPECT_EQ(SendKeyed(ann, ben.socialId, "700", key)->status, 200);
    // Four less the consumed one is three; had the resend created a gift, there would be four
    // again.
    EXPECT_EQ(Waiting(ben).payload.size(), 3u);

    // One key fails by its characters, the other by its length: 65 hex digits is too long.
    for (const std::string& bad : {std::string("not-hex!"), std::string(65, 'a')})
        EXPECT_EQ(SendKeyed(ann, ben.socialId, "700", bad)->status, 400) << bad;
}

TEST_P(GiftEndpointsTest, ARepeatedConsumeKeyIsAnsweredAsTheConsumeThatTookTheGift) {
    const Player ann = LinkedPlayer("Ann");
    const Player ben = LinkedPlayer("Ben");
    const std::string mine = "0123456789abcdef0123456789abcdef", theirs = "fedcba9876543210fedcba9876543210";
    const auto giftOf = [&](const httplib::Result& created) { return Json(created)["payload"]["giftid"].get<std::int64_t>(); };

    const std::int64_t keyed = giftOf(Send(ann, ben.socialId, "300"));
    // The key is stored with the consume that succeeds, so a device that lost the answer can ask
    // again and learn that the gift is its own. A different key or none at all gets 409, as for
    // any gift already taken.
    EXPECT_EQ(Consume(ben, keyed, mine), 200);
    EXPECT_EQ(Consume(ben, keyed, mine), 200) << "the repeat of the try that took it";
    EXPECT_EQ(Consume(ben, keyed, theirs), 409) << "another device's collection";
    EXPECT_EQ(Consume(ben, keyed), 409);
    // Ownership comes before the key: even the right key gets Ann 403, not the 200 that Ben's
    // repeat gets.
    EXPECT_EQ(Consume(ann, keyed, mine), 403) << "the key opens nothing to another account";

    // Taken without a key, no key repeats it.
    const std::int64_t plain = giftOf(Send(ann, ben.socialId, "300"));
    EXPECT_EQ(Consume(ben, plain), 200);
    // A key that comes later can't lay claim to a consume made without one, even by the same
    // player.
    EXPECT_EQ(Consume(ben, plain, mine), 409);
    EXPECT_TRUE(Waiting(ben).payload.empty());

    // A fresh gift is needed here, since on a consumed one a bad key could be refused for the
    // wrong reason.
    const std::int64_t waiting = giftOf(Send(ann, ben.socialId, "300"));
    for (const std::string& bad : {std::string("not-hex!"), std::string(65, 'a')})
        EXPECT_EQ(Consume(ben, waiting, bad), 400) << bad;
    EXPECT_EQ(Waiting(ben).payload.size(), 1u) << "a refused consume leaves the gift waiting";
}

TEST_P(GiftEndpointsTest, MalformedGiftsAre400) {
    const Player ann = LinkedPlayer("Ann");
    // Each of these four gifts has one thing wrong: an amount that is no number, a negative
    // amount, type 2 where 1 and 3 are accepted above, and no receiver.
    EXPECT_EQ(Send(ann, "123", "ten")->status, 400);
    EXPECT_EQ(Send(ann, "123", "-5")->status, 400);
    EXPECT_EQ(Send(ann, "123", "5", 2)->status, 400);
    EXPECT_EQ(Send(ann, "", "5")->status, 400);
    // This body is written by hand because Send can't produce it: the type is a string where the
    // struct holds an integer, and sender and receiver are absent.
    EXPECT_EQ(Post("/creategift", R"({"giftname":"5","gifttype":"1"})", Bearer(ann.secret))->status, 400);
}

} // namespace
} // namespace server::testing
