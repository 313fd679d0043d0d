// Many clients updating their sessions at once: every acknowledged update is kept.
#include "ServiceFixture.h"

#include <thread>

namespace server::testing {
namespace {

using ConcurrentSessionsTest = ServiceFixture;
BRINDLE_ON_BOTH_BACKENDS(ConcurrentSessionsTest);

TEST_P(ConcurrentSessionsTest, ConcurrentUpdatesFromManyClientsLoseNone) {
    constexpr int clients = 12;
    constexpr int updates = 15;
    std::vector<Player> players;
    for (int i = 0; i < clients; ++i) players.push_back(Register());

    std::atomic<int> acknowledged{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            // Each thread has a connection of its own, so the updates of different clients really
            // overlap at the service.
            httplib::Client own("127.0.0.1", service->port());
            own.set_read_timeout(std::chrono::seconds(10));
            for (int n = 1; n <= updates; ++n) {
                // Client 3 sends the balances 3001 to 3015. The ranges of two clients never meet,
                // so a value written to the wrong player would show.
                UserSession session = Session("P" + std::to_string(i), i * 1000 + n);
                session.login_count = std::to_string(n);
                const auto result = own.Patch("/usersession/" + std::to_string(players[i].id), Bearer(players[i].secret),
                                              wire::ToJson(session), "application/json");
                // A failed request is simply not counted; the total of 12 * 15 = 180 reveals it
                // after the join.
                if (result && result->status == 200) ++acknowledged;
            }
        });
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(acknowledged.load(), clients * updates);
    for (int i = 0; i < clients; ++i) {
        const auto row = Json(Get("/otherplayer/1/" + std::to_string(players[i].id)))["payload"];
        // A client waits for each answer before its next update, so its last one must be the one
        // that stands, 3015 for client 3.
        EXPECT_EQ(row["balance"], std::to_string(i * 1000 + updates));
        EXPECT_EQ(row["login_count"], std::to_string(updates));
    }
    const auto weekly = Json(Get("/userleaderboard/1/" + std::to_string(players[0].id)));
    EXPECT_EQ(weekly["payload"].size(), static_cast<std::size_t>(clients));
}

} // namespace
} // namespace server::testing
