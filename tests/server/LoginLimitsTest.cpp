// Logins that cannot be used to guess passwords, to exhaust the server's memory, or to take a
// name that reads like another's.
#include "ServiceFixture.h"

#include "server/service/ServiceContext.h"
#include "server/social/LoginThrottle.h"
#include "server/social/SocialNetwork.h"
#include "server/social/TryLater.h"
#include "server/storage/DatabaseUrl.h"
#include "support/ServerProcess.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace server::testing {
namespace {

// Offers two ways to log in. Login goes over HTTP and so carries the address of the test's own
// connection, while Direct calls SocialNetwork itself and can name any address. Both work on the
// same database and follow the same test clock.
class LoginLimitsTest : public ServiceFixture {
protected:
    httplib::Result Login(const std::string& name, const std::string& password) {
        return Post("/social/login", wire::Json{{"name", name}, {"password", password}}.dump());
    }
    // The social network over the same database, with a caller's address of the test's choice.
    struct Direct {
        // The clock reads the test's time at each call, so Advance also moves a Direct that
        // already exists. The cheapest password cost keeps the many logins here quick.
        explicit Direct(LoginLimitsTest& test)
            : database(DatabaseUrl::Open(test.databaseUrl)),
              context(*database, [&test] { return std::chrono::system_clock::time_point(std::chrono::seconds(test.now())); }, false,
                      PasswordCost::Cheapest()) {}
        // 200, 401 or the refusal's status.
        int Login(const std::string& name, const std::string& password, const std::string& address) {
            // Brings the three outcomes down to one number: a result is 200, an empty one is a
            // wrong password, and a refusal arrives as an exception that carries its own status.
            try {
                return SocialNetwork(context).Login(name, password, address) ? 200 : 401;
            } catch (const HttpError& error) {
                return error.status();
            }
        }
        // Must stay declared before context, which is built from *database and is destroyed before
        // it.
        std::unique_ptr<Database> database;
        ServiceContext context;
    };
    std::int64_t now() const { return clockNow; }
    void Advance(std::int64_t seconds) {
        clockNow += seconds;
        SetTime(clockNow);
    }
    std::int64_t clockNow = wednesday;
};
BRINDLE_ON_BOTH_BACKENDS(LoginLimitsTest);

// Each round asks once during the pause, moves the clock by exactly the Retry-After it was given,
// then fails once more. That single failure is checked (401) and starts the next pause, so five
// fresh failures are not needed again. The pauses run 30, 60, 120, 240, 480; the next doubling
// would be 960 and is held at 900.
TEST_P(LoginLimitsTest, AfterFiveWrongPasswordsTheNextWaitsForAPauseThatDoublesUpToFifteenMinutes) {
    SocialLogin("Carol", "the right one");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Login("carol", "wrong")->status, 401) << i;
    std::vector<std::string> pauses;
    for (int round = 0; round < 7; ++round) {
        const auto paused = Login("Carol", "the right one");
        ASSERT_EQ(paused->status, 429) << "even the right password waits: else the pause would tell it";
        pauses.push_back(paused->get_header_value("Retry-After"));
        Advance(std::stoll(pauses.back()));
        EXPECT_EQ(Login("carol", "wrong")->status, 401);
    }
    EXPECT_EQ(pauses, (std::vector<std::string>{"30", "60", "120", "240", "480", "900", "900"}));
    // Dave has never failed, so only the address, which all the failures above share, can be the
    // reason for this refusal.
    EXPECT_EQ(Login("Dave", "a new account")->status, 429) << "the address is paused as well";
}

TEST_P(LoginLimitsTest, TheNameIsPausedFromEveryAddressTheAddressForEveryNameAndASuccessClearsTheName) {
    SocialLogin("Carol", "the right one");
    SocialLogin("Erin", "hers");
    Direct direct(*this);
    // Five different addresses fail once each, so the name reaches its limit of five while no
    // address comes near it.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(direct.Login("Carol", "wrong", "198.51.100." + std::to_string(i)), 401);
    EXPECT_EQ(direct.Login("CAROL", "the right one", "203.0.113.9"), 429) << "a sixth address changes nothing";
    EXPECT_EQ(direct.Login("Erin", "hers", "203.0.113.9"), 200) << "other names are not held up";

    Advance(LoginThrottle::firstPause);
    EXPECT_EQ(direct.Login("Carol", "the right one", "203.0.113.9"), 200);
    // Had the success not cleared the name, the first failure here would start a longer pause and
    // the second would get 429. The addresses end in 11 to 15, so none of them has failed before.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(direct.Login("Carol", "wrong", "198.51.100." + std::to_string(10 + i)), 401) << "counted afresh";
    EXPECT_EQ(direct.Login("Carol", "wrong", "198.51.100.20"), 429);

    // One address trying many names.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(direct.Login("Name" + std::to_string(i) + "x", "p", "192.0.2.7"), 200); // created, not failures
    for (const char* name : {"Erin", "Name0x", "Name1x", "Name2x", "Name3x"}) EXPECT_EQ(direct.Login(name, "wrong", "192.0.2.7"), 401);
    EXPECT_EQ(direct.Login("Name4x", "p", "192.0.2.7"), 429);
    EXPECT_EQ(direct.Login("Name4x", "p", "192.0.2.8"), 200);

    // An IPv6 host is one caller across its /64.
    int host = 0;
    // The hosts ::1 to ::5 differ only below the first 64 bits, so their failures add up to five
    // for 2001:db8:7:7. The address ending in ffff::1 shares that prefix and is refused;
    // 2001:db8:7:8 is another /64 and is not.
    for (const char* name : {"Erin", "Name0x", "Name1x", "Name2x", "Name3x"})
        EXPECT_EQ(direct.Login(name, "wrong", "2001:db8:7:7::" + std::to_string(++host)), 401);
    EXPECT_EQ(direct.Login("Name4x", "p", "2001:db8:7:7:ffff::1"), 429);
    EXPECT_EQ(direct.Login("Name4x", "p", "2001:db8:7:8::1"), 200);
}

