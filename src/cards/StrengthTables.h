#pragma once
// Tables that turn five card ids into a packed hand strength (layout in HandStrength.h) with
// one sum and one or two look-ups:
//  - each card's key adds a count nibble for its rank (bits 0..51) and a 3-bit count for its
//    suit (bits 52..63), so the sum of five keys holds the rank multiset and the suit counts;
//  - without four cards of one suit, the rank multiset alone decides: a perfect hash (one
//    multiplication, one displacement) sends its 6,175 possible values to their strengths;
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
    static constexpr std::uint64_t FourOfASuitBits = 1ull << 54 | 1ull << 57 | 1ull << 60 | 1ull << 63; // bit 2 of each suit count

    std::array<std::uint64_t, 256> cardKey{};   // rank nibble + suit count per id; 0 beyond 51
    std::array<std::uint64_t, 256> cardBit{};   // bit 16 * suit + rank per id; 0 beyond 51
    std::array<std::uint16_t, 1u << BucketBits> displacement{};
    std::array<std::uint32_t, 1u << SlotBits> byRanks{};  // strength of a hand without four of one suit
    std::array<std::uint32_t, 8192> bySuitedRanks{};      // strength of the flush or straight flush of these ranks

    // Slot of a key sum's rank multiset in `byRanks`.
    constexpr std::uint32_t slotOf(std::uint64_t sum) const {
        const std::uint64_t product = sum * Multiplier;
        const auto bucket = static_cast<std::uint32_t>(product >> (64 - BucketBits));
        const auto hashed = static_cast<std::uint32_t>(product >> (64 - BucketBits - SlotBits)) & ((1u << SlotBits) - 1);
        return hashed ^ displacement[bucket];
    }
};

extern const StrengthTables strengthTables;

} // namespace Custom::detail
