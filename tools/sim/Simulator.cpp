/*
 * Plays the requested rounds on several threads and adds up what each bet staked and returned.
 * Simulate splits the rounds, runs one playSession per thread and merges the results once the run
 * is over. Within a session a round is dealt, decided by Decide, settled and tallied in that
 * order, and the streak left by one settlement steers the next policy deal. Sessions only read the
 * shared options and write to their own result, so the counter of finished rounds is what they
 * update in common.
 */
#include "Simulator.h"

#include "FairDeal.h"
#include "Progress.h"

#include "cards/ArrangeCards.h"
#include "cards/RoundSettlement.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace sim {
namespace {

using Custom::RoundSettlement;
using Custom::Scoring;

// Indexed by the enum's value, so the order must follow Strategy; StrategyNamed turns a position
// back into the enumerator.
constexpr std::array<std::string_view, 4> StrategyNames{"always-1x", "always-3x-when-allowed", "fold-below-KQ", "best"};
constexpr std::array<std::string_view, HandKinds> KindNames{"four_aces", "four_of_a_kind", "straight_flush", "three_of_a_kind", "flush",
                                                            "straight",  "two_pair",       "pair_queens_up", "pair_low",        "high_card"};

// Each step can be undone, so different inputs always give different outputs, while neighbouring
// inputs end up far apart.
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A high-card hand at least King-Queen: the best four cards start King, Queen or Ace.
bool atLeastKingQueen(Custom::Hand player) {
    if (Scoring::CalculatePoints(player) > 0) return true;
    int top = 0, second = 0;
    for (const auto& card : player) {
        // The old top must move down before it is overwritten: ranks 9, K, Q give top 9, then 13
        // over 9, then 13 over 12, which passes.
        if (card.index > top) second = top, top = card.index;
        else if (card.index > second) second = card.index;
    }
    return top == 14 || (top == 13 && second == 12);
}

// The enum's value serves as the Play's multiple of the Ante, so the array slot is mapped here and
// not cast.
std::size_t decisionSlot(Decision d) { return d == Decision::Fold ? 0 : d == Decision::Play1 ? 1 : 2; }

// One table session: the generator, dealer state and streak live for the whole call, so the rounds
// depend on each other and cannot be reordered or split without changing the figures.
SimulationResult playSession(const SimulationOptions& options, int thread, std::int64_t rounds, std::atomic<std::int64_t>& done) {
    SimulationResult result;
    Custom::SeededRandom random(ThreadSeed(options.seed, thread));
    Custom::ArrangeCards::DealState dealer;
    Custom::Streaks streaks;
    std::array<Custom::Model::Cards, 10> cards;
    // Both hands are set up once over the card array and show whatever the latest deal wrote
    // there: the player's five cards first, then the dealer's.
    const Custom::Hand player(cards.data(), 5);
    const Custom::Hand dealerHand(cards.data() + 5, 5);
    const BestPlay* best = options.best.get();
    std::int64_t unreported = 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        if (options.fair) {
            DealFair(random, cards);
        } else {
            Custom::ArrangeCards::DealInto(streaks.playerWins, random, dealer, cards);
            // Streaks of three or more share the last slot, so a streak of 5 counts in slot 3. The
            // slot is picked before settlement changes the streak.
            Share& atStreak = result.policyByStreak[static_cast<std::size_t>(std::min(streaks.playerWins, 3))];
            ++atStreak.rounds;
            atStreak.hits += dealer.biased;
        }
        const Decision decision = Decide(options.strategy, player, best);
        ++result.decisions[decisionSlot(decision)];
        const bool folded = decision == Decision::Fold;
        Custom::RoundBets bets;
        // A fold leaves the Ante and Super Bonus at 0 for the settlement; their stakes are lost.
        bets.ante = folded ? 0 : options.ante;
        bets.superBonus = folded ? 0 : options.ante;
        bets.play = options.ante * static_cast<int>(decision);
        bets.queensPlaced = options.queens > 0;
        bets.queensUp = options.queens;
        const Custom::RoundResult settled = RoundSettlement::Settle(player, dealerHand, bets);
        // When the Ante and Play are not settled, the streak carries over unchanged and no outcome
        // is counted.
        if (settled.antePlaySettled) {
            streaks = RoundSettlement::StreaksAfter(streaks, settled.antePlay);
            ++result.outcomes[static_cast<std::size_t>(settled.antePlay)];
        }
        // The stake comes from the options and not from bets, where a fold has zeroed it: folding
        // an Ante of 10 still counts 10 staked here and 10 on the Super Bonus.
        result.antePlay.add(options.ante + bets.play, settled.antePlayReturned);
        result.superBonus.add(options.ante, settled.superBonus.returned);
        if (settled.queensSettled) result.queensUp.add(options.queens, settled.queensUp.returned);
        ++result.hands[static_cast<std::size_t>(KindOf(player, settled.playerCategory))];
        // Progress is reported in batches so that threads seldom contend for the shared counter;
        // the remainder is added after the loop. For 10000 rounds that is two batches of 4096,
        // then 1808.
        if (++unreported == 4096) {
            done.fetch_add(unreported, std::memory_order_relaxed);
            unreported = 0;
        }
    }
    done.fetch_add(unreported, std::memory_order_relaxed);
    result.rounds = rounds;
    for (const Share& s : result.policyByStreak) {
        result.policy.rounds += s.rounds;
        result.policy.hits += s.hits;
    }
    return result;
}

} // namespace

