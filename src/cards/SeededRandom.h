#pragma once
// The game's one seedable random generator: xoshiro256** seeded through splitmix64, both
// fixed algorithms, with our own unbiased range draws on top, so a seed replays the same
// deal on every build and platform. Small and fast: a biased deal may shuffle 201 times.
#include "cards/RandomSource.h"

#include <array>
#include <cstdint>

namespace Custom {

class SeededRandom final : public RandomSource {
public:
    static constexpr std::uint64_t DefaultSeed = 20240601; // the seed a generator starts from when given none

    explicit SeededRandom(std::uint64_t seed = DefaultSeed);

    // Uniform; min when the range is empty. Inline so a shuffle that knows its source is a
    // SeededRandom draws without a call.
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(below(span)));
    }
    float Range(float minInclusive, float maxInclusive) override;   // uniform on 2^24 + 1 steps, both ends reachable
    void seed(std::uint64_t seed);                                  // restart the sequence of this seed
    static std::uint64_t seedFromDevice();                          // a fresh seed from the operating system

private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    // The next 64 random bits.
    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, span), span > 0: multiply-and-shift with rejection of the short slice
    // (Lemire), so one multiplication per draw, a division only on the rare retry path, and
    // no modulo bias.
    std::uint32_t below(std::uint32_t span) {
        std::uint64_t product = (next() >> 32) * span;
        auto low = static_cast<std::uint32_t>(product);
        if (low < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                product = (next() >> 32) * span;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    std::array<std::uint64_t, 4> state_{};
};

} // namespace Custom
