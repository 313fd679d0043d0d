#pragma once
// Every five-card hand by a number: the colex rank of its five face indices (0..51), so a
// table over all 2,598,960 hands is a plain array and a dealt hand finds its entry in a few
// additions.
#include "cards/Cards.h"

#include <array>
#include <cstdint>

namespace sim {

inline constexpr int HandCount = 2598960;

struct Binomials {
    std::array<std::array<std::uint32_t, 6>, 53> of{}; // of[n][k] = n choose k
    constexpr Binomials() {
        for (int n = 0; n <= 52; ++n) {
            of[n][0] = 1;
            for (int k = 1; k <= 5; ++k) of[n][k] = n == 0 ? 0 : of[n - 1][k - 1] + of[n - 1][k];
        }
    }
};
inline constexpr Binomials binomials{};

// Colex rank of a set of distinct face indices given in rising order.
template <std::size_t K>
constexpr std::uint32_t ColexRank(const std::array<int, K>& rising) {
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < K; ++i) rank += binomials.of[static_cast<std::size_t>(rising[i])][i + 1];
    return rank;
}

// The face indices of a hand in rising order.
inline std::array<int, 5> RisingFaces(Custom::Hand hand) {
    std::array<int, 5> f{hand[0].faceIndex(), hand[1].faceIndex(), hand[2].faceIndex(), hand[3].faceIndex(), hand[4].faceIndex()};
    for (std::size_t i = 1; i < 5; ++i)
        for (std::size_t j = i; j > 0 && f[j - 1] > f[j]; --j) std::swap(f[j - 1], f[j]);
    return f;
}

inline std::uint32_t HandRank(Custom::Hand hand) { return ColexRank(RisingFaces(hand)); }

// Calls visit(rank, faces) for every hand in colex order, so rank counts up from 0.
template <class Visit>
void ForEveryHandInColexOrder(Visit&& visit) {
    std::uint32_t rank = 0;
    std::array<int, 5> f{};
    for (f[4] = 4; f[4] < 52; ++f[4])
        for (f[3] = 3; f[3] < f[4]; ++f[3])
            for (f[2] = 2; f[2] < f[3]; ++f[2])
                for (f[1] = 1; f[1] < f[2]; ++f[1])
                    for (f[0] = 0; f[0] < f[1]; ++f[0]) visit(rank++, f);
}

} // namespace sim
