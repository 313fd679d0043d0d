// The brindle-server program: its help, a start on a chosen database, a clean stop on SIGTERM,
// and the operator's befriend command.
#include "support/ServerProcess.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

using testsupport::ServerProcess;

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
    ServerProcess child({"--help"});
    const std::string help = child.ReadAll(5);
    EXPECT_EQ(child.WaitFor(5), 0);
    for (const char* option : {"--port", "--bind", "--db", "--friends", "--admin-token-file", "--max-gift", "--gift-limit", "social"}) EXPECT_NE(help.find(option), std::string::npos) << option;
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
    const std::string stopping = child.ReadUntil(std::regex("stopped"), 10);
    EXPECT_EQ(child.WaitFor(10), 0);
    EXPECT_NE(stopping.find("GET / 200"), std::string::npos) << stopping;
    EXPECT_NE(stopping.find("stopped"), std::string::npos) << stopping;
    EXPECT_EQ(std::filesystem::status(folder / "server.db").permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
}

TEST_F(ServerProgramTest, BefriendNeedsTwoKnownAccountsAndBadAddressesAreRefused) {
    {
        ServerProcess child({"social", "befriend", "Nobody", "Else", "--db", db});
        const std::string refused = child.ReadAll(5);
        EXPECT_EQ(child.WaitFor(5), 1);
        EXPECT_NE(refused.find("no social account named Nobody"), std::string::npos) << refused;
    }
    ServerProcess child({"--db", "sqlite://relative.db"});
    const std::string bad = child.ReadAll(5);
    EXPECT_EQ(child.WaitFor(5), 1);
    EXPECT_NE(bad.find("absolute"), std::string::npos) << bad;
}

TEST_F(ServerProgramTest, TheAdminTokenFileOpensTheAdminPage) {
    std::ofstream(folder / "admin-token") << "program-admin-token\n";
    {
        ServerProcess child({"--port", "0", "--db", db, "--admin-token-file", (folder / "admin-token").string()});
        const int port = child.WaitForPort(10);
        ASSERT_GT(port, 0);
        httplib::Client client("127.0.0.1", port);
        EXPECT_EQ(client.Get("/admin", {{"Authorization", "Bearer program-admin-token"}})->status, 200);
        EXPECT_EQ(client.Get("/admin")->status, 401);
        child.Signal(SIGTERM);
        EXPECT_EQ(child.WaitFor(10), 0);
    }
    ServerProcess child({"--port", "0", "--db", db, "--admin-token-file", (folder / "missing").string()});
    const std::string refused = child.ReadAll(5);
    EXPECT_EQ(child.WaitFor(5), 1);
    EXPECT_NE(refused.find("cannot read the admin token file"), std::string::npos) << refused;
}

} // namespace
