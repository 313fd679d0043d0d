// A brindle-server killed with SIGKILL while players stream session updates keeps every update
// it acknowledged, on both databases.
#include "support/Requirement.h"
#include "TestDatabase.h"
#include "support/ServerProcess.h"

#include "wire/JsonRecord.h"
#include "wire/UserSession.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace server::testing {
namespace {

using testsupport::ServerProcess;

// Streams rising balances from eight players into a real server process, kills it in mid-stream
// and starts another on the same database. Each player's thread records the balance it sent last
// and the one acknowledged last. After the restart the stored balance must lie between those two.
// The bounds work only because a thread sends one update at a time, each larger than the one
// before.
class DurabilityTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The process id and the backend name keep test runs at the same time, and the two
        // backends of one run, out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("brindle-durability-" + std::to_string(::getpid()) + "-" + BackendName(GetParam()));
        std::filesystem::create_directories(folder);
        database = std::make_unique<TestDatabase>(GetParam(), folder, "durability_" + BackendName(GetParam()));
        BRINDLE_REQUIRE(database->available(), database->skipReason());
    }
    void TearDown() override {
        // The database is let go before its folder is deleted, since the folder was given to it to
        // keep files in.
        database.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<TestDatabase> database;
};
INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest, ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); });

// The streaming thread writes both counters while the main thread reads acknowledged to decide
// when to kill the server, hence the atomics. They also make the struct impossible to copy or
// move.
struct Streamer {
    std::int64_t id = 0;
    std::string secret;
    std::atomic<std::int64_t> acknowledged{0}; // the last balance answered 200
    std::atomic<std::int64_t> sent{0};
};

TEST_P(DurabilityTest, EveryAcknowledgedUpdateSurvivesAKillDuringTheStream) {
    auto server = std::make_unique<ServerProcess>(std::vector<std::string>{"--port", "0", "--db", database->url()});
    const int port = server->WaitForPort();
    ASSERT_GT(port, 0);

    constexpr int players = 8;
    // The vector gets its full size here because its elements can't be moved, so it could not
    // grow. The threads below keep references into it, which stay valid for the same reason.
    std::vector<Streamer> streamers(players);
    httplib::Client setup("127.0.0.1", port);
    for (auto& streamer : streamers) {
        const auto result = setup.Post("/usercreate", R"({"username":"Streamer"})", "application/json");
        ASSERT_TRUE(result && result->status == 200);
        const auto json = wire::Json::parse(result->body);
        streamer.id = json["payload"]["id"].get<std::int64_t>();
        streamer.secret = json["payload"]["secret"].get<std::string>();
    }

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (auto& streamer : streamers)
        threads.emplace_back([&, port] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(5));
            UserSession session;
            session.username = "Streamer";
            session.level = "1";
            session.userid = "0";
            // n is the update's number and its balance at once, so a stored balance tells exactly
            // how far the stream got.
            for (std::int64_t n = 1; !stop && n < 100000; ++n) {
                session.balance = std::to_string(n);
                // sent is set before the request goes out. Set afterwards, an update that was
                // stored but not answered before the kill could exceed the upper bound checked at
                // the end.
                streamer.sent = n;
                const auto result = client.Patch("/usersession/" + std::to_string(streamer.id),
                                                 {{"Authorization", "Bearer " + streamer.secret}}, wire::ToJson(session), "application/json");
                if (!result) break; // the server is gone
                if (result->status == 200) streamer.acknowledged = n;
            }
        });
    // Let the stream run until every player has a few acknowledged updates, then kill the server.
    // A loaded machine's fsyncs are slow: the bound is generous, the wait ends once they are in.
    for (int i = 0; i < 6000; ++i) {
        bool all = true;
        for (const auto& streamer : streamers) all = all && streamer.acknowledged >= 20;
        if (all) break;
        ::usleep(10000);
    }
    server->Signal(SIGKILL);
    // 128 plus the signal number is how a shell reports a process ended by a signal; for SIGKILL,
    // 9, that is 137.
    EXPECT_EQ(server->WaitFor(10), 128 + SIGKILL);
    stop = true;
    // Joining comes before the counters are compared, so both are final by then.
    for (auto& thread : threads) thread.join();

    // The second process gets the same database address but picks a new port, which is why it has
    // to be asked for again.
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--port", "0", "--db", database->url()});
    const int again = server->WaitForPort();
    ASSERT_GT(again, 0);
    httplib::Client check("127.0.0.1", again);
    for (const auto& streamer : streamers) {
        // The wait above can also end by running out. This keeps a run with few or no acknowledged
        // updates from passing without having tested anything.
        ASSERT_GE(streamer.acknowledged.load(), 20);
        const auto result = check.Get("/otherplayer/1/" + std::to_string(streamer.id));
        ASSERT_TRUE(result && result->status == 200);
        const std::int64_t kept = std::stoll(wire::Json::parse(result->body)["payload"]["balance"].get<std::string>());
        // The update in flight at the kill may or may not have been kept; nothing before it lost.
        EXPECT_GE(kept, streamer.acknowledged.load()) << "player " << streamer.id;
        // A balance above the last one sent would be a value no client ever wrote.
        EXPECT_LE(kept, streamer.sent.load());
    }
    server->Signal(SIGTERM);
    EXPECT_EQ(server->WaitFor(10), 0);
}

} // namespace
} // namespace server::testing