TEST_P(LoginLimitsTest, NamesThatHideCharactersOrMixScriptsAreRefusedAndLookAlikesAreOneAccount) {
    const Player carol = SocialLogin("carol", "hers");
    // In order: a Cyrillic letter before Latin ones, a zero-width space, a right-to-left override
    // and a soft hyphen.
    for (const char* name : {"\u0421arol", "carol\u200b", "\u202eloraC", "ca\u00adrol"}) {
        const auto refused = Login(name, "an impostor's");
        EXPECT_EQ(refused->status, 400) << name;
    }
    for (const char* same : {"Carol", "\uff43\uff41\uff52\uff4f\uff4c"}) {
        // An unknown name would be made into an account and answered 200, so 401 proves that the
        // spelling led to carol's existing one. The login with her password then has to give the
        // same socialId.
        EXPECT_EQ(Login(same, "an impostor's")->status, 401) << same << " is carol's name, not a new account";
        EXPECT_EQ(SocialLogin(same, "hers").socialId, carol.socialId) << same;
    }
    EXPECT_EQ(Login("\u0441\u043e\u0441\u043e", "x")->status, 200) << "Cyrillic alone is a name";
    // The Cyrillic name was just registered with the password "x". The Latin spelling with "y"
    // fails against that account instead of opening a second one.
    EXPECT_EQ(Login("coco", "y")->status, 401) << "the Latin look-alike of it is the same name";
}

// Real password hashes (about 32 MiB each) from 64 callers at once: a few hash, the rest wait
// briefly or are turned away, and the server keeps answering.
TEST_P(LoginLimitsTest, SixtyFourParallelLoginsStayUnderTheMemoryBoundAndTheServerAnswers) {
    // A sanitized build keeps freed blocks in quarantine and a stack trace per allocation, which
    // would measure the sanitizer, not the server: the child runs without them (other builds
    // ignore the variable).
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // Copied before setenv, which may invalidate the pointer that getenv returned. The copy is
    // also what is put back once the child is made.
    const std::string before = sanitizer ? sanitizer : "";
    ::setenv("ASAN_OPTIONS", (before.empty() ? std::string() : before + ":").append("quarantine_size_mb=0:thread_local_quarantine_size_kb=0:malloc_context_size=0").c_str(), 1);
    // All the clients are 127.0.0.1: the per-address cap is raised above their 66 connections.
    testsupport::ServerProcess child({"--port", "0", "--db", databaseUrl, "--max-connections-per-address", "1000"});
    if (sanitizer) ::setenv("ASAN_OPTIONS", before.c_str(), 1);
    else ::unsetenv("ASAN_OPTIONS");
    const int port = child.WaitForPort(20);
    ASSERT_GT(port, 0);
    httplib::Client setup("127.0.0.1", port);
    setup.set_read_timeout(std::chrono::seconds(30));
    // The victim must exist before the callers start, or the first guess would create the account
    // and its password.
    ASSERT_EQ(setup.Post("/social/login", R"({"name":"victim","password":"right"})", "application/json")->status, 200);

    std::atomic<bool> go{false};
    std::atomic<int> unexpected{0}, turnedAway{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 64; ++i) {
        // Odd callers guess and even ones register. The number i * 10 + round never repeats, as
        // caller 2 uses flood20 to flood22 and caller 4 flood40 to flood42, so no registration
        // turns into a login to an earlier one.
        callers.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(60));
            while (!go) std::this_thread::yield();
            for (int round = 0; round < 3; ++round) {
                // Half guess the victim's password, half make accounts: both cost a hash.
                const std::string body = i % 2 ? R"({"name":"victim","password":"guess)" + std::to_string(round) + R"("})"
                                               : R"({"name":"flood)" + std::to_string(i * 10 + round) + R"(","password":"p"})";
                const auto result = client.Post("/social/login", body, "application/json");
                const int status = result ? result->status : 0;
                if (status == 503 || status == 429) ++turnedAway;
                else if (status != 200 && status != 401) ++unexpected;
            }
        });
    }
    go = true;
    httplib::Client probe("127.0.0.1", port);
    probe.set_read_timeout(std::chrono::seconds(2));
    // Asked before the joins, while the callers are still at work; a server kept busy by hashing
    // for over 2 seconds would fail here.
    const auto home = probe.Get("/");
    for (auto& caller : callers) caller.join();

    EXPECT_TRUE(home && home->status == 200) << "GET / answered within 2 s while the logins ran";
    EXPECT_EQ(unexpected, 0);
    EXPECT_GT(turnedAway, 0);
    // Read while the child still runs, since its /proc entry goes with the process. VmHWM is the
    // peak resident size, so a spike that is already over still counts.
    std::ifstream status("/proc/" + std::to_string(child.pid()) + "/status");
    std::string line;
    long peakKiB = -1;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) peakKiB = std::stol(line.substr(6));
    ASSERT_GT(peakKiB, 0);
    // 64 hashes of about 32 MiB at once would take some 2048 MiB, so staying below 256 MiB shows
    // that few of them ran together.
    EXPECT_LT(peakKiB, 256L * 1024) << "peak resident memory " << peakKiB / 1024 << " MiB";
    child.Signal(SIGTERM);
    EXPECT_EQ(child.WaitFor(10), 0);
}

} // namespace
} // namespace server::testing
