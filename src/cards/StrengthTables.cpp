#include "cards/StrengthTables.h"

#include <bit>
#include <stdexcept>

namespace Custom::detail {
namespace {

constexpr std::uint64_t LowNibbleBits = 0x1111111111111ull;  // bit 0 of each rank's count nibble
constexpr std::uint64_t FourNibbleBits = 0x4444444444444ull; // bit 2: a count of 4
constexpr int Multisets = 6175;                              // five ranks, none more than four times

constexpr std::uint32_t pack(int category, std::uint32_t nibbles) { return static_cast<std::uint32_t>(category) << 20 | nibbles; }
constexpr std::uint64_t pairs(std::uint64_t counts) { return counts >> 1 & ~counts & LowNibbleBits; }
constexpr std::uint64_t triples(std::uint64_t counts) { return counts & counts >> 1 & LowNibbleBits; }
constexpr std::uint32_t highestRank(std::uint64_t nibbleBits) { return static_cast<std::uint32_t>(63 - std::countl_zero(nibbleBits)) / 4 + 2; }
constexpr std::uint32_t lowestRank(std::uint64_t nibbleBits) { return static_cast<std::uint32_t>(std::countr_zero(nibbleBits)) / 4 + 2; }

// The straight the showdown compares for a set of ranks, four rank nibbles, 0 for none: the
// highest run of four, and Ace, 4, 3, 2 only when there is no other run.
constexpr std::uint32_t straightOf(std::uint32_t mask) {
    if (const std::uint32_t runs = mask & mask >> 1 & mask >> 2 & mask >> 3) {
        const auto low = static_cast<std::uint32_t>(std::bit_width(runs)) + 1; // rank of the run's lowest card
        return (low + 3) << 12 | (low + 2) << 8 | (low + 1) << 4 | low;
    }
    return (mask & 0x1007u) == 0x1007u ? 0xE432u : 0u;
}

// The four highest ranks of a set, highest in the top nibble of 16 bits.
constexpr std::uint32_t topFour(std::uint32_t mask) {
    std::uint32_t key = 0;
    for (int n = 0; n < 4 && mask; ++n) {
        const int r = 31 - std::countl_zero(mask);
        mask ^= 1u << r;
        key |= static_cast<std::uint32_t>(r + 2) << (12 - 4 * n);
    }
    return key;
}

// The hand's four highest ranks, counting repeats, highest in the top nibble of 16 bits.
constexpr std::uint32_t topFourWithRepeats(std::uint32_t mask, std::uint64_t counts) {
    std::uint32_t key = 0;
    int n = 0;
    while (n < 4) {
        const int r = 31 - std::countl_zero(mask);
        mask ^= 1u << r;
        for (auto c = (counts >> (4 * r)) & 15u; c > 0 && n < 4; --c, ++n) key = key << 4 | static_cast<std::uint32_t>(r + 2);
    }
    return key;
}

// Strength of a hand with no four cards of one suit, from its ranks alone.
constexpr std::uint32_t strengthOfRanks(std::uint32_t mask, std::uint64_t counts) {
    const int distinct = std::popcount(mask);
    if (distinct >= 4) {
        if (const std::uint32_t run = straightOf(mask)) return pack(4, run << 4);
        if (distinct == 5) return pack(0, topFour(mask) << 4);
        return pack(2, highestRank(pairs(counts)) << 16 | topFourWithRepeats(mask, counts));
    }
    if (const std::uint64_t four = counts & FourNibbleBits) {
        const std::uint32_t q = highestRank(four);
        return pack(51, q << 16 | q << 12 | q << 8 | q << 4);
    }
    if (const std::uint64_t three = triples(counts)) return pack(9, highestRank(three) << 16 | topFourWithRepeats(mask, counts));
    const std::uint64_t two = pairs(counts);
    const std::uint32_t high = highestRank(two);
    const std::uint32_t low = lowestRank(two);
    return pack(3, high << 16 | high << 12 | low << 8 | low << 4);
}

// The set of ranks present in a sum of count nibbles.
constexpr std::uint32_t ranksOf(std::uint64_t counts) {
    std::uint64_t any = (counts | counts >> 1 | counts >> 2) & LowNibbleBits; // counts are 0..4
    std::uint32_t mask = 0;
    for (int r = 0; any; ++r, any >>= 4) mask |= static_cast<std::uint32_t>(any & 1u) << r;
    return mask;
}

constexpr StrengthTables build() {
    StrengthTables t;
    for (std::uint32_t id = 0; id < 52; ++id) {
        const std::uint32_t rank = id % 13, suit = id / 13;
        t.cardKey[id] = (1ull << (4 * rank)) * StrengthTables::Multiplier | 1ull << (StrengthTables::SuitCountBits * suit);
        t.cardBit[id] = 1ull << (16 * suit + rank);
    }
    for (std::uint32_t value = 0; value < 64; ++value) {
        const std::uint32_t suit = value / 16, index = value % 16;
        const bool card = index >= 2 && index <= 14;
        t.valueKey[value] = card ? t.cardKey[index - 2 + 13 * suit] : 0;
        t.valueBit[value] = card ? t.cardBit[index - 2 + 13 * suit] : StrengthTables::NotACard;
    }
    for (std::uint32_t suited = 0; suited < 8192; ++suited) {
        if (std::popcount(suited) < 4) continue;
        const std::uint32_t run = straightOf(suited);
        t.bySuitedRanks[suited] = run ? pack(31, run << 4) : pack(5, topFour(suited) << 4);
    }

    // Every rank multiset: its count nibbles, its bucket and its slot before displacement.
    std::array<std::uint64_t, Multisets> counts{};
    int n = 0;
    for (int a = 0; a < 13; ++a)
        for (int b = a; b < 13; ++b)
            for (int c = b; c < 13; ++c)
                for (int d = c; d < 13; ++d)
                    for (int e = d; e < 13; ++e) {
                        if (a == e) continue; // five of one rank
                        counts[n++] = (1ull << 4 * a) + (1ull << 4 * b) + (1ull << 4 * c) + (1ull << 4 * d) + (1ull << 4 * e);
                    }
    if (n != Multisets) throw std::logic_error("rank multisets miscounted");

    constexpr std::uint32_t buckets = 1u << StrengthTables::BucketBits, slots = 1u << StrengthTables::SlotBits;
    const auto bucketOf = [](std::uint64_t key) { return static_cast<std::uint32_t>((key * StrengthTables::Multiplier) >> (64 - StrengthTables::BucketBits)); };
    const auto hashOf = [](std::uint64_t key) {
        return static_cast<std::uint32_t>((key * StrengthTables::Multiplier) >> (64 - StrengthTables::BucketBits - StrengthTables::SlotBits)) & (slots - 1);
    };
    // Keys grouped by bucket (counting sort), buckets placed largest first.
    std::array<int, buckets + 1> start{};
    for (const auto key : counts) ++start[bucketOf(key) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    std::array<std::uint64_t, Multisets> grouped{};
    std::array<int, buckets> filled{};
    for (const auto key : counts) {
        const auto b = bucketOf(key);
        grouped[static_cast<std::size_t>(start[b] + filled[b]++)] = key;
    }
    std::array<bool, slots> taken{};
    for (int size = 16; size > 0; --size) {
        for (std::uint32_t b = 0; b < buckets; ++b) {
            if (start[b + 1] - start[b] != size) continue;
            std::uint32_t shift = 0;
            for (;; ++shift) {
                if (shift == slots) throw std::logic_error("no displacement places this bucket: choose another multiplier");
                bool free = true;
                for (int i = start[b]; i < start[b + 1] && free; ++i) {
                    const std::uint32_t slot = hashOf(grouped[i]) ^ shift;
                    free = !taken[slot];
                    for (int j = start[b]; j < i && free; ++j) free = (hashOf(grouped[j]) ^ shift) != slot;
                }
                if (free) break;
            }
            t.displacement[b] = b << StrengthTables::SlotBits ^ shift;
            for (int i = start[b]; i < start[b + 1]; ++i) {
                const std::uint64_t key = grouped[i];
                const std::uint32_t slot = hashOf(key) ^ shift;
                taken[slot] = true;
                t.byRanks[slot] = strengthOfRanks(ranksOf(key), key);
            }
        }
    }
    return t;
}

} // namespace

constinit const StrengthTables strengthTables = build();

} // namespace Custom::detail
