/*
 * Counts how one player hand fares against the possible dealer hands by table lookups. The
 * constructor reduces each hand's strength to a small class number and builds running counts for
 * no, one and two held cards, plus sorted lists for three. Count adds the cases of four and five
 * shared cards by direct lookup, then derives the five outcomes from three "how many below"
 * queries. The tables stay unchanged after construction, so several threads may call Count on one
 * object.
 */
#include "DealerCounts.h"

#include "cards/ArrangeCards.h"
#include "cards/HandStrength.h"
#include "cards/Rules.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace sim {
namespace {

using Custom::AntePlayOutcome;

// 52 choose 2, and below it 52 choose 3.
constexpr std::size_t PairCount = 1326;
constexpr std::size_t TripleCount = 22100;

std::uint32_t pairRank(int a, int b) { return ColexRank(std::array<int, 2>{a, b}); }
std::uint32_t tripleRank(int a, int b, int c) { return ColexRank(std::array<int, 3>{a, b, c}); }

std::array<Custom::Model::Cards, 5> cardsOf(const std::array<int, 5>& faces) {
    static const Custom::CardList deck = Custom::ArrangeCards::initCards();
    std::array<Custom::Model::Cards, 5> hand;
    for (std::size_t i = 0; i < 5; ++i) hand[i] = deck[static_cast<std::size_t>(faces[i])];
    return hand;
}

// Index i goes to thread i % n, so work may write only data that belongs to its own i. An
// exception that leaves work ends the program, as it runs on a bare thread.
template <class Work>
void inParallel(int threads, std::size_t count, Work&& work) {
    const auto n = static_cast<std::size_t>(std::max(1, threads));
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < n; ++t)
        pool.emplace_back([&, t] {
            for (std::size_t i = t; i < count; i += n) work(i);
        });
    for (auto& thread : pool) thread.join();
}

} // namespace

DealerCounts::DealerCounts(int threads) : classOf_(HandCount) {
    std::vector<std::uint32_t> strength(HandCount);
    std::vector<std::uint8_t> qualifies(HandCount);
    ForEveryHandInColexOrder([&](std::uint32_t rank, const std::array<int, 5>& faces) {
        const auto hand = cardsOf(faces);
        strength[rank] = Custom::HandStrength::Of(hand);
        qualifies[rank] = Custom::Rules::DealerQualify(hand);
    });
    // Strengths become their positions among the distinct values: 7, 9, 9, 20 give the classes 0,
    // 1, 1, 2. Order and ties survive, and a class fits in 16 bits.
    std::vector<std::uint32_t> distinct(strength);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() > 0xFFFF) throw std::logic_error("more showdown strengths than the tables hold");
    // One column more than there are classes, so "below x" can also be asked for x past the
    // strongest.
    stride_ = distinct.size() + 1;

    // The counting below rests on qualification being a threshold of strength.
    std::vector<std::int8_t> qualifyOf(distinct.size(), -1);
    for (std::uint32_t rank = 0; rank < HandCount; ++rank) {
        const auto c = static_cast<std::uint16_t>(std::lower_bound(distinct.begin(), distinct.end(), strength[rank]) - distinct.begin());
        classOf_[rank] = c;
        if (qualifyOf[c] < 0) qualifyOf[c] = static_cast<std::int8_t>(qualifies[rank]);
        else if (qualifyOf[c] != qualifies[rank]) throw std::logic_error("hands of equal strength differ in qualifying");
    }
    qualifyFrom_ = static_cast<std::uint16_t>(std::find(qualifyOf.begin(), qualifyOf.end(), 1) - qualifyOf.begin());
    if (std::find(qualifyOf.begin() + qualifyFrom_, qualifyOf.end(), 0) != qualifyOf.end())
        throw std::logic_error("a weaker hand qualifies where a stronger one does not");

    below0_.assign(stride_, 0);
    below1_.assign(52 * stride_, 0);
    // Sixteen bits are enough here: 50 choose 3 = 19,600 hands hold a given pair. A single card is
    // held by 249,900, which is why below1_ is wider.
    below2_.assign(PairCount * stride_, 0);
    sorted3_.assign(TripleCount * TripleHands, 0);
    // Next free slot in each triple's list.
    std::vector<std::uint16_t> filled(TripleCount, 0);
    ForEveryHandInColexOrder([&](std::uint32_t rank, const std::array<int, 5>& f) {
        const std::size_t at = static_cast<std::size_t>(classOf_[rank]) + 1; // counted, then summed into "below"
        ++below0_[at];
        for (std::size_t i = 0; i < 5; ++i) {
            ++below1_[static_cast<std::size_t>(f[i]) * stride_ + at];
            for (std::size_t j = i + 1; j < 5; ++j) {
                ++below2_[pairRank(f[i], f[j]) * stride_ + at];
                for (std::size_t k = j + 1; k < 5; ++k) {
                    const std::uint32_t t = tripleRank(f[i], f[j], f[k]);
                    sorted3_[t * TripleHands + filled[t]++] = classOf_[rank];
                }
            }
        }
    });
    // Running sums along each row. Classes with 3, 5 and 2 hands are stored as 0, 3, 5, 2 and
    // become 0, 3, 8, 10, so column x holds the hands of classes under x.
    const auto sum = [this](auto& table, std::size_t rows) {
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t x = 1; x < stride_; ++x) table[r * stride_ + x] += table[r * stride_ + x - 1];
    };
    sum(below0_, 1);
    sum(below1_, 52);
    sum(below2_, PairCount);
    // Each triple has its own slice, so the threads never meet. Count's binary search needs the
    // slices sorted.
    inParallel(threads, TripleCount, [this](std::size_t t) {
        const auto first = sorted3_.begin() + static_cast<std::ptrdiff_t>(t * TripleHands);
        std::sort(first, first + TripleHands);
    });
}

