/*
 * Judges a hand by running each test on its own over a sorted copy, then letting a fixed order of
 * precedence pick the category or side-bet factor. The tests overlap on purpose, so a flag means
 * little until the ordered checks have read it. The showdown compares categories first and only
 * then ranks, at most four cards deep. Everything is stateless and works on copies, so callers may
 * pass cards in any order. Hands of other than five cards pass no test, score 0 and go straight to
 * the card comparison.
 */
#include "cards/ReferenceRules.h"

#include "cards/FindCards.h"
#include "cards/HandOrder.h"
#include "cards/Scoring.h"
#include "cards/ScoringCards.h"

#include <algorithm>

namespace Custom {
namespace {

CardList sortedCopy(Hand hand) {
    CardList cards(hand.begin(), hand.end());
    std::stable_sort(cards.begin(), cards.end(), [](const Model::Cards& a, const Model::Cards& b) { return a.index > b.index; });
    return cards;
}

} // namespace

ReferenceRules::Tests ReferenceRules::RunTests(Hand hand) {
    Tests t;
    if (hand.size() != 5) return t;
    const auto sorted = detail::sortedFive(hand);
    const Hand s(sorted);
    // In a sorted five-card hand a run of four starts at position 0 or 1, so two starting cards
    // cover both layouts, such as 9 9 9 9 4 and 13 9 9 9 9.
    for (std::size_t i = 0; i < 2; ++i) t.fourOfAKind = t.fourOfAKind || detail::countRank(s, sorted[i].index) == 4;
    for (int k = 0; k < 5; ++k) {
        auto w = detail::window(sorted, k);
        detail::sortByRank(w); // each window is sorted again before it is tested
        t.straightFlush = t.straightFlush || detail::isStraightFlushWindow(w);
        t.straight = t.straight || detail::isStraightWindow(w);
    }
    int distinct = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        // Counting only the cards behind makes the flags overlap: 9 9 9 4 2 gives 2, 1, 0, 0, 0,
        // which sets both threeOfAKind and pair.
        const int behind = detail::sameRankBehind(s, i);
        t.threeOfAKind = t.threeOfAKind || behind == 2;
        t.pair = t.pair || behind == 1;
        t.queensPair = t.queensPair || (behind == 1 && sorted[i].index > 11);
        t.acesPair = t.acesPair || (behind == 1 && sorted[i].index > 13);
        // Four cards of one suit make a flush here, so the first of them needs three more behind
        // it.
        if (i < 3) t.flush = t.flush || detail::sameSuitBehind(s, i) >= 3;
        distinct += i == 0 || sorted[i].index != sorted[i - 1].index;
    }
    // Three distinct ranks also fit three of a kind with two odd cards: 9 9 9 4 2 sets this flag
    // too. PointsOf must therefore test threeOfAKind first.
    t.twoPair = distinct == 3;
    t.fourAces = detail::countRank(s, 14) == 4;
    return t;
}

// The order settles the overlaps: four of a kind also sets threeOfAKind and pair, and a full house
// counts as three of a kind.
int ReferenceRules::PointsOf(const Tests& t) {
    if (t.fourOfAKind) return Scoring::FOUROFAKIND;
    if (t.straightFlush) return Scoring::STRAIGHTFLUSH;
    if (t.threeOfAKind) return Scoring::THREEOFAKIND;
    if (t.flush) return Scoring::FLUSH;
    if (t.straight) return Scoring::STRAIGHT;
    if (t.twoPair) return Scoring::TWOPAIR;
    if (t.pair) return Scoring::PAIR;
    return 0;
}

int ReferenceRules::QueensPointsOf(const Tests& t) {
    const int points = PointsOf(t);
    // The category code is itself the factor from two pair up. This relies on no better hand
    // having a code below TWOPAIR.
    if (points >= Scoring::TWOPAIR) return points;
    return t.queensPair ? Scoring::PAIR : -1;
}

