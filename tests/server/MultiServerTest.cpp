// Two services on one database, as two brindle-server processes share one PostgreSQL: ids,
// secrets, gifts and leaderboards come from the database, so neither server's answers depend
// on which one the player reached before.
#include "ServiceFixture.h"

#include "wire/Gift.h"
#include "wire/GiftAnswer.h"
#include "wire/ReceivedGiftsHeader.h"
#include "wire/ServicePaths.h"

#include <set>
#include <thread>

namespace server::testing {
namespace {

// Runs a second BrindleService beside the fixture's own, built from the same Options so that both
// use one database. The fixture's helpers, such as Get and Post, talk to the first server;
// ClientOf reaches either.
class MultiServerTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // A return from the base SetUp doesn't end this one, so after a skip or a fatal failure
        // there it must stop before starting a server.
        if (IsSkipped() || HasFatalFailure()) return;
        second = std::make_unique<BrindleService>(Options());
        second->Start();
    }
    void TearDown() override {
        // The second server has to stop before the base class takes down what the two share.
        second.reset();
        ServiceFixture::TearDown();
    }
    // Gives the caller a client of its own, so that threads neither share a connection nor wait
    // for each other's requests.
    std::unique_ptr<httplib::Client> ClientOf(const BrindleService& service) {
        auto own = std::make_unique<httplib::Client>("127.0.0.1", service.port());
        own->set_read_timeout(std::chrono::seconds(10));
        return own;
    }

    std::unique_ptr<BrindleService> second;
};
BRINDLE_ON_BOTH_BACKENDS(MultiServerTest);

