// The built game stopped just before each write of settings.db in turn (--stop-at-write N, as a
// kill at that moment), through a day that wins a round, buys chips, claims, rolls the slot
// bonus, resets the statistics, logs out and logs in again to restore: after every stop the file
// holds a state the player saw, never a count without its chips, and a restart on it settles
// whatever was under way.
#include "e2e/CrashLoop.h"
#include "support/ConsoleRun.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {
using namespace crashloop;

const std::string Day = R"(wait 4
press fblogin
press SocialName
type alice
press SocialPassword
type first-secret
press sociallogin
wait 2
# offline the login fails and its dialog stays up, holding the screen: give it up
press socialcancel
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

class EveryWrite : public NeverLose {
protected:
    // Runs `day` stopped before write 1, 2, 3 ... until it runs through, checking the store after
    // each stop and after a restart on it; the number of writes the day made.
    int stopAtEveryWrite(const std::string& options, const std::string& day) {
        int writes = 0;
        for (int n = 1; n < 400; ++n) {
            SCOPED_TRACE("stopped before write " + std::to_string(n));
            fs::remove_all(data());
            const auto stopped = testsupport::ConsoleRun::Brindle(options + " --stop-at-write " + std::to_string(n), dir, day);
            if (stopped.status == 0) break; // the day wrote fewer times than this
            EXPECT_EQ(stopped.status, 137) << stopped.out.substr(stopped.out.size() > 3000 ? stopped.out.size() - 3000 : 0);
            writes = n;
            if (n > 1) { EXPECT_EQ(stored(data()).integrity, "ok"); }
            const auto values = storedValues(data());
            if (const auto shown = shownBalance(stopped.out); shown && !values.empty()) expectKept(values, stopped.out, *shown);
            expectCountsWhole(values, false);

            const auto again = testsupport::ConsoleRun::Brindle(options, dir, Restart);
            EXPECT_EQ(again.status, 0) << again.out;
            const auto settled = storedValues(data());
            expectCountsWhole(settled, true);
            if (!values.empty()) {
                EXPECT_GE(number(settled, "_balance", 50000), number(values, "_balance", 50000)) << "a restart takes nothing";
            }
            if (HasFailure()) break;
        }
        return writes;
    }

    // What the screen showed last is kept: the chips shown are stored (more only while placed
    // chips have not been dealt yet), or, once a logout has made the device a guest, they are
    // the server's copy that the next login restores.
    void expectKept(const std::map<std::string, std::string>& values, const std::string& out, long long shown) const {
        const auto alice = out.rfind("PlayerName \"alice\""), guest = out.rfind("PlayerName \"Guest");
        const bool loggedOut = (!values.contains("_facebookID") || values.at("_facebookID").empty()) && alice != std::string::npos &&
                               (guest == std::string::npos || alice > guest);
        if (!loggedOut) {
            EXPECT_GE(number(values, "_balance", 50000), shown) << "shown but not stored";
            return;
        }
        const auto copy = query(data() / "web-service.db", "SELECT balance FROM accounts WHERE social_id IS NOT NULL");
        ASSERT_TRUE(copy && copy->size() == 1);
        EXPECT_EQ(std::atoll((*copy)[0][0].c_str()), shown) << "logged out without the newest record on the server";
    }
};

const std::string Options = "--console --fast --no-strict --seed 5 --now '2024-03-09 10:00:00'";

TEST_F(EveryWrite, StoppedAtEveryWriteOfADayWithTheServiceTheStoreHoldsAStateThePlayerSaw) {
    const int writes = stopAtEveryWrite(Options, Day);
    EXPECT_GT(writes, 30) << "the day writes at every step";
    std::cout << writes << " writes, each the last before a stop\n";
}

// Without a web service (registration and session updates fail) no session update's save covers
// for a missing one; the day ends before the logout.
TEST_F(EveryWrite, StoppedAtEveryWriteOfADayOfflineTheStoreHoldsAStateThePlayerSaw) {
    const int writes = stopAtEveryWrite(Options + " --web-base http://127.0.0.1:9/", Day.substr(0, Day.find("press settings")) + "quit\n");
    EXPECT_GT(writes, 10) << "the day writes at every step";
    std::cout << writes << " writes, each the last before a stop\n";
}

} // namespace
