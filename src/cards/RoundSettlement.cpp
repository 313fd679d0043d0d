#include "cards/RoundSettlement.h"

#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/SuperBonusPayout.h"

namespace Custom {

AntePlayOutcome RoundSettlement::JudgeAntePlay(Hand dealer, Hand player) {
    const int showdown = Rules::CalculateScoreBankervsPlayer(dealer, player);
    if (!Rules::DealerQualify(dealer))
        return showdown != 0 ? AntePlayOutcome::DealerNotQualifiedPaid : AntePlayOutcome::DealerNotQualifiedLost;
    switch (showdown) {
    case 2: return AntePlayOutcome::Tie;
    case 1: return AntePlayOutcome::PlayerWins;
    case 0: return AntePlayOutcome::DealerWins;
    default: return AntePlayOutcome::Undecided;
    }
}

std::int64_t RoundSettlement::AntePlayReturned(AntePlayOutcome outcome, std::int64_t ante, std::int64_t play) {
    switch (outcome) {
    case AntePlayOutcome::DealerNotQualifiedPaid: return ante + 2 * play;
    case AntePlayOutcome::PlayerWins: return 2 * (ante + play);
    case AntePlayOutcome::Tie: return ante + play;
    default: return 0;
    }
}

SuperBonusResult RoundSettlement::SettleSuperBonus(Hand player, std::int64_t bet) {
    SuperBonusResult result;
    if (bet < 1) return result;
    result.factor = Scoring::CalculateSuperPoints(player);
    if (result.factor > 0) {
        result.outcome = SideBetOutcome::Won;
        result.returned = SuperBonusPayout::Returned(bet, result.factor);
    } else if (Scoring::CalculatePoints(player) != 0) {
        result.outcome = SideBetOutcome::Push;
        result.returned = bet;
    }
    return result;
}

QueensUpResult RoundSettlement::SettleQueensUp(Hand player, std::int64_t bet) {
    QueensUpResult result;
    if (bet < 1) return result;
    result.factor = Scoring::CalculateQueensPoints(player);
    if (result.factor >= 1) {
        result.outcome = SideBetOutcome::Won;
        result.returned = bet * result.factor;
    }
    return result;
}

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
    RoundResult result;
    result.playerCategory = Scoring::CalculatePoints(player);
    result.dealerCategory = Scoring::CalculatePoints(dealer);
    if (bets.ante >= 1) {
        result.antePlaySettled = true;
        result.antePlay = JudgeAntePlay(dealer, player);
        result.antePlayReturned = AntePlayReturned(result.antePlay, bets.ante, bets.play);
    }
    result.superBonus = SettleSuperBonus(player, bets.superBonus);
    if (bets.queensPlaced) {
        result.queensSettled = true;
        result.queensUp = SettleQueensUp(player, bets.queensUp);
    }
    return result;
}

} // namespace Custom
