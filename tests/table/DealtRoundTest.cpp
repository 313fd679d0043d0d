// A round the game dies in: stored with its stakes when dealt, played on at the next start from
// the point it had reached (the same cards, the same decision), and settled once.
#include "TableFixture.h"

#include "profile/DealtRound.h"
#include "profile/StoredText.h"

#include <tuple>

namespace tabletest {
namespace {

// What a settled round leaves in the store: chips, level bar and the counters it raises.
struct Outcome {
    std::int64_t balance = 0;
    std::string progress;
    std::vector<std::int64_t> counters;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "balance " << o.balance << ", progress " << o.progress << ", counters";
    for (auto c : o.counters) *out << ' ' << c;
}

class DealtRoundResume : public TableFixture {
protected:
    std::string storedText(const char* key) const {
        const auto it = store->saved().find(key);
        return it == store->saved().end() ? "" : std::get<std::string>(it->second);
    }
    std::int64_t storedInt(const char* key) const { return StoredText::ParseInt64(storedText(key)).value_or(-1); }
    bool roundStored() const { return store->saved().contains(DealtRound::StoredKey); }

    Outcome storedOutcome() const {
        Outcome o{storedInt("_balance"), storedText("_levelProgres"), {}};
        for (const char* key : {"_gameplayerofflineno", "_gameplayedofflinelocal", "_wins", "_winslocal", "_pushlocal", "_losecount",
                                "_foldcount", "_bonusplay", "_bonusfold"})
            o.counters.push_back(storedInt(key));
        return o;
    }

    // Plays the round to its end from wherever it stands, taking `decision` if it is offered.
    void finish(std::string_view decision) {
        for (int frame = 0; frame < 30 * 60 && !visible("Clear"); ++frame) {
            if (!table->ante && visible(decision) && !table->isFold && !table->tableBets.ContainsKey("PlayBox")) press(decision);
            eng->Tick();
        }
        ASSERT_TRUE(visible("Clear")) << "the round did not end";
    }

    // The round of a case up to its deal.
    void deal(std::string_view player, std::string_view dealer, bool queensUp) {
        openTable(1, 5000);
        if (queensUp) press("QueensUp");
        force(player, dealer);
        betAndDeal({"AnteBox"});
    }
};

TEST_F(DealtRoundResume, KilledAtTheDecisionTheNextStartDealsTheSameCardsAndTheSameDecision) {
    deal("Qh Qs 9d 7c 2h", "Ad Kc 8s 6h 3c", true);
    const std::string playerCard = table->playerCardImage(0)->sprite->name;
    ASSERT_EQ(storedInt("_balance"), 5000 - 30) << "the stakes left the stored balance with the deal";
    ASSERT_TRUE(roundStored()) << "and the round went with them";
    const auto killed = store->saved();
    decideAndSettle("bet1");
    const Outcome uninterrupted = storedOutcome();

    restartOn(killed);
    ASSERT_TRUE(waitFor("bet1", 1)) << "the decision shows at once";
    EXPECT_FALSE(visible("Deal"));
    EXPECT_EQ(betLabel(0), "$10") << "table 1's chips, as dealt";
    EXPECT_EQ(betLabel(3), "$10");
    EXPECT_EQ(balance(), 5000 - 30) << "nothing taken again";
    wait(3);
    EXPECT_EQ(table->playerCardImage(0)->sprite->name, playerCard);
    EXPECT_EQ(table->dealerCardImage(0)->sprite->name, "card/back") << "the dealer's hand stays hidden until the decision";
    press("AnteBox");
    EXPECT_EQ(balance(), 5000 - 30) << "no bet follows the seen cards";
    decideAndSettle("bet1");
    EXPECT_EQ(storedOutcome(), uninterrupted) << "settled as the table would, counted once";
    EXPECT_FALSE(roundStored());
}

// Killed at every few frames from the decision to the round's end, each restart settles the
// round to exactly what the uninterrupted round stored: no payment or count lost or made twice,
// and never the decision offered again once the dealer's cards have shown.
TEST_F(DealtRoundResume, KilledAnywhereInTheSettlementTheNextStartEndsWhereTheRoundWould) {
    for (auto [what, player, dealer, decision] : {
             std::tuple{"a win with a flush, Queens Up paid too", "Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d", "bet1"},
             std::tuple{"a dealer that does not qualify", "5h 5s 9d 7c 2h", "Qd Jd 8s 6h 3c", "bet1"},
             std::tuple{"three times against Kings, Queens Up won", "Qh Qs Qd 7c 2h", "Kd Ks 8s 6h 3c", "bet3"},
             std::tuple{"a fold with the Queens Up won", "9h 9s 4d 4c 2h", "Ad Kd 8s 6h 3c", "Fold"},
         }) {
        SCOPED_TRACE(what);
        deal(player, dealer, true);
        press(decision);
        std::vector<platform::MemoryStoredSettings::Values> kills{store->saved()};
        for (int frame = 0; frame < 20 * 60 && !visible("Clear"); ++frame) {
            eng->Tick();
            if (frame % 7 == 0) kills.push_back(store->saved());
        }
        ASSERT_TRUE(visible("Clear"));
        const Outcome uninterrupted = storedOutcome();
        for (std::size_t k = 0; k < kills.size(); ++k) {
            SCOPED_TRACE("kill " + std::to_string(k));
            restartOn(kills[k]);
            if (!kills[k].contains(DealtRound::StoredKey)) {
                EXPECT_EQ(storedOutcome(), uninterrupted) << "the round was all stored before it left the store";
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(finish("Fold")); // a Fold offered here would be a second decision
            EXPECT_EQ(storedOutcome(), uninterrupted);
            EXPECT_FALSE(roundStored());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(DealtRoundResume, LeavingADealtRoundGivesItUpAndTheNextStartOpensBetting) {
    deal("5h 5s 9d 7c 2h", "Kd Ks 8s 6h 3c", false);
    press("Back");
    press("yes");
    EXPECT_FALSE(roundStored());
    EXPECT_EQ(storedInt("_balance"), 5000 - 20);
    restartOn(store->saved());
    EXPECT_TRUE(visible("Deal"));
    EXPECT_EQ(betLabel(0), "");
}

} // namespace
} // namespace tabletest
