#pragma once
// Tables that turn five card ids into a packed hand strength (layout in HandStrength.h) with
// one sum and one or two look-ups:
//  - a card's key is its rank's count nibble (bit 4 * rank) times the hash multiplier, plus a
//    3-bit count for its suit in the low 12 bits, which the multiplier's zero low bits keep
//    free. So the sum of five keys is the product of the rank multiset and the multiplier,
//    with the suit counts alongside, and no multiplication is left to do per hand;
//  - without four cards of one suit, the rank multiset alone decides: the product's top 24
//    bits, one displacement, and a perfect hash sends its 6,175 possible values to their
//    strengths;
//  - with four or five of one suit, nothing beats the flush but its own straight, so the 13-bit
//    mask of that suit's ranks decides.
// Indexed by a whole byte, so no id can read outside a table. Built by the compiler.
#include <array>
#include <cstdint>

namespace Custom::detail {

struct StrengthTables {
    static constexpr std::uint64_t Multiplier = 0xb92502318fa4f000ull; // low 12 bits clear: suit counts fall out of the product
    static constexpr int BucketBits = 11;
    static constexpr int SlotBits = 13;
    static constexpr std::uint64_t FourOfASuitBits = 04444; // bit 2 of each 3-bit suit count
    static constexpr int SuitCountBits = 3;

    std::array<std::uint64_t, 256> cardKey{};   // rank nibble times Multiplier, plus the suit count, per id; 0 beyond 51
    std::array<std::uint64_t, 256> cardBit{};   // bit 16 * suit + rank per id; 0 beyond 51
    // The same two for a card value, at suit * 16 + index; an index outside 2..14 gets no key
    // and the bit NotACard, which no card has.
    static constexpr std::uint64_t NotACard = 1ull << 15;
    std::array<std::uint64_t, 64> valueKey{};
    std::array<std::uint64_t, 64> valueBit{};
    // Per bucket: the bucket's own bits above the slot bits, xor the bucket's displacement, so
    // one xor both drops the bucket bits and displaces the slot.
    std::array<std::uint32_t, 1u << BucketBits> displacement{};
    std::array<std::uint32_t, 1u << SlotBits> byRanks{};  // strength of a hand without four of one suit
    std::array<std::uint32_t, 8192> bySuitedRanks{};      // strength of the flush or straight flush of these ranks

    // Slot of a key sum's rank multiset in `byRanks`. Both shifts read the sum itself: a bucket
    // taken from the shifted slot bits costs g++ a register copy per hand.
    constexpr std::uint32_t slotOf(std::uint64_t sum) const {
        return static_cast<std::uint32_t>(sum >> (64 - BucketBits - SlotBits)) ^ displacement[sum >> (64 - BucketBits)];
    }
};

extern const StrengthTables strengthTables;

} // namespace Custom::detail
