// Two players on one brindle-server, each through its own `brindle --console`: both log in to the
// stand-in social network, see each other among their friends and on both leaderboards, one
// sends chips that the other collects once, one asks and the other answers, one writes feedback
// that comes back in its chat, and an administrator answers it on the admin page in headless
// Chromium, which the player then reads in the game's chat.
#include "support/Requirement.h"
#include "browser/BrowserScript.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
// GCC 12 reports a false -Wmaybe-uninitialized inside its own <regex> (std::function in regex_automaton).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

namespace {

using testbrowser::BrowserScript;

constexpr const char* adminToken = "two-clients-admin-token-7d03-long-enough";

class TwoClients : public ::testing::Test {
protected:
    std::filesystem::path dir;
    pid_t server = -1;
    std::string base;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brindle-two-clients-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        startServer();
    }
    void TearDown() override {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        std::filesystem::remove_all(dir);
    }

    // brindle-server on a free loopback port; its base address from the line it prints.
    void startServer() {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::string program = std::string(BRINDLE_BINARY_DIR) + "/brindle-server";
        const std::string db = "sqlite://" + (dir / "server.db").string();
        const std::string tokenFile = (dir / "admin-token").string();
        std::ofstream(tokenFile) << adminToken << "\n";
        server = ::fork();
        if (server == 0) {
            ::dup2(ends[1], 1);
            ::dup2(ends[1], 2);
            ::close(ends[0]);
            // The journey reads each board right after the writes it checks: the exact board,
            // not the shared one that may lag a second behind.
            ::execl(program.c_str(), program.c_str(), "--port", "0", "--bind", "127.0.0.1", "--db", db.c_str(), "--admin-token-file",
                    tokenFile.c_str(), "--board-lag", "0", nullptr);
            ::_exit(127);
        }
        ::close(ends[1]);
        const std::regex listening("listening on (http://127\\.0\\.0\\.1:[0-9]+/)");
        std::string text;
        std::smatch match;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline && !std::regex_search(text, match, listening)) {
            pollfd wait{ends[0], POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0) continue;
            char buffer[512];
            const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // The server keeps writing its request log; nobody reads it from here on.
        ::close(ends[0]);
        ASSERT_TRUE(std::regex_search(text, match, listening)) << text;
        base = match[1].str();
    }

    // One run of a player's game on its own data directory; the whole console output.
    std::string play(const std::string& player, const std::string& script, const std::string& options = "") {
        const auto file = dir / (player + ".txt");
        std::ofstream(file) << script;
        const std::string command = std::string(BRINDLE_BINARY_DIR) + "/brindle --console --fast --strict --seed 5 --data-dir '" +
                                    (dir / player).string() + "' --web-base " + base + " --script '" + file.string() +
                                    "' " + options + " 2>&1 </dev/null";
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return out;
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << player << "'s run failed:\n" << out;
        return out;
    }

    static std::string login(const std::string& name, const std::string& password) {
        return "wait 4\npress fblogin\npress SocialName\ntype " + name + "\npress SocialPassword\ntype " + password +
               "\npress sociallogin\nwait 2\n";
    }
};

bool has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

// The text lines of the last screen printed.
std::string lastScreen(const std::string& out) {
    const auto at = out.rfind("scene ");
    return at == std::string::npos ? out : out.substr(at);
}

