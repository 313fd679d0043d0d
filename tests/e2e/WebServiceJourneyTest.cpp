// The game and its web service as a player and an operator meet them: `brindle` alone runs the
// service in-process; two games pointed at one `brindle-server` share its weekly leaderboard.
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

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
        if (serverPid > 0) {
            ::kill(serverPid, SIGTERM);
            ::waitpid(serverPid, nullptr, 0);
        }
        if (serverOutput >= 0) ::close(serverOutput);
        std::filesystem::remove_all(dir);
    }

    // Runs a shell command with `input` on standard input; its output (standard error folded in).
    std::pair<int, std::string> run(const std::string& command, const std::string& input) {
        const auto file = dir / ("input-" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << input;
        const std::string line = command + " 2>&1 <'" + file.string() + "'";
        std::string out;
        FILE* pipe = ::popen(line.c_str(), "r");
        if (!pipe) return {-1, out};
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }

    // Starts brindle-server on a free loopback port; its port, or 0.
    int startServer() {
        int fds[2];
        if (::pipe(fds) != 0) return 0;
        const std::string program = BRINDLE_BINARY_DIR "/brindle-server";
        const std::string db = "sqlite://" + (dir / "shared.db").string();
        serverPid = ::fork();
        if (serverPid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::execl(program.c_str(), program.c_str(), "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        serverOutput = fds[0];
        const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
        std::string seen;
        std::smatch match;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{serverOutput, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[512];
            const ssize_t n = ::read(serverOutput, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(n));
            if (std::regex_search(seen, match, listening)) return std::stoi(match[1].str());
        }
        ADD_FAILURE() << "brindle-server did not start: " << seen;
        return 0;
    }

    static std::string guestId(const std::string& out) {
        static const std::regex name("PlayerName \"Guest([0-9]+)\"");
        std::smatch match;
        return std::regex_search(out, match, name) ? match[1].str() : std::string();
    }

    pid_t serverPid = -1;
    int serverOutput = -1;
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

    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Get("/userleaderboard/1/" + *ids.begin());
    ASSERT_TRUE(answer);
    const auto board = nlohmann::json::parse(answer->body);
    std::set<std::string> names;
    for (const auto& row : board["payload"]) names.insert(row["username"].get<std::string>());
    for (const std::string& id : ids) EXPECT_TRUE(names.contains("Guest" + id)) << answer->body;
}

} // namespace
