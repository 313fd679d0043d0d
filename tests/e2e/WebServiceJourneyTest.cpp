// The game and its web service as a player and an operator meet them: `brindle` alone runs the
// service in-process; two games pointed at one `brindle-server` share its weekly leaderboard.
#include "support/ConsoleRun.h"
#include "support/ServerProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

class WebServiceJourney : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brindle-web-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The pointer stays null in a test that never started a server. The server goes before the
        // directory because its database lies inside.
        if (server) {
            server->Signal(SIGTERM);
            server->WaitFor(10);
            server.reset();
        }
        std::filesystem::remove_all(dir);
    }

    // Runs a shell command with `input` on standard input; its output (standard error folded in).
    testsupport::ConsoleRun run(const std::string& command, const std::string& input) {
        // The counter is raised first, so scripts are input-1.txt, input-2.txt and so on, and a
        // later run never overwrites an earlier one.
        const auto file = dir / ("input-" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << input;
        return testsupport::ConsoleRun::Shell(command + " <'" + file.string() + "'");
    }

    // Starts brindle-server on a free loopback port; its port, or 0.
    int startServer() {
        server = std::make_unique<testsupport::ServerProcess>(
            std::vector<std::string>{"--port", "0", "--db", "sqlite://" + (dir / "shared.db").string()});
        return server->WaitForPort(10);
    }

    static std::string guestId(const std::string& out) {
        constexpr std::string_view name = "PlayerName \"Guest";
        for (auto at = out.find(name); at != std::string::npos; at = out.find(name, at + 1)) {
            const auto from = at + name.size();
            const auto to = out.find_first_not_of("0123456789", from);
            if (to != from && to != std::string::npos && out[to] == '"') return out.substr(from, to - from);
        }
        return std::string();
    }

    std::unique_ptr<testsupport::ServerProcess> server;
    int runs = 0;
};

TEST_F(WebServiceJourney, ALonePlayerRegistersWithTheEmbeddedServiceAndSeesTheWeeklyRank) {
    // No options at all: the data directory follows XDG_DATA_HOME, the clock is real.
    const std::string command = "env XDG_DATA_HOME='" + (dir / "xdg").string() + "' HOME='" + dir.string() + "' " +
                                BRINDLE_BINARY_DIR "/brindle --console";
    auto [status, out] = run(command, "wait 4\npress stats\nwait 0.5\nshow\nquit\n");
    ASSERT_EQ(status, 0) << out;
    EXPECT_FALSE(guestId(out).empty()) << out;
    EXPECT_NE(out.find("playerrank \"1\""), std::string::npos) << out;
    // The database under xdg shows that the service ran from the redirected data directory.
    EXPECT_TRUE(std::filesystem::exists(dir / "xdg" / "brindle-poker" / "web-service.db"));
}

TEST_F(WebServiceJourney, TwoGamesOnOneServerSeeEachOtherOnTheWeeklyLeaderboard) {
    const int port = startServer();
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::set<std::string> ids;
    for (const char* player : {"first", "second"}) {
        const std::string command = std::string(BRINDLE_BINARY_DIR "/brindle --console --fast --seed 5 --web-base ") + base +
                                    " --data-dir '" + (dir / player).string() + "'";
        auto [status, out] = run(command, "wait 4\npress stats\nshow\npress back\npress back\npress yes\n");
        ASSERT_EQ(status, 0) << out;
        const std::string id = guestId(out);
        ASSERT_FALSE(id.empty()) << out;
        ids.insert(id);
    }
    ASSERT_EQ(ids.size(), 2u);

    // The server's board may be up to two seconds (twice its lag) behind the games' sessions.
    httplib::Client client("127.0.0.1", port);
    std::string body;
    std::set<std::string> names;
    for (int attempt = 0; attempt < 100 && names.size() < ids.size(); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto answer = client.Get("/userleaderboard/1/" + *ids.begin());
        ASSERT_TRUE(answer);
        body = answer->body;
        names.clear();
        const auto board = nlohmann::json::parse(body);
        for (const auto& row : board["payload"]) names.insert(row["username"].get<std::string>());
    }
    for (const std::string& id : ids) EXPECT_TRUE(names.contains("Guest" + id)) << body;
}

} // namespace
