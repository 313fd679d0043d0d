// Betting, dealing and the decision at the real table, pressed by control name.
#include "TableFixture.h"

#include <tuple>

namespace tabletest {
namespace {

// Plays hands at the real table scene by pressing controls by name, then checks the balance, bets,
// labels, dialogs and sounds that follow. A case opens a table with a chosen balance and stakes
// chips; where the result depends on the cards it forces all ten before betAndDeal, and
// decideAndSettle carries the round to its end. Time moves as the fixture ticks the engine, so a
// wait stands for a chip flight, a sweep or a scene change.
class RoundController : public TableFixture {};

// A chip on the Ante is staked a second time on the Super Bonus, so the 50 chip costs 100: 99 is
// one short and 100 is just enough. The refusal has to come before anything is taken, hence the
// checks that neither balance nor bets moved.
TEST_F(RoundController, AnAnteChipNeedsTwiceItsValueAndARefusedOneChangesNothing) {
    openTable(0, 99);
    press("chip777"); // 50 at table 0
    press("AnteBox");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"You don't have enough balance!!!"});
    EXPECT_EQ(played("nocoin"), 1);
    EXPECT_EQ(balance(), 99);
    EXPECT_TRUE(table->tableBets.empty());
    EXPECT_EQ(totalBets(), "$0");

    closeDialog();
    LocalPlayer::balance = 100;
    press("AnteBox");
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(table->tableBets.betOf("AnteBox"), 50);
    EXPECT_EQ(table->tableBets.betOf("SuperBox"), 50);
    EXPECT_EQ(betLabel(0), "$50");
    EXPECT_EQ(betLabel(1), "$50");
    EXPECT_EQ(totalBets(), "$100");
    EXPECT_EQ(played("chips_final"), 1);
}

TEST_F(RoundController, TheChipThatWouldPassTheTableMaximumIsRefused) {
    openTable(0, 5000);
    press("chip777");
    // Ten chips of 50, each doubled by the Super Bonus, make 10 x 100 = 1000. Reaching the maximum
    // exactly is allowed; the next stake is the one refused.
    for (int i = 0; i < 10; ++i) press("AnteBox");
    EXPECT_EQ(totalBets(), "$1000");
    EXPECT_EQ(balance(), 4000);

    press("chipLow");
    press("AnteBox");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"You have reached table max limit"});
    EXPECT_EQ(balance(), 4000);
    EXPECT_EQ(table->tableBets.betOf("AnteBox"), 500);
    press("QueensUp");
    EXPECT_EQ(table->tableBets.betOf("QueensUp"), 0) << "the Queens Up counts towards the maximum as well";
}

TEST_F(RoundController, QueensUpAloneCannotBeDealtButTheRefusedDealCountsAsAHand) {
    openTable(0, 1000);
    press("QueensUp");
    EXPECT_EQ(table->tableBets.betOf("QueensUp"), 10);
    press("Deal");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Place bet first"});
    // These two counters move on the press even though it is refused, while RoundCount needs a
    // hand that is really dealt.
    EXPECT_EQ(LocalPlayer::GamePlayedOffline, 1);
    EXPECT_EQ(GameRewards::playerStats.TRoundNo, 1);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.RoundCount, 0);
    EXPECT_TRUE(visible("Deal"));
    EXPECT_FALSE(visible("Fold"));
    EXPECT_EQ(store->saved().count("_gameplayerofflineno"), 1u) << "the press is saved";
}

TEST_F(RoundController, PlayingThreeTimesIsOfferedForAcesOrTwoPairButNotForKings) {
    const std::vector<std::tuple<const char*, const char*, bool>> hands{
        {"pair of Kings", "Kh Ks 9d 5c 2h", false},
        {"pair of Aces", "Ah As 9d 5c 2h", true},
        {"two pair", "9h 9s 4d 4c 2h", true},
        {"high card", "Kh Js 9d 5c 2h", false},
    };
    openTable(0, 100000);
    for (const auto& [what, player, offered] : hands) {
        SCOPED_TRACE(what);
        force(player, "Qd Jd 8s 6h 3c");
        betAndDeal({"AnteBox"});
        EXPECT_EQ(visible("bet3"), offered);
        EXPECT_TRUE(visible("bet1"));
        decideAndSettle("Fold");
        press("Clear");
        // The next pass can bet only after Clear's sweep has brought Deal back, so a table that
        // stays closed ends the test here.
        ASSERT_TRUE(waitFor("Deal", 5));
    }
}