OutcomeCounts DealerCounts::Count(const std::array<int, 5>& f) const {
    const std::uint16_t player = classOfHand(ColexRank(f));
    // The strengths of the 48 hands holding each four of the player's cards (the fifth card
    // any other); hand h of quad q leaves out player card q.
    std::array<std::array<std::uint16_t, 48>, 5> quads{};
    for (std::size_t q = 0; q < 5; ++q) {
        std::array<int, 4> four{};
        for (std::size_t i = 0, n = 0; i < 5; ++i)
            if (i != q) four[n++] = f[i];
        std::size_t h = 0;
        for (int card = 0; card < 52; ++card) {
            if (std::find(four.begin(), four.end(), card) != four.end()) continue;
            std::array<int, 5> hand{};
            std::size_t n = 0, i = 0;
            // The new card is slotted in so that the faces stay rising: 15 put into 3, 10, 20, 40
            // gives 3, 10, 15, 20, 40.
            for (; i < 4 && four[i] < card; ++i) hand[n++] = four[i];
            hand[n++] = card;
            for (; i < 4; ++i) hand[n++] = four[i];
            quads[q][h++] = classOfHand(ColexRank(hand));
        }
    }
    // Dealer hands sharing no card with the player, of strength below x.
    const auto disjointBelow = [&](std::size_t x) {
        // Signs alternate with the number of shared cards. With x past the strongest class the sum
        // is 2,598,960 - 1,249,500 + 196,000 - 11,760 + 240 - 1 = 1,533,939, the full number of
        // dealer hands.
        std::int64_t n = below0_[x];
        for (std::size_t i = 0; i < 5; ++i) {
            n -= below1_[static_cast<std::size_t>(f[i]) * stride_ + x];
            for (std::size_t j = i + 1; j < 5; ++j) {
                n += below2_[pairRank(f[i], f[j]) * stride_ + x];
                for (std::size_t k = j + 1; k < 5; ++k) {
                    const auto first = sorted3_.begin() + static_cast<std::ptrdiff_t>(tripleRank(f[i], f[j], f[k]) * TripleHands);
                    n -= std::lower_bound(first, first + TripleHands, x) - first;
                }
            }
        }
        for (const auto& quad : quads) n += std::count_if(quad.begin(), quad.end(), [x](std::uint16_t c) { return c < x; });
        // The one hand that shares five cards is the player's own.
        n -= player < x;
        return static_cast<std::uint32_t>(n);
    };
    const std::uint32_t weaker = disjointBelow(player);
    const std::uint32_t notStronger = disjointBelow(static_cast<std::size_t>(player) + 1);
    const std::uint32_t notQualifying = disjointBelow(qualifyFrom_);
    OutcomeCounts counts{};
    auto& paid = counts[static_cast<std::size_t>(AntePlayOutcome::DealerNotQualifiedPaid)];
    // Against a dealer who does not qualify, a player below the threshold is paid for weaker and
    // equal hands and loses to the stronger rest. A player at or above it beats them all, so the
    // lost count becomes 0.
    paid = player < qualifyFrom_ ? notStronger : notQualifying;
    counts[static_cast<std::size_t>(AntePlayOutcome::DealerNotQualifiedLost)] = notQualifying - paid;
    // The condition keeps the unsigned subtraction from wrapping when the player is below the
    // threshold. With weaker = 1,000,000 and notQualifying = 700,000 the player wins 300,000.
    counts[static_cast<std::size_t>(AntePlayOutcome::PlayerWins)] = player > qualifyFrom_ ? weaker - notQualifying : 0;
    counts[static_cast<std::size_t>(AntePlayOutcome::Tie)] = player >= qualifyFrom_ ? notStronger - weaker : 0;
    // Taken as the remainder, so the five counts sum to DealerHands.
    counts[static_cast<std::size_t>(AntePlayOutcome::DealerWins)] = DealerHands - notQualifying -
                                                                    counts[static_cast<std::size_t>(AntePlayOutcome::PlayerWins)] -
                                                                    counts[static_cast<std::size_t>(AntePlayOutcome::Tie)];
    return counts;
}

} // namespace sim
