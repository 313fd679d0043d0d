// The brindle-server program: its help, a start on a chosen database, a clean stop on SIGTERM,
// and the operator's befriend command.
#include <httplib.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string program = std::string(BRINDLE_BINARY_DIR) + "/brindle-server";

struct Child {
    pid_t pid = -1;
    int output = -1; // standard output and error together
};

Child Spawn(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Reads until `pattern` shows up, the output ends or `seconds` pass.
std::string ReadUntil(int fd, const std::regex& pattern, int seconds) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline && !std::regex_search(text, pattern)) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[1024];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string ReadAll(int fd, int seconds) { return ReadUntil(fd, std::regex("(?!)"), seconds); }

// The exit status, or -1 when the child has not ended within `seconds` (it is then killed).
int WaitFor(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

class ServerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("brindle-server-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        db = "sqlite://" + (folder / "server.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string db;
};

TEST_F(ServerProgramTest, HelpNamesEveryOption) {
    const Child child = Spawn({"--help"});
    const std::string help = ReadAll(child.output, 5);
    EXPECT_EQ(WaitFor(child.pid, 5), 0);
    for (const char* option : {"--port", "--bind", "--db", "--friends", "--admin-token-file", "social"}) EXPECT_NE(help.find(option), std::string::npos) << option;
    ::close(child.output);
}

TEST_F(ServerProgramTest, ServesUntilSigtermAndStopsCleanly) {
    const Child child = Spawn({"--port", "0", "--db", db});
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
    const std::string started = ReadUntil(child.output, listening, 10);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(started, match, listening)) << started;
    httplib::Client client("127.0.0.1", std::stoi(match[1].str()));
    const auto status = client.Get("/");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);

    ::kill(child.pid, SIGTERM);
    const std::string stopping = ReadUntil(child.output, std::regex("stopped"), 10);
    EXPECT_EQ(WaitFor(child.pid, 10), 0);
    EXPECT_NE(stopping.find("GET / 200"), std::string::npos) << stopping;
    EXPECT_NE(stopping.find("stopped"), std::string::npos) << stopping;
    EXPECT_EQ(std::filesystem::status(folder / "server.db").permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    ::close(child.output);
}

TEST_F(ServerProgramTest, BefriendNeedsTwoKnownAccountsAndBadAddressesAreRefused) {
    Child child = Spawn({"social", "befriend", "Nobody", "Else", "--db", db});
    const std::string refused = ReadAll(child.output, 5);
    EXPECT_EQ(WaitFor(child.pid, 5), 1);
    EXPECT_NE(refused.find("no social account named Nobody"), std::string::npos) << refused;
    ::close(child.output);

    child = Spawn({"--db", "sqlite://relative.db"});
    const std::string bad = ReadAll(child.output, 5);
    EXPECT_EQ(WaitFor(child.pid, 5), 1);
    EXPECT_NE(bad.find("absolute"), std::string::npos) << bad;
    ::close(child.output);
}

TEST_F(ServerProgramTest, TheAdminTokenFileOpensTheAdminPage) {
    std::ofstream(folder / "admin-token") << "program-admin-token\n";
    Child child = Spawn({"--port", "0", "--db", db, "--admin-token-file", (folder / "admin-token").string()});
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
    const std::string started = ReadUntil(child.output, listening, 10);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(started, match, listening)) << started;
    httplib::Client client("127.0.0.1", std::stoi(match[1].str()));
    EXPECT_EQ(client.Get("/admin", {{"Authorization", "Bearer program-admin-token"}})->status, 200);
    EXPECT_EQ(client.Get("/admin")->status, 401);
    ::kill(child.pid, SIGTERM);
    EXPECT_EQ(WaitFor(child.pid, 10), 0);
    ::close(child.output);

    child = Spawn({"--port", "0", "--db", db, "--admin-token-file", (folder / "missing").string()});
    const std::string refused = ReadAll(child.output, 5);
    EXPECT_EQ(WaitFor(child.pid, 5), 1);
    EXPECT_NE(refused.find("cannot read the admin token file"), std::string::npos) << refused;
    ::close(child.output);
}

} // namespace