// Every screen printed, one after each command.
std::vector<std::string> screens(const std::string& out) {
    std::vector<std::string> all;
    for (auto at = out.find("scene "); at != std::string::npos;) {
        const auto next = out.find("\nscene ", at);
        all.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return all;
}

TEST_F(TwoClients, FriendsExchangeChipsOnceRequestsAnAnswerAndFeedbackAnsweredOnTheAdminPage) {
    const std::string alice = play("alice", login("alice", "first-secret") + "quit\n");
    ASSERT_TRUE(has(lastScreen(alice), "PlayerName \"alice\"")) << alice;
    EXPECT_FALSE(has(alice, "secret\"")) << "the password is never printed";
    const std::string bob = play("bob", login("bob", "second-secret") + "quit\n");
    ASSERT_TRUE(has(lastScreen(bob), "PlayerName \"bob\"")) << bob;

    // Alice: both players on the weekly and the friends leaderboard; chips to Bob, then a request.
    const std::string aliceGives = play("alice", R"(wait 4
press rank
wait 1
press friends
wait 2
press back
press gift
wait 1
press send
press giftsend
press amount5000
wait 1
press giftask
wait 1
press back
quit
)");
    for (const char* list : {"WGlobalContainer", "WSocialContainer"})
        for (const char* name : {"alice", "bob"})
            EXPECT_TRUE(std::regex_search(aliceGives, std::regex(std::string(list) + "/rank[12]/Name \"" + name + "\""))) << list << " " << name;
    EXPECT_TRUE(has(aliceGives, "contentPage/friend0/FriendName \"bob\""));
    EXPECT_TRUE(has(aliceGives, "\"Gift has been sent to your friend.\""));
    EXPECT_TRUE(has(aliceGives, "\"Gift request has been sent to bob\""));
    EXPECT_TRUE(has(lastScreen(aliceGives), "PlayerBalance \"$145000\""));

    // Bob: the same leaderboards; the chips collected with two quick presses, the request
    // answered with chips, then a message to the administrators that comes back in the chat.
    const std::string bobTakes = play("bob", R"(wait 4
press rank
wait 1
press friends
wait 2
press back
press gift
wait 1
press gift1/collect
press gift1/collect
wait 2
press yes
press gift0/answer
press amount1000
wait 2
press back
press feedback
press feedbackText
type Hello from the club table!
press feedback
wait 2
wait 10
quit
)");
    for (const char* list : {"WGlobalContainer", "WSocialContainer"})
        EXPECT_TRUE(std::regex_search(bobTakes, std::regex(std::string(list) + "/rank[12]/Name \"alice\""))) << list;
    EXPECT_TRUE(has(bobTakes, "gift1/GiftAmount \"$5000\"")) << "the request, newer, is listed first";
    EXPECT_TRUE(has(bobTakes, "GiftAmount \"Request\""));
    EXPECT_TRUE(has(bobTakes, "You have recieved \\n$5000 Chips"));
    EXPECT_FALSE(has(bobTakes, "$160000")) << "the gift is credited once";
    EXPECT_TRUE(has(bobTakes, "PlayerBalance \"$155000\""));
    EXPECT_TRUE(has(bobTakes, "\"Message submitted. \""));
    EXPECT_TRUE(has(lastScreen(bobTakes), "PlayerMessage/Text \"bob: Hello from the club table!\""));
    EXPECT_TRUE(has(lastScreen(bobTakes), "PlayerBalance \"$154000\""));

    // Alice finds Bob's answer, and the collected gift is gone from Bob's list for good.
    const std::string aliceFinds = play("alice", "wait 4\npress gift\nwait 1\nquit\n");
    EXPECT_TRUE(has(lastScreen(aliceFinds), "gift0/GiftFrom \"bob\""));
    EXPECT_TRUE(has(lastScreen(aliceFinds), "gift0/GiftAmount \"$1000\""));
    const std::string bobAgain = play("bob", "wait 4\npress gift\nwait 1\nquit\n");
    EXPECT_FALSE(has(lastScreen(bobAgain), "RecievContainer/gift0")) << lastScreen(bobAgain);

    // An administrator answers Bob's feedback on the admin page in Chromium.
    const std::string missing = BrowserScript::MissingTools();
    ASSERT_TRUE(missing.empty()) << missing;
    const std::string answer = "Thanks bob, see you at the table!";
    std::string site = base;
    site.pop_back();
    const auto answered = BrowserScript::Run("answer-thread.mjs",
                                             {{"BRINDLE_BASE", site},
                                              {"BRINDLE_ADMIN_TOKEN", adminToken},
                                              {"BRINDLE_PLAYER_NAME", "bob"},
                                              {"BRINDLE_PLAYER_MESSAGE", "Hello from the club table!"},
                                              {"BRINDLE_ANSWER", answer},
                                              {"BRINDLE_SHOT", (BrowserScript::shots() / "two-clients-admin-answer.png").string()}});
    BRINDLE_REQUIRE(answered.status != BrowserScript::skipped, answered.out);
    ASSERT_EQ(answered.status, 0) << answered.out;
    std::cout << answered.out;

    // Bob opens his chat: empty until its first refresh, then the answer at the top, above his message.
    const auto chatShot = BrowserScript::shots() / "two-clients-chat.png";
    std::filesystem::remove(chatShot);
    const std::string bobReads = play("bob", "wait 4\npress feedback\nwait 3\nwait 4\nquit\n", "--screenshot '" + chatShot.string() + "'");
    const auto shown = screens(bobReads);
    ASSERT_GE(shown.size(), 2u) << bobReads;
    const std::string beforeRefresh = shown[shown.size() - 2], afterRefresh = shown.back();
    EXPECT_TRUE(has(beforeRefresh, "FeedbackCard/")) << "the chat is open:\n" << beforeRefresh;
    EXPECT_FALSE(has(beforeRefresh, "RoomContainer/")) << beforeRefresh;
    const auto adminRow = afterRefresh.find("RoomContainer/AdminMessage/Text \"Admin: " + answer + "\"");
    const auto playerRow = afterRefresh.find("RoomContainer/PlayerMessage/Text \"bob: Hello from the club table!\"");
    ASSERT_NE(adminRow, std::string::npos) << afterRefresh;
    ASSERT_NE(playerRow, std::string::npos) << afterRefresh;
    EXPECT_LT(adminRow, playerRow) << "the newest message is at the top";
    ASSERT_TRUE(std::filesystem::exists(chatShot));
    EXPECT_GT(std::filesystem::file_size(chatShot), 10'000u);
}

} // namespace
