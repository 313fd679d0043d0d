// The built game against a web service (and the social stand-in under it) that answers every
// request with something hostile: garbage, truncated JSON, members of the wrong types, bodies
// past the client's limit, slow drips, resets, error pages. A day of play keeps running, shows
// the player nothing but the failure texts of the screens involved, and leaves the record as
// the good answers left it.
#include "support/ConsoleRun.h"
#include "support/HostileWebPeer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
// GCC 12 reports a false -Wmaybe-uninitialized inside its own <regex> (std::function in regex_automaton).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Visit {
    int status = -1;
    std::string out;
};

std::map<std::string, std::string> storedValues(const fs::path& data) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return values;
}

// Every distinct text a toast or dialog showed in the run.
std::set<std::string> shownToThePlayer(const std::string& out) {
    static const std::regex shown("^text Canvas/[^ ]*(Toast|Dialog|PopUp|Popup)[^ ]* \"(.*)\"$");
    std::set<std::string> texts;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, shown) && !match[2].str().empty()) texts.insert(match[2].str());
    }
    return texts;
}

class HostileService : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("brindle-hostile-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Visit run(const std::string& player, const std::string& options, const std::string& script) {
        const auto file = dir / (player + ".txt");
        std::ofstream(file) << script;
        // --no-strict: a hostile answer may keep a panel's control away; the visit goes on.
        const auto r = testsupport::ConsoleRun::Shell(std::string(BRINDLE_BINARY_DIR) + "/brindle --console --fast --no-strict --seed 5 --data-dir '" +
                                                      (dir / player).string() + "' " + options + " --script '" + file.string() +
                                                      "' </dev/null");
        return {r.status, r.out};
    }

    static std::string login(const std::string& name) {
        return "wait 4\npress fblogin\npress SocialName\ntype " + name + "\npress SocialPassword\ntype a-secret\npress sociallogin\nwait 2\n";
    }
};

// Everything the day below may show: the screens' own failure texts and the questions and
// notices a day shows whatever the network does.
const std::set<std::string>& allowedTexts() {
    static const std::set<std::string> allowed{
        "The gift could not be sent. Your chips are back.", "The request could not be sent. Try again later.",
        "The gift could not be collected. Try again later.", "Your message was not sent. Please try again.",
        "Sorry someting went wrong,try again.", "Are you sure you want to exit?", "YES", "NO",
        // The slow drip delivers a whole, well-formed success: the one answer that may count.
        "Message submitted. ",
    };
    return allowed;
}

// The record's keys that no answer of the service may change in this day.
const std::vector<std::string> keptKeys{
    "_balance",         "_level",           "_levelProgres",    "_serverID",        "_serversecret",    "_name",
    "_facebookID",      "_avatarindex",     "_playerstats",     "_rewarddata",      "_rewardsatus",     "_rewardprevious",
    "_dailybettask1",   "_dailywintask1",   "_task1completed",  "_task2completed",  "_task3completed",  "_task4completed",
    "_collectedtask1",  "_collectedtask2",  "_collectedtask3",  "_collectedtask4",  "_activetask1",     "_activetask2",
    "_activetask3",     "_activetask4",     "_dailytaskreward1", "_dailytaskreward2", "_dailytaskreward3", "_dailytaskreward4",
};

const std::string day = R"(wait 4
press rank
wait 1
press friends
wait 2
press back
press gift
wait 1
press gift0/collect
wait 1
press send
press friend0/send
press amount5000
wait 1
press back
press feedback
press feedbackText
type Hello from the club table!
press feedback
wait 6
press back
press stats
wait 1
press back
press play
press play0
press Back
wait 2
wait 30
press back
press yes
)";