// The match is exact, case included; an unknown name gives no value.
std::optional<Strategy> StrategyNamed(std::string_view name) {
    for (std::size_t i = 0; i < StrategyNames.size(); ++i)
        if (StrategyNames[i] == name) return static_cast<Strategy>(i);
    return std::nullopt;
}

std::string_view NameOf(Strategy strategy) { return StrategyNames[static_cast<std::size_t>(strategy)]; }

std::string_view NameOf(HandKind kind) { return KindNames[static_cast<std::size_t>(kind)]; }

HandKind KindOf(Custom::Hand player) { return KindOf(player, Scoring::CalculatePoints(player)); }

HandKind KindOf(Custom::Hand player, int category) {
    switch (category) {
    case Scoring::FOUROFAKIND: return Scoring::check4ACES(player) ? HandKind::FourAces : HandKind::FourOfAKind;
    case Scoring::STRAIGHTFLUSH: return HandKind::StraightFlush;
    case Scoring::THREEOFAKIND: return HandKind::ThreeOfAKind;
    case Scoring::FLUSH: return HandKind::Flush;
    case Scoring::STRAIGHT: return HandKind::Straight;
    case Scoring::TWOPAIR: return HandKind::TwoPair;
    // A pair is high when the Queens Up scoring also rates it a pair; otherwise it counts as low.
    case Scoring::PAIR: return Scoring::CalculateQueensPoints(player) == Scoring::PAIR ? HandKind::PairQueensUp : HandKind::PairLow;
    default: return HandKind::HighCard;
    }
}

Decision Decide(Strategy strategy, Custom::Hand player, const BestPlay* best) {
    switch (strategy) {
    case Strategy::Always1x: return Decision::Play1;
    // This strategy never folds: a hand not allowed 3x plays 1x.
    case Strategy::Always3xWhenAllowed: return RoundSettlement::PlayThreeAllowed(player) ? Decision::Play3 : Decision::Play1;
    case Strategy::FoldBelowKQ: return atLeastKingQueen(player) ? Decision::Play1 : Decision::Fold;
    case Strategy::Best:
        if (!best) throw std::logic_error("the best strategy needs its table");
        return best->decisionFor(player);
    }
    return Decision::Play1;
}

void SimulationResult::merge(const SimulationResult& other) {
    rounds += other.rounds;
    antePlay.merge(other.antePlay);
    superBonus.merge(other.superBonus);
    queensUp.merge(other.queensUp);
    for (std::size_t i = 0; i < hands.size(); ++i) hands[i] += other.hands[i];
    for (std::size_t i = 0; i < outcomes.size(); ++i) outcomes[i] += other.outcomes[i];
    for (std::size_t i = 0; i < decisions.size(); ++i) decisions[i] += other.decisions[i];
    for (std::size_t i = 0; i < policyByStreak.size(); ++i) {
        policyByStreak[i].rounds += other.policyByStreak[i].rounds;
        policyByStreak[i].hits += other.policyByStreak[i].hits;
    }
    policy.rounds += other.policy.rounds;
    policy.hits += other.policy.hits;
}

// The seed is mixed before the thread number is added. Without that, seed 1 on thread 1 and seed 2
// on thread 0 would both start from 2 and play the same session.
std::uint64_t ThreadSeed(std::uint64_t seed, int thread) { return splitmix(splitmix(seed) + static_cast<std::uint64_t>(thread)); }

SimulationResult Simulate(const SimulationOptions& options) {
    const int threads = std::max(1, options.threads);
    // Checked before any thread starts, so the error is raised in the caller and not in the middle
    // of a session.
    if (options.strategy == Strategy::Best && !options.best) throw std::logic_error("the best strategy needs its table");
    std::vector<SimulationResult> sessions(static_cast<std::size_t>(threads));
    Progress::Run("rounds", options.rounds, threads, options.progress, [&](int t, std::atomic<std::int64_t>& done) {
        // The first threads take the remainder: 10 rounds on 4 threads are shared as 3, 3, 2 and
        // 2. A different thread count means different sessions, and so different figures for the
        // same seed.
        const std::int64_t share = options.rounds / threads + (t < options.rounds % threads ? 1 : 0);
        sessions[static_cast<std::size_t>(t)] = playSession(options, t, share, done);
    });
    SimulationResult all;
    for (const auto& session : sessions) all.merge(session); // in thread order: the same figures every time
    return all;
}

} // namespace sim
