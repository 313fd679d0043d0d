#pragma once
// The fast evaluator behind Scoring and Rules: one pass over five cards gives the category,
// and the showdown's tie-breaks packed below it, so two hands compare as two integers.
// Proven equal to the step-by-step ReferenceRules over every five-card hand. Kept in the
// header so the rules inline it: it runs millions of times per simulation.
//
// Layout: category << 20 | five rank nibbles (ranks 2..14), highest nibble first:
//   51, 31, 5, 4, 3: the four ranks the showdown compares, highest first, then a zero nibble;
//   9, 2: the three-of-a-kind or pair rank, then the hand's four highest ranks;
//   0: the hand's four highest ranks, then a zero nibble.
#include "cards/Cards.h"
#include "cards/MaskTables.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace Custom {

class HandStrength {
public:
    static constexpr std::uint32_t None = 0xFFFFFFFFu; // the hand is not five distinct valid cards

    // Category code of the hand, or -1 when it is not five distinct cards of rank 2..14 and suit 0..3.
    static int Category(Hand hand) {
        Tally t;
        if (!t.read(hand)) return -1;
        const int distinct = detail::maskTables.bits[t.mask];
        if (distinct >= 4) {
            if (const std::uint32_t suited = t.flushRanks()) return detail::maskTables.straight[suited] ? 31 : 5;
            if (detail::maskTables.straight[t.mask]) return 4;
            return distinct == 5 ? 0 : 2;
        }
        const std::uint64_t counts = countsOf(hand);
        if (distinct == 3) return triples(counts) ? 9 : 3;
        return (counts & FourNibbleBits) ? 51 : 9;
    }

    // Packed strength (layout above), or None under the same condition.
    static std::uint32_t Of(Hand hand) {
        const auto& tables = detail::maskTables;
        Tally t;
        if (!t.read<true>(hand)) return None;
        const int distinct = tables.bits[t.mask];
        if (distinct >= 4) {
            if (const std::uint32_t suited = t.flushRanks()) {
                if (const std::uint32_t run = tables.straight[suited]) return pack(31, run << 4);
                return pack(5, static_cast<std::uint32_t>(tables.top4[suited]) << 4);
            }
            if (const std::uint32_t run = tables.straight[t.mask]) return pack(4, run << 4);
            if (distinct == 5) return pack(0, static_cast<std::uint32_t>(tables.top4[t.mask]) << 4);
            const int p = std::countr_zero(pairs(t.counts)) / 4;
            return pack(2, static_cast<std::uint32_t>(p + 2) << 16 | topFourOfPairHand(t.mask, p));
        }
        const std::uint64_t counts = t.counts;
        if (const std::uint64_t four = counts & FourNibbleBits) {
            const std::uint32_t q = rankOfNibble(four);
            return pack(51, q << 16 | q << 12 | q << 8 | q << 4);
        }
        if (const std::uint64_t three = triples(counts)) return pack(9, rankOfNibble(three) << 16 | topFourWithRepeats(t.mask, counts));
        const std::uint64_t two = pairs(counts);
        const std::uint32_t high = rankOfNibble(two);
        const std::uint32_t low = static_cast<std::uint32_t>(std::countr_zero(two)) / 4 + 2;
        return pack(3, high << 16 | high << 12 | low << 8 | low << 4);
    }

    static constexpr int CategoryOf(std::uint32_t strength) { return static_cast<int>(strength >> 20); }
    // The first compared rank: the quadruple, pair or three-of-a-kind rank, the straight's top.
    static constexpr int LeadRank(std::uint32_t strength) { return static_cast<int>((strength >> 16) & 15u); }
    // Showdown result of two packed strengths: 0 dealer wins, 1 player wins, 2 tie.
    static constexpr int Showdown(std::uint32_t dealer, std::uint32_t player) {
        return dealer > player ? 0 : dealer < player ? 1 : 2;
    }

private:
    static constexpr std::uint32_t RankMask = 0x1FFFu;
    static constexpr std::uint64_t LowNibbleBits = 0x1111111111111ull;  // bit 0 of each rank's count nibble
    static constexpr std::uint64_t FourNibbleBits = 0x4444444444444ull; // bit 2: a count of 4

