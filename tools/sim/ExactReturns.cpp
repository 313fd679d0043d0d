/*
 * Turns complete enumerations into integer totals of units returned and staked, so that no
 * rounding enters before the final division. The side bets come straight from the census of hands.
 * The strategies are summed over suit classes: one representative hand is settled for each class
 * and its result multiplied by the class weight.
 */
#include "ExactReturns.h"

#include "EnumerateCommand.h"

#include "cards/ArrangeCards.h"
#include "cards/RoundSettlement.h"

namespace sim {
namespace {

using Custom::AntePlayOutcome;
using Custom::RoundSettlement;

Exact fromCensus(const BetReturn& bet) { return {bet.numerator, bet.denominator}; }

} // namespace

ExactSideBets ExactSideBetReturns() {
    const Census census = EnumerateCommand::count();
    return {fromCensus(census.queensUp), fromCensus(census.superBonus)};
}

ExactStrategies ExactStrategyReturns(const BestPlay& table) {
    static const Custom::CardList deck = Custom::ArrangeCards::initCards();
    constexpr std::int64_t N = DealerCounts::DealerHands;
    ExactStrategies out;
    // Classes and plays are parallel: entry i of one belongs to entry i of the other.
    const auto& classes = table.classes().classes();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const SuitClass& c = classes[i];
        const ClassPlay& play = table.plays()[i];
        std::array<Custom::Model::Cards, 5> hand;
        for (std::size_t k = 0; k < 5; ++k) hand[k] = deck[static_cast<std::size_t>(c.faces[k])];
        // Units given back over the dealer hands counted for this class, with an ante of 1 and a
        // play of the given multiple.
        const auto returned = [&](int multiple) {
            std::int64_t back = 0;
            for (std::size_t o = 0; o < play.counts.size(); ++o)
                back += static_cast<std::int64_t>(play.counts[o]) * RoundSettlement::AntePlayReturned(static_cast<AntePlayOutcome>(o), 1, multiple);
            return back;
        };
        const std::int64_t w = c.weight;
        out.always1x.returned += w * returned(1);
        // Two units a deal, the ante and a play of 1.
        out.always1x.staked += w * N * 2;
        const int multiple = static_cast<int>(play.decision);
        if (play.decision != Decision::Fold) out.best.returned += w * returned(multiple); // a fold returns nothing
        out.best.staked += w * N * (1 + multiple);
        // In halves of a unit, so the 2.5 factor stays whole.
        if (play.decision != Decision::Fold) out.bestSuperBonus.returned += w * RoundSettlement::SettleSuperBonus(hand, 2).returned;
        // Staked on folded hands too, so a fold loses this bet. The dealer's hand plays no part,
        // so N is left out of both totals; a factor of 2.5 on this stake of 2 returns 5.
        out.bestSuperBonus.staked += w * 2;
        out.bestDecisions[play.decision == Decision::Fold ? 0 : play.decision == Decision::Play1 ? 1 : 2] += w;
    }
    return out;
}

} // namespace sim
