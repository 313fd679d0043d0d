/*
 * Turns two hands and the stakes into the chips each bet returns. Both hands are read once into a
 * small record, and every bet is then settled from that record independently of the others. The
 * single-bet entry points reach the same private helpers by scoring the hand themselves, so one
 * set of payout rules serves both routes. Nothing is stored between calls: streaks go in and come
 * back as values, and the caller must keep them.
 */
#include "cards/RoundSettlement.h"

#include "cards/HandStrength.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/SuperBonusPayout.h"

namespace Custom {
namespace {

AntePlayOutcome antePlayOf(int showdown, bool dealerQualifies) {
    // Anything but a dealer win is paid here, so a tie (2) and an undecided showdown (-1) count
    // for the player when the dealer fails to qualify.
    if (!dealerQualifies) return showdown != 0 ? AntePlayOutcome::DealerNotQualifiedPaid : AntePlayOutcome::DealerNotQualifiedLost;
    switch (showdown) {
    case 2: return AntePlayOutcome::Tie;
    case 1: return AntePlayOutcome::PlayerWins;
    case 0: return AntePlayOutcome::DealerWins;
    default: return AntePlayOutcome::Undecided;
    }
}

SuperBonusResult superBonusOf(float factor, int category, std::int64_t bet) {
    SuperBonusResult result;
    // Without a stake the defaults stand: lost, factor -1 and nothing returned, whatever the hand.
    if (bet < 1) return result;
    result.factor = factor;
    if (factor > 0) {
        result.outcome = SideBetOutcome::Won;
        result.returned = SuperBonusPayout::Returned(bet, factor);
    } else if (category != 0) {
        // No factor but a category other than 0 means a pair or two pair, which gets the stake
        // back. A high card keeps the default loss.
        result.outcome = SideBetOutcome::Push;
        result.returned = bet;
    }
    return result;
}

QueensUpResult queensUpOf(int factor, std::int64_t bet) {
    QueensUpResult result;
    if (bet < 1) return result;
    result.factor = factor;
    if (factor >= 1) {
        result.outcome = SideBetOutcome::Won;
        // The factor already includes the stake: a bet of 10 at factor 2 returns 20 in total, not
        // 30.
        result.returned = bet * factor;
    }
    return result;
}

// What the bets of a round are settled on.
struct HandsRead {
    int playerCategory;
    int dealerCategory;
    AntePlayOutcome antePlay;
    float superFactor;
    int queensFactor;
};

HandsRead read(Hand player, Hand dealer) {
    // Each hand evaluated once when both are five cards: the simulator settles millions of rounds.
    const std::uint32_t p = HandStrength::Of(player), d = HandStrength::Of(dealer);
    // Both strengths must be valid, since None cannot take part in a showdown. If either hand is
    // refused, both go through the checked functions below.
    if (p != HandStrength::None && d != HandStrength::None) [[likely]]
        return {HandStrength::CategoryOf(p), HandStrength::CategoryOf(d), antePlayOf(HandStrength::Showdown(d, p), HandStrength::Qualifies(d)),
                Scoring::SuperPointsOf(p), Scoring::QueensPointsOf(p)};
    return {Scoring::CalculatePoints(player), Scoring::CalculatePoints(dealer), RoundSettlement::JudgeAntePlay(dealer, player),
            Scoring::CalculateSuperPoints(player), Scoring::CalculateQueensPoints(player)};
}

} // namespace

AntePlayOutcome RoundSettlement::JudgeAntePlay(Hand dealer, Hand player) {
    return antePlayOf(Rules::CalculateScoreBankervsPlayer(dealer, player), Rules::DealerQualify(dealer));
}

std::int64_t RoundSettlement::AntePlayReturned(AntePlayOutcome outcome, std::int64_t ante, std::int64_t play) {
    switch (outcome) {
    // With an Ante of 10 and a Play of 30, this returns 10 + 60 = 70, a win over a qualifying
    // dealer returns 80 and a tie 40.
    case AntePlayOutcome::DealerNotQualifiedPaid: return ante + 2 * play;
    case AntePlayOutcome::PlayerWins: return 2 * (ante + play);
    case AntePlayOutcome::Tie: return ante + play;
    default: return 0;
    }
}

SuperBonusResult RoundSettlement::SettleSuperBonus(Hand player, std::int64_t bet) {
    return superBonusOf(Scoring::CalculateSuperPoints(player), Scoring::CalculatePoints(player), bet);
}

QueensUpResult RoundSettlement::SettleQueensUp(Hand player, std::int64_t bet) { return queensUpOf(Scoring::CalculateQueensPoints(player), bet); }

// A win or loss against a qualifying dealer extends one streak and clears the other. Ties,
// undecided hands and rounds without a qualifying dealer leave both as they were.
Streaks RoundSettlement::StreaksAfter(Streaks before, AntePlayOutcome outcome) {
    if (outcome == AntePlayOutcome::PlayerWins) return {before.playerWins + 1, 0};
    if (outcome == AntePlayOutcome::DealerWins) return {0, before.dealerWins + 1};
    return before;
}

bool RoundSettlement::PlayThreeAllowed(Hand player) {
    const int points = Scoring::CalculatePoints(player);
    return points > Scoring::PAIR || (points == Scoring::PAIR && Scoring::pointIndexcheckPAIR(player) == 14);
}

RoundResult RoundSettlement::Settle(Hand player, Hand dealer, const RoundBets& bets) {
    const HandsRead hands = read(player, dealer);
    RoundResult result;
    result.playerCategory = hands.playerCategory;
    result.dealerCategory = hands.dealerCategory;
    // With no Ante the outcome stays Undecided and antePlaySettled false, even though the hands
    // have been compared.
    if (bets.ante >= 1) {
        result.antePlaySettled = true;
        result.antePlay = hands.antePlay;
        result.antePlayReturned = AntePlayReturned(result.antePlay, bets.ante, bets.play);
    }
    result.superBonus = superBonusOf(hands.superFactor, hands.playerCategory, bets.superBonus);
    // Depends on the placed flag and not on the Ante, so Queens Up is still settled after a fold.
    if (bets.queensPlaced) {
        result.queensSettled = true;
        result.queensUp = queensUpOf(hands.queensFactor, bets.queensUp);
    }
    return result;
}

} // namespace Custom