TEST_P(MultiServerTest, RegistrationsAndSessionsInterleavedOnTwoServersLoseAndDoubleNothing) {
    constexpr int perServer = 15;
    std::vector<Player> players[2];
    std::vector<std::thread> threads;
    for (int s = 0; s < 2; ++s)
        threads.emplace_back([&, s] {
            auto own = ClientOf(s == 0 ? *service : *second);
            for (int i = 0; i < perServer; ++i) {
                const auto result = own->Post("/usercreate", R"({"username":"P","appid":"1"})", "application/json");
                // A failed registration is left out here and noticed after the join, where the two
                // lists must hold 30 players together.
                if (!result || result->status != 200) continue;
                const auto json = Json(result)["payload"];
                // Thread s writes only to players[s], so the lists need no lock.
                players[s].push_back({json["id"].get<std::int64_t>(), json["secret"].get<std::string>(), "", ""});
            }
        });
    for (auto& thread : threads) thread.join();
    threads.clear();
    ASSERT_EQ(players[0].size() + players[1].size(), 2u * perServer);
    // A set drops repeats, so an id given out by both servers would leave fewer than 30.
    std::set<std::int64_t> ids;
    for (const auto& list : players)
        for (const auto& player : list) ids.insert(player.id);
    EXPECT_EQ(ids.size(), 2u * perServer) << "an id was handed out twice";

    // Each player's updates alternate between the servers, the secret issued by either.
    constexpr int updates = 6;
    std::atomic<int> acknowledged{0};
    for (int s = 0; s < 2; ++s)
        threads.emplace_back([&, s] {
            std::unique_ptr<httplib::Client> clients[2] = {ClientOf(*service), ClientOf(*second)};
            for (std::size_t p = 0; p < players[s].size(); ++p)
                for (int n = 1; n <= updates; ++n) {
                    // Odd updates go to the second server and even ones to the first, so the last
                    // of the six is made on the first. The balance names both player and step:
                    // player 7 goes from 701 to 706, and a lost, late or misplaced update would
                    // leave another number.
                    const Player& player = players[s][p];
                    UserSession session = Session("P" + std::to_string(player.id), player.id * 100 + n);
                    const auto result = clients[n % 2]->Patch("/usersession/" + std::to_string(player.id), Bearer(player.secret),
                                                              wire::ToJson(session), "application/json");
                    if (result && result->status == 200) ++acknowledged;
                }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(acknowledged.load(), 2 * perServer * updates);

    // Reads from the server that did not take the last update, so a value remembered there from
    // the fifth would show as a wrong balance.
    auto fromSecond = ClientOf(*second);
    for (const auto& list : players)
        for (const auto& player : list) {
            const auto row = Json(fromSecond->Get("/otherplayer/1/" + std::to_string(player.id)))["payload"];
            EXPECT_EQ(row["balance"], std::to_string(player.id * 100 + updates)) << player.id;
        }
    // Asks the first server on behalf of a player who registered on the second; the board must
    // list the players of both.
    const auto weekly = Json(Get("/userleaderboard/1/" + std::to_string(players[1].front().id)));
    EXPECT_EQ(weekly["payload"].size(), 2u * perServer);
}

TEST_P(MultiServerTest, AGiftSentOnOneServerIsConsumedOnceWhenBothConsumeItAtOnce) {
    const Player ann = LinkedPlayer("Ann", 5000); // through the first server
    const Player ben = LinkedPlayer("Ben");
    constexpr int gifts = 12;
    for (int i = 0; i < gifts; ++i) {
        Gift gift;
        gift.giftname = std::to_string(100 + i);
        gift.from_username = "Ann";
        gift.giftfrom = ann.socialId;
        gift.giftto = ben.socialId;
        gift.gifttype = 1;
        ASSERT_EQ(Post("/creategift", wire::ToJson(gift), Bearer(ann.secret))->status, 200);
    }
    ReceivedGiftsHeader waiting;
    auto onSecond = ClientOf(*second);
    // The gifts were sent through the first server, and finding all twelve here shows that the
    // second sees them.
    ASSERT_TRUE(wire::FromJson(onSecond->Get("/sendgift/1/" + ben.socialId, Bearer(ben.secret))->body, waiting));
    ASSERT_EQ(waiting.payload.size(), static_cast<std::size_t>(gifts));

    for (const auto& gift : waiting.payload) {
        int statuses[2] = {0, 0};
        std::thread racers[2];
        for (int s = 0; s < 2; ++s)
            racers[s] = std::thread([&, s] {
                auto own = ClientOf(s == 0 ? *service : *second);
                const auto result = own->Patch("/giftpatch/" + std::to_string(gift.giftid), Bearer(ben.secret), "", "application/json");
                // Each racer has its own slot, read only after the join. No answer at all becomes
                // -1, which fails the comparison below.
                statuses[s] = result ? result->status : -1;
            });
        for (auto& racer : racers) racer.join();
        // Either server may win, so the statuses are compared without regard to order. Two 200s
        // would mean that the gift was consumed twice, and two 409s that nobody got it.
        EXPECT_EQ(std::multiset<int>({statuses[0], statuses[1]}), std::multiset<int>({200, 409})) << "gift " << gift.giftid;
    }
    ASSERT_TRUE(wire::FromJson(Get("/sendgift/1/" + ben.socialId, Bearer(ben.secret))->body, waiting));
    EXPECT_TRUE(waiting.payload.empty());
}

TEST_P(MultiServerTest, AGiftSentTwiceAtOnceWithOneKeyThroughBothServersIsMadeOnceAndAnsweredToBoth) {
    const Player ann = LinkedPlayer("Ann", 10000);
    const Player ben = LinkedPlayer("Ben");
    constexpr int keys = 24;
    for (int k = 0; k < keys; ++k) {
        Gift gift;
        gift.giftname = std::to_string(100 + k);
        gift.from_username = "Ann";
        gift.giftfrom = ann.socialId;
        gift.giftto = ben.socialId;
        gift.gifttype = 1;
        auto headers = Bearer(ann.secret);
        // Both twins send this same key, and each round has a new one, so a repeat within a round
        // is one gift but a later round is not taken for a repeat.
        headers.emplace(std::string(wire::ServiceHeaders::requestKey), "a1b2c3" + std::to_string(k));
        // Both twins start together, each on its own server's connection.
        std::unique_ptr<httplib::Client> own[2] = {ClientOf(*service), ClientOf(*second)};
        int statuses[2] = {0, 0};
        std::string bodies[2];
        std::atomic<int> ready{0};
        std::thread racers[2];
        for (int s = 0; s < 2; ++s)
            racers[s] = std::thread([&, s] {
                ++ready;
                // Spins until the other twin has arrived as well, so that the two requests overlap
                // as closely as possible. The clients are made beforehand to keep that work out of
                // the gap.
                while (ready < 2) {}
                const auto result = own[s]->Post("/creategift", headers, wire::ToJson(gift), "application/json");
                statuses[s] = result ? result->status : -1;
                bodies[s] = result ? result->body : "";
            });
        for (auto& racer : racers) racer.join();
        GiftAnswer answers[2];
        for (int s = 0; s < 2; ++s) {
            ASSERT_EQ(statuses[s], 200) << "key " << k << ": " << bodies[s];
            ASSERT_TRUE(wire::FromJson(bodies[s], answers[s]));
        }
        // The twin that comes second must get the gift the first one made, neither an error nor a
        // gift with another id.
        EXPECT_EQ(answers[0].payload.giftid, answers[1].payload.giftid) << "key " << k;
        EXPECT_EQ(answers[1].payload.giftname, gift.giftname);
    }
    ReceivedGiftsHeader waiting;
    ASSERT_TRUE(wire::FromJson(Get("/sendgift/1/" + ben.socialId, Bearer(ben.secret))->body, waiting));
    // 48 requests were answered 200, but only 24 gifts may be waiting.
    EXPECT_EQ(waiting.payload.size(), static_cast<std::size_t>(keys)) << "one gift per key";
}

} // namespace
} // namespace server::testing