float ReferenceRules::SuperPointsOf(const Tests& t) {
    // Four Aces also pass the fourOfAKind test, so they must be picked out first.
    if (t.fourAces) return Scoring::SUPERFOURACES;
    if (t.fourOfAKind) return Scoring::SUPERFOUROFAKIND;
    if (t.straightFlush) return Scoring::SUPERSTRAIGHTFLUSH;
    if (t.threeOfAKind) return Scoring::SUPERTHREEOFAKIND;
    if (t.flush) return Scoring::SUPERFLUSH;
    if (t.straight) return Scoring::SUPERSTRAIGHT;
    return -1.0f;
}

int ReferenceRules::BEt3PointsOf(const Tests& t) {
    const int points = PointsOf(t);
    if (points >= Scoring::TWOPAIR) return points;
    return t.acesPair ? Scoring::PAIR : -1;
}

int ReferenceRules::CompareLists(Hand dealerList, Hand playerList) {
    const CardList dealer = sortedCopy(dealerList);
    const CardList player = sortedCopy(playerList);
    for (std::size_t i = 0; i < dealer.size(); ++i) {
        // The player's list ran out while every earlier card was equal, so nothing can be decided.
        if (i >= player.size()) return -1;
        if (player[i].index < dealer[i].index) return 0;
        if (dealer[i].index < player[i].index) return 1;
        // Four equal cards make a tie, and a fifth is never looked at. For example, 14 9 7 3
        // against 14 9 8 2 is decided at position 2 for the list holding the 8.
        if (i == 3) return 2;
    }
    return -1;
}

int ReferenceRules::CalculateScoreBankervsPlayer(Hand dealer, Hand player) {
    const int a = CalculatePoints(dealer);
    const int b = CalculatePoints(player);
    if (a > b) return 0;
    if (a < b) return 1;
    switch (a) {
    case Scoring::FOUROFAKIND:
    case Scoring::STRAIGHTFLUSH:
    case Scoring::FLUSH:
    case Scoring::STRAIGHT:
    case Scoring::TWOPAIR: return CompareLists(FindCards::FindCardList(a, dealer), FindCards::FindCardList(a, player));
    case Scoring::THREEOFAKIND:
    case Scoring::PAIR: {
        const bool three = a == Scoring::THREEOFAKIND;
        const int dealerRank = three ? Scoring::pointIndexcheckThreePair(dealer) : Scoring::pointIndexcheckPAIR(dealer);
        const int playerRank = three ? Scoring::pointIndexcheckThreePair(player) : Scoring::pointIndexcheckPAIR(player);
        // The matched rank outweighs the other cards, so it is compared before them. With equal
        // pairs of 9, the hands 13 12 9 9 2 and 13 10 9 9 8 are decided by 12 over 10.
        if (dealerRank > playerRank) return 0;
        if (dealerRank < playerRank) return 1;
        return CompareLists(dealer, player);
    }
    default: return CompareLists(dealer, player);
    }
}

std::array<int, 5> ReferenceRules::ComparedRanks(Hand hand) { return ComparedRanks(hand, CalculatePoints(hand)); }

std::array<int, 5> ReferenceRules::ComparedRanks(Hand hand, int points) {
    std::array<int, 5> ranks{};
    std::size_t n = 0;
    const auto addTopFour = [&](Hand sorted) {
        for (std::size_t i = 0; i < 4 && i < sorted.size(); ++i) ranks[n++] = sorted[i].index;
    };
    // The category is ignored for other sizes, matching the showdown, where such hands score 0.
    if (hand.size() != 5) {
        addTopFour(sortedCopy(hand));
        return ranks;
    }
    switch (points) {
    case Scoring::FOUROFAKIND:
    case Scoring::STRAIGHTFLUSH:
    case Scoring::FLUSH:
    case Scoring::STRAIGHT:
    case Scoring::TWOPAIR: addTopFour(sortedCopy(FindCards::FindCardList(points, hand))); return ranks;
    case Scoring::THREEOFAKIND: ranks[n++] = Scoring::pointIndexcheckThreePair(hand); break;
    case Scoring::PAIR: ranks[n++] = Scoring::pointIndexcheckPAIR(hand); break;
    default: break;
    }
    // Reached with the matched rank already in place 0, or with nothing stored for a high card. A
    // pair of 9s with 13, 12 and 2 gives 9, 13, 12, 9, 9, filling the array exactly; a high card
    // leaves the last place 0.
    addTopFour(detail::sortedFive(hand));
    return ranks;
}

} // namespace Custom