TEST_F(RoundController, UndoIsRefusedWhileAChipFliesAndRefundsEveryStakeOnceItLanded) {
    openTable(0, 1000);
    press("QueensUp");
    // Lets the Queens Up chip land first, so that the Ante chip is the one still in flight when
    // Undo is pressed.
    wait(0.5);
    press("chipMid");
    press("AnteBox");
    press("Undo");
    EXPECT_EQ(toasts(), std::vector<std::string>{"You can't undo while placing bet"});
    // Stakes leave the balance at the press, not on landing: 10 for Queens Up, then the 20 chip
    // twice. The refused undo returns none of it.
    EXPECT_EQ(balance(), 1000 - 10 - 40);

    wait(0.5);
    press("Undo");
    EXPECT_EQ(balance(), 1000);
    EXPECT_TRUE(table->tableBets.empty());
    EXPECT_EQ(betLabel(0), "$0");
    EXPECT_EQ(betLabel(3), "$0");
    EXPECT_EQ(totalBets(), "$0");
    EXPECT_TRUE(visible("Deal"));
    // The refund and the labels are due at once; the chip images get this second to fly back
    // before they must be gone.
    wait(1);
    EXPECT_EQ(eng->FindByName("AnimatedAnteChipParent1"), nullptr) << "the chips went back to the selectors";
}

TEST_F(RoundController, UndoWithoutBetsSaysSoAndLeavesACleanTable) {
    openTable(0, 1000);
    press("Undo");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"No bets on the table to undo"});
    EXPECT_TRUE(visible("Deal"));
    EXPECT_TRUE(visible("Undo"));
}

TEST_F(RoundController, RebetAfterAFoldRestoresTheAnteSuperBonusAndQueensUp) {
    openTable(0, 1000);
    press("chipMid"); // 20
    press("AnteBox");
    press("QueensUp");
    force("Kh Js 9d 5c 2h", "Ad Kd 8s 6h 3c");
    // The chips are already down, so the empty list makes betAndDeal press Deal alone.
    betAndDeal({});
    decideAndSettle("Fold");
    const std::int64_t afterFold = balance();
    EXPECT_EQ(afterFold, 1000 - 60);

    press("Rebet");
    ASSERT_TRUE(waitFor("Deal", 5));
    wait(0.6);
    EXPECT_EQ(table->tableBets.betOf("AnteBox"), 20);
    EXPECT_EQ(table->tableBets.betOf("SuperBox"), 20);
    EXPECT_EQ(table->tableBets.betOf("QueensUp"), 20);
    EXPECT_FALSE(table->tableBets.ContainsKey("PlayBox"));
    EXPECT_EQ(balance(), afterFold - 60);
    EXPECT_EQ(betLabel(0), "$20");
    EXPECT_EQ(betLabel(1), "$20");
    EXPECT_EQ(betLabel(3), "$20");
    EXPECT_EQ(totalBets(), "$60");
    EXPECT_TRUE(table->ante);
}

TEST_F(RoundController, RebetBeyondTheBalanceIsRefused) {
    openTable(0, 60);
    press("chipMid");
    press("AnteBox");
    force("Kh Js 9d 5c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({});
    decideAndSettle("Fold");
    ASSERT_EQ(balance(), 20);
    // Repeating the bet costs 2 x 20 = 40, so 39 misses it by one.
    LocalPlayer::balance = 39;
    press("Rebet");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"You don't have enough balance!!!"});
    EXPECT_EQ(played("nocoin"), 1);
    EXPECT_TRUE(visible("Rebet"));
    EXPECT_EQ(balance(), 39);
}

// The Play used to be taken only when the balance covered it, and paid all the same.
TEST_F(RoundController, APlayTheBalanceCannotCoverIsRefusedAndTheDecisionStaysOpen) {
    // After 10 + 10 on the Ante and Super Bonus 20 is left, which lies between the two Plays on
    // offer: 10 for bet1 and 30 for bet3.
    openTable(0, 40);
    press("AnteBox"); // 10 + 10
    force("Ah As 9d 5c 2h", "Kd Qd 8s 6h 3c");
    betAndDeal({});
    ASSERT_EQ(balance(), 20);

    press("bet3"); // 30
    EXPECT_EQ(dialogs(), std::vector<std::string>{"You don't have enough balance!!!"});
    EXPECT_EQ(played("nocoin"), 1);
    EXPECT_EQ(balance(), 20);
    EXPECT_FALSE(table->tableBets.ContainsKey("PlayBox"));
    EXPECT_TRUE(visible("bet1"));
    EXPECT_TRUE(visible("bet3"));
    EXPECT_TRUE(visible("Fold"));

    closeDialog();
    decideAndSettle("bet1"); // 10 is covered; Aces beat King-high: 2 x (10 + 10), Super Bonus pushed
    EXPECT_EQ(result(2), "You win.");
    EXPECT_EQ(balance(), 20 - 10 + 40 + 10);
    // Total wins include the returned stakes: 40 for Ante and Play and 10 for the Super Bonus,
    // without deducting the 10 the Play cost.
    EXPECT_EQ(totalWins(), "$50");
}

TEST_F(RoundController, WithNothingLeftForAPlayOnlyTheFoldRemains) {
    // The Ante and Super Bonus use up all 20, so even a Play of one Ante cannot be paid, while a
    // fold costs nothing further.
    openTable(0, 20);
    press("AnteBox");
    force("Ah As 9d 5c 2h", "Kd Qd 8s 6h 3c");
    betAndDeal({});
    press("bet1");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"You don't have enough balance!!!"});
    EXPECT_TRUE(visible("Fold"));
    closeDialog();
    decideAndSettle("Fold");
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(totalWins(), "$0");
}

