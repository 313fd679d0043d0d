/*
 * Scores hands for the side bets and finds the rank that matters within a hand. The factor
 * functions try the packed strength first and use the reference rules when it is None. The rank
 * finders instead sort a copy and scan from the highest card, so the first match is the highest
 * one. They answer only for five cards and do not confirm the category, so callers should
 * establish that first.
 */
#include "cards/Scoring.h"

#include "cards/HandOrder.h"
#include "cards/HandStrength.h"
#include "cards/ReferenceRules.h"
#include "cards/ScoringCards.h"

namespace Custom {
namespace {

// First rank of the sorted copy with exactly `behind` cards of its rank after it, or -1.
int firstRankWithBehind(Hand hand, int behind) {
    if (hand.size() != 5) return -1;
    const auto sorted = detail::sortedFive(hand);
    // The count must match exactly, yet it can be met inside a larger group: in 9 9 9 4 2 the
    // second 9 has one behind it, so asking for a pair returns 9.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (detail::sameRankBehind(sorted, i) == behind) return sorted[i].index;
    return -1;
}

// The limit is exclusive: 11 admits Queens and up, 13 only Aces. Three Queens also pass, through
// the second one.
bool pairAbove(Hand hand, int rank) {
    if (hand.size() != 5) return false;
    const auto sorted = detail::sortedFive(hand);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i].index > rank && detail::sameRankBehind(sorted, i) == 1) return true;
    return false;
}

} // namespace

int Scoring::referencePoints(Hand endlist1) { return ReferenceRules::CalculatePoints(endlist1); }

int Scoring::CalculateQueensPoints(Hand endlist1) {
    const std::uint32_t strength = HandStrength::Of(endlist1);
    return strength == HandStrength::None ? ReferenceRules::CalculateQueensPoints(endlist1) : QueensPointsOf(strength);
}

float Scoring::CalculateSuperPoints(Hand endlist1) {
    const std::uint32_t strength = HandStrength::Of(endlist1);
    return strength == HandStrength::None ? ReferenceRules::CalculateSuperPoints(endlist1) : SuperPointsOf(strength);
}

int Scoring::CalculateBEt3Points(Hand endlist1) {
    const std::uint32_t strength = HandStrength::Of(endlist1);
    if (strength == HandStrength::None) return ReferenceRules::CalculateBEt3Points(endlist1);
    const int category = HandStrength::CategoryOf(strength);
    if (category >= TWOPAIR) return category;
    // Below two pair only Aces (14) pay; a lower pair or a high card gives -1.
    return category == PAIR && HandStrength::LeadRank(strength) == 14 ? PAIR : -1;
}

// Counts over the hand as given, so unlike the rank finders it needs neither sorting nor five
// cards.
bool Scoring::check4ACES(Hand endlist) { return detail::countRank(endlist, 14) == 4; }

bool Scoring::checkQueenspair(Hand endlist) { return pairAbove(endlist, 11); }

bool Scoring::checkAcesUppair(Hand endlist) { return pairAbove(endlist, 13); }

int Scoring::pointIndexcheckPAIR(Hand endlist1) { return firstRankWithBehind(endlist1, 1); }

int Scoring::pointIndexcheckThreePair(Hand endlist1) { return firstRankWithBehind(endlist1, 2); }

int Scoring::pointIndexcheck4ofAKind(Hand endlist1) {
    if (endlist1.size() != 5) return -1;
    const auto sorted = detail::sortedFive(endlist1);
    for (std::size_t i = 0; i < 2; ++i)
        if (detail::countRank(sorted, sorted[i].index) == 4) return sorted[i].index;
    return -1;
}

int Scoring::pointIndexcheckTWOPAIR(Hand endlist1) {
    if (endlist1.size() != 5) return -1;
    const auto sorted = detail::sortedFive(endlist1);
    int distinct = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) distinct += i == 0 || sorted[i].index != sorted[i - 1].index;
    // Two distinct ranks let a full house through, and three also fit three of a kind, so 9 9 9 4
    // 2 yields 9. For 13 13 9 9 4 the result is 13, the higher pair.
    if (distinct != 3 && distinct != 2) return -1;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (detail::sameRankBehind(sorted, i) > 0) return sorted[i].index;
    return -1;
}

int Scoring::checkINDEXFlush(Hand endlist) {
    if (endlist.size() != 5) return -1;
    const auto sorted = detail::sortedFive(endlist);
    // The first hit is the highest card of the suit: with a Heart 14 ahead of Spades 13, 9, 5 and
    // 2, position 0 fails and position 1 returns 13.
    for (std::size_t i = 0; i < 3; ++i)
        if (detail::sameSuitBehind(sorted, i) >= 3) return sorted[i].index;
    return -1;
}

int Scoring::CheckStraightIndex(Hand endlist1) {
    if (endlist1.size() != 5) return 0;
    const auto sorted = detail::sortedFive(endlist1);
    for (int k = 0; k < 5; ++k) {
        const auto w = detail::window(sorted, k);
        // Gives the rank of the second card in the first window that passes, not the first card.
        // No straight is reported as 0 here, where the other finders use -1.
        if (ScoringCards::striaghtCalc(w)) return w[1].index;
    }
    return 0;
}

} // namespace Custom
