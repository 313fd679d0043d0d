#pragma once
// The fast evaluator behind Scoring and Rules: five cards give the category, and the
// showdown's tie-breaks packed below it, so two hands compare as two integers. Proven equal to
// the step-by-step ReferenceRules over every five-card hand. Kept in the header so the rules
// inline it: it runs millions of times per simulation.
//
// Layout: category << 20 | five rank nibbles (ranks 2..14), highest nibble first:
//   51, 31, 5, 4, 3: the four ranks the showdown compares, highest first, then a zero nibble;
//   9, 2: the three-of-a-kind or pair rank, then the hand's four highest ranks;
//   0: the hand's four highest ranks, then a zero nibble.
#include "cards/Cards.h"
#include "cards/StrengthTables.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace Custom {

class HandStrength {
public:
    static constexpr std::uint32_t None = 0xFFFFFFFFu; // the hand is not five distinct valid cards

    // Packed strength of five distinct card ids (0..51). The deal and the simulator hold their
    // hands this way, so nothing is checked here but in development builds; other ids give an
    // unspecified strength, never a read outside the tables.
    static std::uint32_t Of(FiveIds ids) {
        assert(validIds(ids));
        const auto& t = detail::strengthTables;
        const std::uint64_t sum = t.cardKey[ids[0]] + t.cardKey[ids[1]] + t.cardKey[ids[2]] + t.cardKey[ids[3]] + t.cardKey[ids[4]];
        if (sum & detail::StrengthTables::FourOfASuitBits) [[unlikely]]
            return ofFlush(ids, sum);
        return t.byRanks[t.slotOf(sum)];
    }

    // Packed strengths of two hands of five distinct card ids, as Of gives them. Each hand keeps
    // its own flush test: one test for both fails to predict as often as the two together, and
    // then leaves each hand a second unpredictable test of its own.
    static std::array<std::uint32_t, 2> OfBoth(FiveIds first, FiveIds second) { return {Of(first), Of(second)}; }

    // Packed strength of five cards, or None when they are not five distinct cards of rank
    // 2..14 and suit 0..3.
    static std::uint32_t Of(Hand hand) {
        if (hand.size() != 5) return None;
        const auto& t = detail::strengthTables;
        unsigned indices = 0, suits = 0;
        std::uint64_t sum = 0, seen = 0, repeated = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            const auto index = static_cast<unsigned>(hand[i].index), suit = static_cast<unsigned>(hand[i].suit);
            indices |= index;
            suits |= suit;
            const unsigned value = (suit * 16 + index) & 63; // in the tables whatever the card; checked below
            sum += t.valueKey[value];
            const std::uint64_t bit = t.valueBit[value];
            repeated |= seen & bit;
            seen |= bit;
        }
        // The whole hand checked once: every index and suit small enough for the tables, none
        // outside 2..14, no card twice.
        if (indices > 15 || suits > 3 || (seen & detail::StrengthTables::NotACard) || repeated) return None;
        if (sum & detail::StrengthTables::FourOfASuitBits) [[unlikely]]
            return ofFlushBits(seen, sum);
        return t.byRanks[t.slotOf(sum)];
    }

    // Category code, or -1 where Of gives None.
    static int Category(Hand hand) {
        const std::uint32_t strength = Of(hand);
        return strength == None ? -1 : CategoryOf(strength);
    }
    static int Category(FiveIds ids) { return CategoryOf(Of(ids)); }

    static constexpr int CategoryOf(std::uint32_t strength) { return static_cast<int>(strength >> 20); }
    // The first compared rank: the quadruple, pair or three-of-a-kind rank, the straight's top.
    static constexpr int LeadRank(std::uint32_t strength) { return static_cast<int>((strength >> 16) & 15u); }
    // Showdown result of two packed strengths: 0 dealer wins, 1 player wins, 2 tie.
    static constexpr int Showdown(std::uint32_t dealer, std::uint32_t player) {
        // No branch: fresh hands defeat prediction. In this order g++ reads both from one
        // compare (sete, then sbb on the carry).
        return static_cast<int>(dealer == player) + static_cast<int>(dealer <= player);
    }
    // King-high or better: a category above high card, or a high card led by a King or an Ace.
    static constexpr bool Qualifies(std::uint32_t strength) { return strength >= QualifyingStrength; }

private:
    static constexpr std::uint32_t QualifyingStrength = 13u << 16; // high card, King first

    // Four or five cards of one suit: that suit's ranks decide (nothing but its own straight
    // beats the flush, and with four of one suit no rank can be held three times).
    static std::uint32_t ofFlush(FiveIds ids, std::uint64_t sum) {
        const auto& t = detail::strengthTables;
        return ofFlushBits(t.cardBit[ids[0]] | t.cardBit[ids[1]] | t.cardBit[ids[2]] | t.cardBit[ids[3]] | t.cardBit[ids[4]], sum);
    }
    // `bits`: the hand's card bits, 16 per suit.
    static std::uint32_t ofFlushBits(std::uint64_t bits, std::uint64_t sum) {
        // Derived afresh, not as `sum & FourOfASuitBits`: the compiler would keep that mask
        // from the caller's test, and the hot path would pay a copy of the sum for it.
        const std::uint64_t four = sum >> 2 & (detail::StrengthTables::FourOfASuitBits >> 2);
        if (four == 0) __builtin_unreachable();
        const int suit = std::countr_zero(four) / detail::StrengthTables::SuitCountBits;
        return detail::strengthTables.bySuitedRanks[(bits >> (16 * suit)) & 0x1FFFu];
    }

    static bool validIds(FiveIds ids) {
        std::uint64_t seen = 0;
        for (const CardId id : ids) seen |= id < 52 ? 1ull << id : 0;
        return std::popcount(seen) == 5;
    }
};

} // namespace Custom