// The Play buttons used to stay live for a second after a fold, and a Play then settled the round twice.
TEST_F(RoundController, AFoldClosesTheDecisionAtOnce) {
    openTable(0, 1000);
    press("AnteBox");
    press("QueensUp");
    // Two pair makes Queens Up pay although the hand is folded, so a second settlement would show
    // in the balance.
    force("9h 9s 4d 4c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({});
    press("Fold");
    EXPECT_FALSE(visible("bet1"));
    EXPECT_FALSE(visible("Fold"));
    // Calls the handler directly, because press() fails when no active control has the name and
    // the button is already hidden.
    table->ControlButtonClicked("bet1");
    ASSERT_TRUE(waitFor("Clear", 20));
    wait(3);
    EXPECT_EQ(balance(), 1000 - 30 + 30) << "Ante and Super Bonus lost, Queens Up two pair paid 3x once";
    EXPECT_EQ(LocalPlayer::BonusPlayCount, 1);
}

// Betting used to open during Clear's sweep, whose end then wiped the new bets after taking their chips.
TEST_F(RoundController, AfterClearBettingOpensOnceTheTableIsSweptAndNewChipsStay) {
    openTable(0, 1000);
    force("Kh Js 9d 5c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({"AnteBox"});
    decideAndSettle("Fold");
    press("Clear");
    EXPECT_FALSE(visible("Deal"));
    // Goes to the handler past the controls, so it is the table's own state that has to turn the
    // chip away.
    table->OnButtonClicked("AnteBox");
    EXPECT_TRUE(table->tableBets.empty()) << "no chip goes down while the table is swept";
    ASSERT_TRUE(waitFor("Deal", 3));
    press("AnteBox");
    // Outlasts whatever may remain of the sweep, so that a bet wiped late would be noticed.
    wait(3);
    EXPECT_EQ(table->tableBets.betOf("AnteBox"), 10);
    EXPECT_EQ(betLabel(0), "$10");
    EXPECT_EQ(balance(), 1000 - 20 - 20);
}

TEST_F(RoundController, TheDealDealsFaceUpToThePlayerFaceDownToTheDealerAndLightsTheScoringCards) {
    openTable(0, 1000);
    force("9h 9s 4d 7c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({"AnteBox"});
    // Both face names in this test fit 13 x suit + rank - 2 with the Ace as 14: 13 + 7 = 20 here,
    // 26 + 12 = 38 for the dealer's Ace below.
    EXPECT_EQ(table->playerCardImage(0)->sprite->name, "card/20"); // 9 of suit 1
    EXPECT_EQ(table->dealerCardImage(0)->sprite->name, "card/back");
    EXPECT_EQ(table->playerCardImage(0)->color.a, 1.0f);
    EXPECT_EQ(table->playerCardImage(1)->color.a, 1.0f);
    for (int dimmed : {2, 3, 4}) EXPECT_EQ(table->playerCardImage(dimmed)->color.a, 0.5f) << dimmed;
    EXPECT_EQ(GameRewards::RewardsTaskVariable.RoundCount, 1);

    press("bet1");
    // press() has run one frame already; the turned card needs a second.
    eng->Tick();
    EXPECT_EQ(table->dealerCardImage(0)->sprite->name, "card/38"); // the Ace of suit 2, turned a frame later
}

TEST_F(RoundController, BackAsksFirstAndYesLeavesForTheHomeScreen) {
    openTable(0, 1000);
    press("Back");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Are you sure you want to exit?"});
    EXPECT_EQ(sessionUpdates, 1);
    press("no");
    wait(0.2);
    EXPECT_EQ(eng->activeSceneName(), "GameScene");
    press("Back");
    press("yes");
    wait(0.5);
    EXPECT_EQ(eng->activeSceneName(), "HomeScene");
}

TEST_F(RoundController, StoreTellsWhereChipsComeFrom) {
    openTable(0, 1000);
    press("Store");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"You can collect chips from bonus, rewards, watch video, and buy from store"});
}

TEST_F(RoundController, TheTableSetsItsChipsMaximumAndFeltFromTheTableIndex) {
    openTable(13, 1000000, 100);
    EXPECT_EQ(table->TABLEMAX, 5000000);
    EXPECT_EQ(text(eng->FindByName("chip777")->child(1)->GetComponent<engine::Text>()), "200K");
    EXPECT_EQ(table->tableImage->sprite->name, "felt/1");
    EXPECT_EQ(text(table->Playerlevel), "Level: 100");
    EXPECT_EQ(text(table->PlayerBalance), "$1M");
    EXPECT_EQ(totalWins(), "$0");
    press("chipHigh");
    // selectedChip is an index, and the highlight is the selector's first child: white on the
    // chosen chip, clear on chipLow.
    EXPECT_EQ(table->selectedChip, 2);
    EXPECT_EQ(eng->FindByName("chipHigh")->child(0)->GetComponent<engine::Image>()->color, engine::Color::white());
    EXPECT_EQ(eng->FindByName("chipLow")->child(0)->GetComponent<engine::Image>()->color, engine::Color::clear());
}

} // namespace
} // namespace tabletest
