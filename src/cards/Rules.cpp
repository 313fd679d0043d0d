/*
 * Decides who wins a showdown, whether the dealer qualifies and what a hand is called. Hands that
 * can be packed into a strength number are answered from it, and the rest fall back to slower
 * checks. The names do not score the hand: the caller passes the category, which must belong to
 * the same cards for the rank word to be right.
 */
#include "cards/Rules.h"

#include "cards/HandOrder.h"
#include "cards/HandStrength.h"
#include "cards/ReferenceRules.h"
#include "cards/Scoring.h"

namespace Custom {
namespace {

std::string rankWord(int index) {
    switch (index) {
    case 11: return "JACK";
    case 12: return "QUEEN";
    case 13: return "KING";
    case 14: return "ACE";
    // Ranks 2 to 10 print as digits, and a failed lookup's -1 comes out as "-1".
    default: return std::to_string(index);
    }
}

} // namespace

bool Rules::DealerQualify(Hand dealerList) {
    if (const std::uint32_t strength = HandStrength::Of(dealerList); strength != HandStrength::None) return HandStrength::Qualifies(strength);
    if (Scoring::CalculatePoints(dealerList) > 0) return true;
    // Only a hand without a category gets here, so a single King (13) or Ace (14) is enough to
    // qualify.
    for (const auto& card : dealerList)
        if (card.index >= 13) return true;
    return false;
}

int Rules::CalculateScoreBankervsPlayer(Hand dealerLsit1, Hand playerList1) {
    const std::uint32_t dealer = HandStrength::Of(dealerLsit1);
    const std::uint32_t player = HandStrength::Of(playerList1);
    // One refused hand sends both to the reference rules, because a strength cannot be compared
    // with None.
    if (dealer == HandStrength::None || player == HandStrength::None)
        return ReferenceRules::CalculateScoreBankervsPlayer(dealerLsit1, playerList1);
    return HandStrength::Showdown(dealer, player);
}

std::string Rules::CalculateNamePlus(int score, Hand playerList) {
    switch (score) {
    case Scoring::FOUROFAKIND: return detail::countRank(playerList, 14) == 4 ? "FOUR ACES" : "FOUR OF A KIND";
    case Scoring::STRAIGHTFLUSH: return "STRAIGHT FLUSH";
    case Scoring::THREEOFAKIND: return "THREE OF A KIND  - " + getIndex3kIND(playerList);
    case Scoring::FLUSH: return "FLUSH";
    case Scoring::STRAIGHT: return "STRAIGHT ";
    case Scoring::TWOPAIR: return "TWO PAIR";
    case Scoring::PAIR: return getIndexPAIR(playerList) + "'s PAIR ";
    case 0: return "HIGH CARD";
    default: return "";
    }
}

std::string Rules::getIndex3kIND(Hand playerList) { return rankWord(Scoring::pointIndexcheckThreePair(playerList)); }

std::string Rules::getIndexPAIR(Hand playerList) { return rankWord(Scoring::pointIndexcheckPAIR(playerList)); }

} // namespace Custom