    // A bit per card, 16 per suit, and the ranks present. False when a card is out of range
    // or appears twice.
    struct Tally {
        std::uint64_t cards = 0;
        std::uint64_t counts = 0; // a count nibble per rank, kept only when asked for
        std::uint32_t mask = 0;

        template <bool Count = false>
        bool read(Hand hand) {
            if (hand.size() != 5) return false;
            for (std::size_t i = 0; i < 5; ++i) {
                const auto r = static_cast<unsigned>(hand[i].index - 2);
                const auto s = static_cast<unsigned>(hand[i].suit);
                if (r > 12 || s > 3) return false;
                const std::uint64_t bit = 1ull << (s * 16 + r);
                if (cards & bit) return false;
                cards |= bit;
                if constexpr (Count) counts += 1ull << (4 * r);
            }
            mask = static_cast<std::uint32_t>(cards | cards >> 16 | cards >> 32 | cards >> 48) & RankMask;
            return true;
        }
        // The ranks of the suit that holds four or five cards, 0 when none does.
        std::uint32_t flushRanks() const {
            for (unsigned s = 0; s < 4; ++s) {
                const auto suited = static_cast<std::uint32_t>(cards >> (16 * s)) & RankMask;
                if (detail::maskTables.bits[suited] >= 4) return suited;
            }
            return 0;
        }
    };

    // A count nibble per rank, for a category that needs it only when a rank repeats.
    static std::uint64_t countsOf(Hand hand) {
        std::uint64_t counts = 0;
        for (std::size_t i = 0; i < 5; ++i) counts += 1ull << (4 * static_cast<unsigned>(hand[i].index - 2));
        return counts;
    }
    // Ranks whose count is 2 (bit 1 set, bit 0 clear) or 3 (bits 0 and 1 set).
    static constexpr std::uint64_t pairs(std::uint64_t counts) { return counts >> 1 & ~counts & LowNibbleBits; }
    static constexpr std::uint64_t triples(std::uint64_t counts) { return counts & counts >> 1 & LowNibbleBits; }
    static constexpr std::uint32_t rankOfNibble(std::uint64_t nibbleBits) {
        return static_cast<std::uint32_t>(63 - std::countl_zero(nibbleBits)) / 4 + 2;
    }
    static constexpr std::uint32_t pack(int category, std::uint32_t nibbles) { return static_cast<std::uint32_t>(category) << 20 | nibbles; }

    // The hand's four highest ranks, counting repeats, highest in the top nibble of 16 bits.
    static std::uint32_t topFourWithRepeats(std::uint32_t mask, std::uint64_t counts) {
        std::uint32_t key = 0;
        int n = 0;
        while (n < 4) {
            const int r = 31 - std::countl_zero(mask);
            mask ^= 1u << r;
            for (auto c = (counts >> (4 * r)) & 15u; c > 0 && n < 4; --c, ++n) key = key << 4 | static_cast<std::uint32_t>(r + 2);
        }
        return key;
    }
    // Four highest of a hand whose one pair sits at rank bit `p`: the lowest card drops out.
    static std::uint32_t topFourOfPairHand(std::uint32_t mask, int p) {
        const auto& tables = detail::maskTables;
        const auto pairRank = static_cast<std::uint32_t>(p + 2);
        const std::uint32_t singles = mask ^ (1u << p);
        if (std::countr_zero(mask) == p) return tables.top4[singles] | pairRank; // three singles, then one of the pair
        const std::uint32_t kept = singles & (singles - 1);                         // the two higher singles
        const std::uint32_t above = kept >> (p + 1) << (p + 1);
        const std::uint32_t below = kept ^ above;
        const int aboveCount = tables.bits[above];
        return tables.top4[above] | (pairRank << (12 - 4 * aboveCount)) | (pairRank << (8 - 4 * aboveCount)) |
               (static_cast<std::uint32_t>(tables.top4[below]) >> (4 * (aboveCount + 2)));
    }
};

} // namespace Custom
