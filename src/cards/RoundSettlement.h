#pragma once
// The arithmetic of one round, apart from any screen: how the Ante and Play come out against the
// dealer, what every bet returns, when the three-times Play is allowed, and how the winning
// streaks that steer the deal move. The table's settlement and the simulator both call these,
// so a simulated round is a table round. Amounts returned include the stake.
#include "cards/Cards.h"

#include <cstdint>

namespace Custom {

// How the Ante and Play come out against the dealer's hand.
enum class AntePlayOutcome {
    DealerNotQualifiedPaid, // the dealer does not qualify and does not hold the better hand: Ante back, Play even money
    DealerNotQualifiedLost, // the dealer does not qualify but holds the better hand: both lost
    PlayerWins,             // a qualifying dealer beaten: both even money
    Tie,                    // a qualifying dealer tied: both stakes back
    DealerWins,             // a qualifying dealer wins: both lost
    Undecided,              // the showdown could not decide (hands of fewer than four cards): nothing paid, nothing counted
};

enum class SideBetOutcome { Lost, Push, Won };

struct SuperBonusResult {
    SideBetOutcome outcome = SideBetOutcome::Lost;
    float factor = -1.0f;       // CalculateSuperPoints of the player's hand
    std::int64_t returned = 0;  // chips back to the balance
};

struct QueensUpResult {
    SideBetOutcome outcome = SideBetOutcome::Lost; // never a push
    int factor = -1;            // CalculateQueensPoints of the player's hand
    std::int64_t returned = 0;
};

// The two streaks the settlement keeps: LocalPlayer's Lastplayerwin and LastWin.
struct Streaks {
    int playerWins = 0; // consecutive wins against a qualifying dealer; steers the deal
    int dealerWins = 0; // consecutive losses to a qualifying dealer
    bool operator==(const Streaks&) const = default;
};

// The stakes of one round. A folded round has Ante, Play and Super Bonus at 0.
struct RoundBets {
    std::int64_t ante = 0;
    std::int64_t play = 0;       // 0, 1 or 3 times the Ante
    std::int64_t superBonus = 0; // equal to the Ante unless folded
    std::int64_t queensUp = 0;
    bool queensPlaced = false;   // the spot holds a record (the table settles it only then)
};

struct RoundResult {
    int playerCategory = 0;
    int dealerCategory = 0;
    bool antePlaySettled = false; // false when the Ante was 0 (a folded round)
    AntePlayOutcome antePlay = AntePlayOutcome::Undecided;
    std::int64_t antePlayReturned = 0;
    SuperBonusResult superBonus;
    bool queensSettled = false;
    QueensUpResult queensUp;
    std::int64_t returned() const { return antePlayReturned + superBonus.returned + queensUp.returned; }
};

class RoundSettlement {
public:
    // The Ante and Play outcome: qualification first, then the showdown.
    static AntePlayOutcome JudgeAntePlay(Hand dealer, Hand player);
    // Chips the Ante and Play return for an outcome.
    static std::int64_t AntePlayReturned(AntePlayOutcome outcome, std::int64_t ante, std::int64_t play);
    // The Super Bonus: a straight or better pays bet x factor, a pair or two pair returns the
    // stake, anything else loses. A bet below 1 is lost.
    static SuperBonusResult SettleSuperBonus(Hand player, std::int64_t bet);
    // The Queens Up: a pair of Queens or better pays bet x factor, else lost. A bet below 1 is lost.
    static QueensUpResult SettleQueensUp(Hand player, std::int64_t bet);
    // The streaks after a settled Ante and Play: only a qualifying dealer's win or loss moves them.
    static Streaks StreaksAfter(Streaks before, AntePlayOutcome outcome);
    // "bet3" is offered for two pair or better, or a pair of Aces.
    static bool PlayThreeAllowed(Hand player);
    // The whole round, in the settlement's order of bets.
    static RoundResult Settle(Hand player, Hand dealer, const RoundBets& bets);
};

} // namespace Custom
