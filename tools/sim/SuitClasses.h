#pragma once
// The 134,459 suit-distinct five-card hands. The rules never rank suits, so two hands that
// differ only by a renaming of suits play alike against every dealer hand; the exact analysis
// works out one hand of each class and weighs it by the class size.
#include "HandIndex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sim {

struct SuitClass {
    std::uint64_t key = 0;      // the four suits' rank masks, largest first
    std::uint32_t weight = 0;   // hands in the class
    std::array<int, 5> faces{}; // one hand of the class, face indices rising
};

class SuitClasses {
public:
    static constexpr std::size_t Count = 134459;

    SuitClasses(); // walks every hand once

    const std::vector<SuitClass>& classes() const { return classes_; }        // by key, rising
    std::uint32_t classOfHand(std::uint32_t handRank) const { return classOf_[handRank]; } // index into classes()

    // The class key of a hand: the same for all hands that differ only by their suits' names.
    static std::uint64_t KeyOf(const std::array<int, 5>& faces);

private:
    std::vector<SuitClass> classes_;
    std::vector<std::uint32_t> classOf_; // by hand rank
};

} // namespace sim