TEST_F(HostileService, ADayAgainstHostileAnswersShowsOnlyFailureTextsAndKeepsTheRecord) {
    // A player registered and logged in on the embedded service, with a friend who sent chips.
    const Visit seed = run("alice", "", login("alice") + "quit\n");
    ASSERT_EQ(seed.status, 0) << seed.out;
    const auto before = storedValues(dir / "alice");
    ASSERT_FALSE(before.at("_serverID").empty());
    ASSERT_FALSE(before.at("_facebookID").empty());

    testsupport::HostileWebPeer peer;
    constexpr int kinds = static_cast<int>(testsupport::HostileWebPeer::Answer::Count);
    const std::string options = "--web-base " + peer.base();
    std::set<std::string> shown;
    for (int visit = 0; visit < 3; ++visit) { // the rotation meets each endpoint with several kinds of answer
        const Visit r = run("alice", options, day);
        EXPECT_EQ(r.status, 0) << "visit " << visit << " ended cleanly:\n" << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
        const auto texts = shownToThePlayer(r.out);
        shown.insert(texts.begin(), texts.end());
    }
    // A new device registering, and a logged-out one logging in, against the same answers.
    // New devices registering, one for each kind of answer (the peer turns per endpoint).
    std::vector<Visit> newcomers;
    for (int kind = 0; kind < kinds; ++kind) {
        newcomers.push_back(run("newcomer" + std::to_string(kind), options, "wait 4\nwait 10\npress stats\nwait 1\npress back\nquit\n"));
        EXPECT_EQ(newcomers.back().status, 0) << newcomers.back().out;
    }
    // Logged-out devices logging in, one for each kind of answer to the login itself.
    for (int kind = 0; kind < kinds; ++kind) {
        newcomers.push_back(run("carol" + std::to_string(kind), options, login("carol") + "press socialcancel\nquit\n"));
        EXPECT_EQ(newcomers.back().status, 0) << newcomers.back().out;
    }
    for (const Visit& r : newcomers) {
        const auto texts = shownToThePlayer(r.out);
        shown.insert(texts.begin(), texts.end());
    }

    for (const auto& text : shown) EXPECT_TRUE(allowedTexts().contains(text)) << "shown to the player: \"" << text << "\"";
    const auto after = storedValues(dir / "alice");
    for (const auto& key : keptKeys) EXPECT_EQ(after.count(key) ? after.at(key) : "", before.count(key) ? before.at(key) : "") << key;
    for (int kind = 0; kind < kinds; ++kind) {
        const auto newcomer = storedValues(dir / ("newcomer" + std::to_string(kind)));
        EXPECT_EQ(newcomer.count("_serverID") ? newcomer.at("_serverID") : "", "") << "no account from a hostile answer, newcomer " << kind;
        EXPECT_EQ(newcomer.at("_balance"), "50000") << "newcomer " << kind;
    }
    for (int kind = 0; kind < kinds; ++kind) {
        const auto carol = storedValues(dir / ("carol" + std::to_string(kind)));
        EXPECT_EQ(carol.count("_facebookID") ? carol.at("_facebookID") : "", "") << "no login from a hostile answer, carol " << kind;
        EXPECT_EQ(carol.at("_balance"), "50000") << "no welcome bonus without a look-up, carol " << kind;
    }

    std::cout << peer.answered() << " hostile answers:";
    for (const auto& [endpoint, n] : peer.endpoints()) std::cout << " " << endpoint << " " << n << ";";
    std::cout << "\n";
}

// A service that takes the connection and never answers: a new player's start waits three
// seconds for the registration at most, then plays offline from the home screen.
TEST_F(HostileService, ASilentServiceHoldsTheLoadingScreenThreeSecondsAtMost) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0); // the kernel takes the connections; nobody ever answers
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string base = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    // In real time: with --fast a frame would wait for the network, time-out included.
    const auto script = dir / "silent.txt";
    std::ofstream(script) << "wait 4.5\nshow\nquit\n";
    const auto r = testsupport::ConsoleRun::Shell(std::string(BRINDLE_BINARY_DIR) + "/brindle --console --seed 5 --data-dir '" +
                                                  (dir / "newcomer").string() + "' --web-base " + base + " --script '" + script.string() +
                                                  "' </dev/null");
    ::close(listener);
    EXPECT_EQ(r.status, 0) << r.out;
    const auto last = r.out.rfind("scene ");
    ASSERT_NE(last, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(last, r.out.find('\n', last) - last), "scene HomeScene");
    EXPECT_EQ(storedValues(dir / "newcomer").at("_balance"), "50000");
}

} // namespace
