#pragma once
// How the Ante and Play of one player hand come out against every dealer hand the other 47
// cards can make, without playing the 1,533,939 showdowns. Every hand of the deck is ranked by
// its showdown strength once; the dealer hands below a strength that share no card with the
// player are then counted by inclusion and exclusion over the player's cards: all hands below
// it, less those holding one of the player's cards, plus those holding two, and so on.
#include "HandIndex.h"

#include "cards/RoundSettlement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

// Dealer hands by outcome, indexed by Custom::AntePlayOutcome (the first five; the showdown of
// two five-card hands is always decided).
using OutcomeCounts = std::array<std::uint32_t, 5>;

class DealerCounts {
public:
    static constexpr std::uint32_t DealerHands = 1533939; // 47 choose 5

    explicit DealerCounts(int threads = 1); // ranks and indexes every hand: about a second, ~100 MB
    OutcomeCounts Count(const std::array<int, 5>& playerFaces) const; // faces rising
    std::size_t strengths() const { return stride_ - 1; }              // distinct showdown strengths

private:
    static constexpr std::size_t TripleHands = 1176; // hands holding three given cards: 49 choose 2

    std::uint16_t classOfHand(std::uint32_t rank) const { return classOf_[rank]; }

    std::vector<std::uint16_t> classOf_; // by hand rank: the rank of its strength among all strengths
    std::uint16_t qualifyFrom_ = 0;      // the dealer qualifies exactly from this strength up
    std::size_t stride_ = 0;             // strengths + 1
    std::vector<std::uint32_t> below0_;  // [x]: hands of strength below x
    std::vector<std::uint32_t> below1_;  // [card][x]: hands holding the card, below x
    std::vector<std::uint16_t> below2_;  // [pair][x]: hands holding both cards, below x
    std::vector<std::uint16_t> sorted3_; // [triple]: strengths of the hands holding the three cards, rising
};

} // namespace sim
