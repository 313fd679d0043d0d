// `brindle --live HOST:PORT` against the live peer: it connects at start-up, echoes, and leaves
// cleanly at quit; and the client sits idle in the start-up scene without the option.
#include "online/CoreSocket.h"
#include "scenes/SceneFixture.h"
#include "server/live/LivePeer.h"
#include "support/ConsoleRun.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the built brindle on the console with this script, standard error folded in.
testsupport::ConsoleRun brindle(const std::string& arguments, const std::string& script) {
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("brindle-live-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto run = testsupport::ConsoleRun::Brindle("--console " + arguments, dir, script);
    std::filesystem::remove_all(dir);
    return run;
}

TEST(LiveCommandLine, BrindleConnectsEchoesAndDisconnectsCleanlyAtQuit) {
    live::LivePeer peer;
    std::string error;
    ASSERT_TRUE(peer.Start(0, error)) << error;
    // Port 0 let the system choose, so the real one is asked of the peer. The wait gives the
    // greeting and the echo time to arrive before quit ends the run.
    const auto run = brindle("--log --live 127.0.0.1:" + std::to_string(peer.port()), "wait 1.5\nquit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("live server: connected"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"(live server: greeted {"TYPE":"PLAYER_CONNECTED","type":"PLAYER_CONNECTED")"), std::string::npos);
    EXPECT_NE(run.out.find(R"(live server: echo {"TYPE":"ECHO","type":"ECHO","TOKEN":"","MSG":1.0})"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("live server: disconnected"), std::string::npos);
    // Quitting must be reported as a disconnect, not as a lost connection.
    EXPECT_EQ(run.out.find("connection lost"), std::string::npos);
    // One message in all: the echo goes out once, and nothing else is sent at start-up or at quit.
    EXPECT_EQ(peer.received(), std::vector<std::string>{R"({"TYPE":"ECHO","MSG":1.0})"});
    EXPECT_EQ(peer.connectionsAccepted(), 1u);
    EXPECT_EQ(peer.connectionsOpen(), 0u);
}

// A loopback port nobody listens on at the moment of asking.
int freePort() {
    // The port stays 0 in the zeroed address, so bind picks a free one and getsockname reads it
    // back. The socket is closed before returning so that the server can bind the same port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Probes whether something listens on the loopback port: connect succeeds or fails, and the
// probe's connection is closed at once either way.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

TEST(LiveCommandLine, BrindleServersLivePortAnswersTheGame) {
    const int port = freePort();
    const auto db = std::filesystem::temp_directory_path() / ("brindle-live-server-" + std::to_string(::getpid()) + ".db");
    const std::string live = std::to_string(port);
    // The live port has to be known beforehand, because both the probe and the client's command
    // line name it. The other port is not used here and is left to the system.
    testsupport::ServerProcess server({"--port", "0", "--db", "sqlite://" + db.string(), "--live-port", live});
    for (int i = 0; i < 100 && !accepts(port); ++i) ::usleep(50'000); // up to 5 s for the server to start
    const auto run = brindle("--log --live 127.0.0.1:" + live, "wait 1.5\nquit\n");
    // Signalled after the client's run has returned, so the client's disconnect comes from its own
    // quit and not from the server stopping.
    server.Signal(SIGTERM);
    const int status = server.WaitFor(10);
    // The database may leave companion files under the same name. remove just returns false for
    // one that does not exist, so not all of them need to be there.
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(db.string() + suffix);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(R"(live server: echo {"TYPE":"ECHO","type":"ECHO")"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("live server: disconnected"), std::string::npos) << run.out;
    EXPECT_EQ(status, 0) << "the server stops cleanly on SIGTERM";
}

TEST(LiveCommandLine, AnAddressThatIsNotNumericIsRefused) {
    // "localhost" is a name and not a numeric address, so the program has to stop with an error.
    // The script still holds quit, which would end a run that got as far as reading it.
    const auto run = brindle("--live localhost:9000", "quit\n");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("brindle: --live: wants a numeric HOST:PORT"), std::string::npos) << run.out;
}

using LiveClientPlacement = SceneFixture;

TEST_F(LiveClientPlacement, TheStartUpSceneMakesAnIdleClientThatOutlivesTheSceneChange) {
    // Clears what an earlier test in this process may have left in the class-wide members, since
    // the checks below read them.
    CoreSocket::Reset();
    givenARegisteredPlayer();
    startApplication();
    // Remembered before the scene changes: finding the same pointer afterwards shows that the
    // client was kept and not made anew.
    CoreSocket* made = CoreSocket::instance;
    ASSERT_NE(made, nullptr);
    eng->Advance(5); // past the loading time, into the home scene
    ASSERT_EQ(eng->activeSceneName(), SceneNames::Home);
    EXPECT_EQ(CoreSocket::instance, made);
    EXPECT_FALSE(CoreSocket::isConnected || CoreSocket::isConnecting);
    EXPECT_EQ(CoreSocket::clientRequestQueue, nullptr); // nobody connected it
    // Destroying the engine destroys the client, which must clear the class-wide pointer and not
    // leave it dangling.
    eng.reset();
    EXPECT_EQ(CoreSocket::instance, nullptr);
    CoreSocket::Reset();
}

} // namespace
