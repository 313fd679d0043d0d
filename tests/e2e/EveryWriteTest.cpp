// The built game stopped just before each write of settings.db in turn (--stop-at-write N, as a
// kill at that moment), through a day that wins a round, buys chips, claims, rolls the slot
// bonus, resets the statistics, logs out and logs in again to restore: after every stop the file
// holds a state the player saw, never a count without its chips, and a restart on it settles
// whatever was under way.
#include "e2e/CrashLoop.h"
#include "support/ConsoleRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {
using namespace crashloop;
using Json = nlohmann::json;

const std::string Day = R"(wait 4
press fblogin
press SocialName
type alice
press SocialPassword
type first-secret
press sociallogin
wait 2
press play
press play0
press AnteBox
press Deal
wait 3
press bet1
wait 8
press Back
press yes
wait 2
press store
press buy0
press yes
wait 0.1
press back
press rewards
press claimreward1
press claimreward2
press back
press dailytask
press claimtask1
press back
press bouns
press BounsPanel/BounsCard/bouns
wait 8
press stats
press reset
press yes
press back
press settings
press login
wait 2
press back
press fblogin
press SocialName
type alice
press SocialPassword
type first-secret
press sociallogin
wait 2
quit
)";

// A restart that lets a stored round be played on (the decision, if it is still open, is Play).
const std::string Restart = "wait 4\nwait 3\npress bet1\nwait 12\nquit\n";

// The balance the player summary or the table showed last.
std::optional<long long> shownBalance(const std::string& out) {
    std::size_t at = std::string::npos;
    for (const char* label : {"PlayerSummary/PlayerBalance \"$", "PlayerHud/PlayerBalance \"$"})
        if (const auto found = out.rfind(label); found != std::string::npos && (at == std::string::npos || found > at)) at = found;
    if (at == std::string::npos) return std::nullopt;
    return std::atoll(out.c_str() + out.find('$', at) + 1);
}

long long number(const std::map<std::string, std::string>& values, const std::string& key, long long otherwise = 0) {
    const auto it = values.find(key);
    return it == values.end() ? otherwise : std::atoll(it->second.c_str());
}

// The statistics' text and the record's local counters are saved together, and every dealt round
// is either counted or stored as in play: no count without its chips, no round counted nowhere.
void expectCountsWhole(const std::map<std::string, std::string>& values, bool afterRestart) {
    const auto statsText = values.find("_playerstats");
    const Json stats = statsText == values.end() || statsText->second.empty() ? Json::object() : Json::parse(statsText->second, nullptr, false);
    ASSERT_TRUE(stats.is_object());
    const auto stat = [&](const char* name) { return stats.value(name, 0LL); };
    EXPECT_EQ(stat("TwinAmt"), number(values, "_winslocal"));
    EXPECT_EQ(stat("MpPlayedNo"), number(values, "_losecountlocal"));
    EXPECT_EQ(stat("TourPlayNo"), number(values, "_foldcountlocal"));
    EXPECT_EQ(stat("BadgesNo"), number(values, "_pushlocal"));
    EXPECT_EQ(stat("MaxBetNo"), number(values, "_bonusplaylocal"));

    long long inPlay = 0;
    if (const auto round = values.find("_dealtround"); round != values.end()) {
        EXPECT_FALSE(afterRestart) << "the restart settled the stored round";
        const Json r = Json::parse(round->second, nullptr, false);
        ASSERT_TRUE(r.is_object()) << round->second;
        if (r.value("decision", 0) != -1 && (r.value("settled", 0) & 1) == 0) inPlay = 1;
    }
    EXPECT_EQ(stat("TRoundNo"), number(values, "_gameplayedofflinelocal") + inPlay) << "every dealt round counted or in play";
}

TEST_F(NeverLose, StoppedAtEveryWriteOfADayTheStoreHoldsAStateThePlayerSaw) {
    const std::string options = "--console --fast --seed 5 --now '2024-03-09 10:00:00' ";
    int writes = 0;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE("stopped before write " + std::to_string(n));
        fs::remove_all(data());
        const auto day = testsupport::ConsoleRun::Brindle(options + "--stop-at-write " + std::to_string(n), dir, Day);
        if (day.status == 0) break; // the day wrote fewer times than this
        ASSERT_EQ(day.status, 137) << day.out.substr(day.out.size() > 3000 ? day.out.size() - 3000 : 0);
        writes = n;
        const Stored file = stored(data());
        if (n > 1) ASSERT_EQ(file.integrity, "ok");
        const auto values = storedValues(data());

        // What the screen showed last is kept: chips shown are stored (more only while placed
        // chips have not been dealt yet), or, once the logout has reset the device to a guest,
        // they are the server's copy that the next login restores.
        if (const auto shown = shownBalance(day.out); shown && !values.empty()) {
            const bool loggedOut = (!values.contains("_facebookID") || values.at("_facebookID").empty()) && day.out.rfind("PlayerName \"alice\"") != std::string::npos &&
                                   day.out.rfind("PlayerName \"alice\"") > day.out.rfind("PlayerName \"Guest");
            if (loggedOut) {
                const auto copy = query(data() / "web-service.db", "SELECT balance FROM accounts WHERE social_id IS NOT NULL");
                ASSERT_TRUE(copy && copy->size() == 1);
                EXPECT_EQ(std::atoll((*copy)[0][0].c_str()), *shown) << "logged out without the newest record on the server";
            } else {
                EXPECT_GE(number(values, "_balance", 50000), *shown) << "shown but not stored";
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectCountsWhole(values, false));

        const auto again = testsupport::ConsoleRun::Brindle(options, dir, Restart);
        ASSERT_EQ(again.status, 0) << again.out;
        const auto settled = storedValues(data());
        ASSERT_NO_FATAL_FAILURE(expectCountsWhole(settled, true));
        if (!values.empty()) EXPECT_GE(number(settled, "_balance", 50000), number(values, "_balance", 50000)) << "a restart takes nothing";
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(writes, 20) << "the day writes at every step";
    std::cout << writes << " writes, each the last before a stop\n";
}

} // namespace
