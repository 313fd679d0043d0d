// The brindle-server program: its help, a start on a chosen database, a clean stop on SIGTERM,
// the operator's befriend command and the config file.
#include "support/ServerProcess.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::ServerProcess;

class ServerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the folder name, so TearDown has to remove it before the next one starts.
        folder = std::filesystem::temp_directory_path() / ("brindle-server-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        db = "sqlite://" + (folder / "server.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string db;
};

TEST_F(ServerProgramTest, HelpNamesEveryOption) {
    ServerProcess child({"--help"});
    const std::string help = child.ReadAll(5);
    EXPECT_EQ(child.WaitFor(5), 0);
    for (const char* option : {"--port", "--bind", "--db", "--friends", "--admin-token-file", "--password-hashes", "--max-gift", "--gift-limit", "social"}) EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST_F(ServerProgramTest, ServesUntilSigtermAndStopsCleanly) {
    ServerProcess child({"--port", "0", "--db", db});
    const int port = child.WaitForPort(10);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    const auto status = client.Get("/");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);

    child.Signal(SIGTERM);
    const std::string stopping = child.ReadUntil("stopped", 10);
    EXPECT_EQ(child.WaitFor(10), 0);
    EXPECT_NE(stopping.find("GET / 200"), std::string::npos) << stopping;
    EXPECT_NE(stopping.find("stopped"), std::string::npos) << stopping;
    EXPECT_EQ(std::filesystem::status(folder / "server.db").permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
}

TEST_F(ServerProgramTest, TheVersionIsTheGames) {
    ServerProcess child({"--version"});
    const std::string version = child.ReadAll(5);
    EXPECT_EQ(child.WaitFor(5), 0);
    EXPECT_EQ(version, "brindle-server 0.1.0\n");
}

TEST_F(ServerProgramTest, OperatorCommandsRefuseADatabaseThatDoesNotExist) {
    const std::string missing = "sqlite://" + (folder / "nonexist" / "x.db").string();
    for (const std::vector<std::string>& command : {std::vector<std::string>{"feedback", "answer", "2", "ok", "--db", missing},
                                                    std::vector<std::string>{"social", "befriend", "Ann", "Bob", "--db", missing},
                                                    std::vector<std::string>{"social", "befriend", "Ann", "Bob", "--db", db}}) {
        SCOPED_TRACE(command.back());
        ServerProcess child(command);
        const std::string refused = child.ReadAll(5);
        EXPECT_EQ(child.WaitFor(5), 1);
        EXPECT_NE(refused.find("brindle-server: no database at "), std::string::npos) << refused;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "nonexist"));
    EXPECT_FALSE(std::filesystem::exists(folder / "server.db"));
}

TEST_F(ServerProgramTest, BefriendNeedsTwoKnownAccountsAndBadAddressesAreRefused) {
    {
        ServerProcess server({"--port", "0", "--db", db}); // the server creates its database
        ASSERT_GT(server.WaitForPort(10), 0);
        server.Signal(SIGTERM);
        ASSERT_EQ(server.WaitFor(10), 0);
    }
    {
        ServerProcess child({"social", "befriend", "Nobody", "Else", "--db", db});
        const std::string refused = child.ReadAll(5);
        EXPECT_EQ(child.WaitFor(5), 1);
        EXPECT_NE(refused.find("no social account named Nobody"), std::string::npos) << refused;
    }
    for (const std::vector<std::string>& refused : {std::vector<std::string>{"--port", "99999"}, std::vector<std::string>{"--friends", "some"}}) {
        ServerProcess child(refused);
        const std::string said = child.ReadAll(5);
        EXPECT_EQ(child.WaitFor(5), 2);
        EXPECT_EQ(said.rfind("brindle-server: " + refused.front() + ": ", 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
    ServerProcess child({"--db", "sqlite://relative.db"});
    const std::string bad = child.ReadAll(5);
    EXPECT_EQ(child.WaitFor(5), 1);
    EXPECT_NE(bad.find("absolute"), std::string::npos) << bad;
}

TEST_F(ServerProgramTest, TheAdminTokenFileOpensTheAdminPage) {
    std::ofstream(folder / "admin-token") << "program-admin-token-long-enough-to-start\n";
    {
        ServerProcess child({"--port", "0", "--db", db, "--admin-token-file", (folder / "admin-token").string()});
        const int port = child.WaitForPort(10);
        ASSERT_GT(port, 0);
        httplib::Client client("127.0.0.1", port);
        EXPECT_EQ(client.Get("/admin", {{"Authorization", "Bearer program-admin-token-long-enough-to-start"}})->status, 200);
        EXPECT_EQ(client.Get("/admin")->status, 401);
        child.Signal(SIGTERM);
        EXPECT_EQ(child.WaitFor(10), 0);
    }
    ServerProcess child({"--port", "0", "--db", db, "--admin-token-file", (folder / "missing").string()});
    const std::string refused = child.ReadAll(5);
    EXPECT_EQ(child.WaitFor(5), 1);
    EXPECT_NE(refused.find("cannot read the admin token file"), std::string::npos) << refused;

    // A token short enough to guess stops the start, and the message does not quote it.
    std::ofstream(folder / "short-token") << "a\n";
    ServerProcess shortToken({"--port", "0", "--db", db, "--admin-token-file", (folder / "short-token").string()});
    const std::string stopped = shortToken.ReadAll(5);
    EXPECT_EQ(shortToken.WaitFor(5), 1);
    EXPECT_NE(stopped.find("the admin token is too short: it needs at least 32 characters, this one has 1"), std::string::npos) << stopped;
    EXPECT_EQ(stopped.find("listening"), std::string::npos) << stopped;
}

TEST_F(ServerProgramTest, AConfigFileSetsOptionsTheCommandLineOverrides) {
    const auto config = folder / "brindle-server.conf";
    std::ofstream(config) << "# a comment\n\nport = 1\ndb = \"" << db << "\"\n";
    ServerProcess child({"--config", config.string(), "--port", "0"});
    const int port = child.WaitForPort(10);
    ASSERT_GT(port, 1);  // the command line's 0, not the file's 1
    httplib::Client client("127.0.0.1", port);
    ASSERT_TRUE(client.Get("/"));
    child.Signal(SIGTERM);
    EXPECT_EQ(child.WaitFor(10), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "server.db"));  // the file's database
}

TEST_F(ServerProgramTest, AConfigFileThatCannotBeUsedStopsTheStartNamingItsLine) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"port = 0\nbogus = 1\n", "brindle-server.conf:2: unknown key \"bogus\""},
        {"\nport = 99999\n", "brindle-server.conf:2: bad value for \"port\""},
        {"port 8000\n", "brindle-server.conf:1: expected key = value"},
        {"port = 1\nport = 2\n", "brindle-server.conf:2: \"port\" given twice"},
        {"admin-token = secret\n", "brindle-server.conf:1: the admin token is never written here"},
        {"config = /etc/other.conf\n", "brindle-server.conf:1: \"config\" is a command-line option only"},
    };
    const auto config = folder / "brindle-server.conf";
    for (const auto& c : cases) {
        std::ofstream(config) << c.text;
        ServerProcess child({"--config", config.string(), "--db", db});
        const std::string said = child.ReadAll(5);
        EXPECT_EQ(child.WaitFor(5), 2) << c.text;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find("listening"), std::string::npos) << said;
    }
    ServerProcess missing({"--config", (folder / "absent.conf").string(), "--db", db});
    EXPECT_NE(missing.ReadAll(5).find("absent.conf: cannot be read"), std::string::npos);
    EXPECT_EQ(missing.WaitFor(5), 2);
}

} // namespace
