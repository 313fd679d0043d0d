/*
 * Groups all five-card hands into classes that differ only by suit names. The constructor keys
 * every hand, sorts by key and turns each run of equal keys into one class, noting the class under
 * the hand's rank. A class count other than Count throws.
 */
#include "SuitClasses.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace sim {

std::uint64_t SuitClasses::KeyOf(const std::array<int, 5>& faces) {
    std::array<std::uint64_t, 4> masks{};
    for (const int face : faces) masks[static_cast<std::size_t>(face / 13)] |= 1ull << (face % 13);
    std::sort(masks.begin(), masks.end(), std::greater<>());
    // Sorting the masks forgets which suit was which; 13 bits for each of four suits fill 52 bits
    // without overlap.
    return masks[0] << 39 | masks[1] << 26 | masks[2] << 13 | masks[3];
}

SuitClasses::SuitClasses() : classOf_(HandCount) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(HandCount);
    ForEveryHandInColexOrder([&](std::uint32_t rank, const std::array<int, 5>& faces) { keyed[rank] = {KeyOf(faces), rank}; });
    std::sort(keyed.begin(), keyed.end());
    classes_.reserve(Count);
    for (const auto& [key, rank] : keyed) {
        if (classes_.empty() || classes_.back().key != key) {
            SuitClass c;
            c.key = key;
            // The hand of lowest rank is the representative: its faces come back from the rank.
            std::uint32_t rest = rank;
            // Takes the largest face whose binomial still fits, from the top card down: rank 1
            // gives 5, then 3, 2, 1, 0.
            for (int i = 4; i >= 0; --i) {
                int n = 51;
                while (binomials.of[static_cast<std::size_t>(n)][static_cast<std::size_t>(i + 1)] > rest) --n;
                c.faces[static_cast<std::size_t>(i)] = n;
                rest -= binomials.of[static_cast<std::size_t>(n)][static_cast<std::size_t>(i + 1)];
            }
            classes_.push_back(c);
        }
        ++classes_.back().weight;
        classOf_[rank] = static_cast<std::uint32_t>(classes_.size() - 1);
    }
    if (classes_.size() != Count) throw std::logic_error("suit classes: expected 134459, found " + std::to_string(classes_.size()));
}

} // namespace sim
