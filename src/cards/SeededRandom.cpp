#include "cards/SeededRandom.h"

#include <algorithm>
#include <random>

namespace Custom {
SeededRandom::SeededRandom(std::uint64_t seed) { this->seed(seed); }

void SeededRandom::seed(std::uint64_t seed) {
    // splitmix64 spreads any seed, 0 included, over the whole state.
    for (auto& word : state_) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

std::uint64_t SeededRandom::seedFromDevice() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    constexpr std::uint32_t steps = 1u << 24; // exactly representable, so step / steps is exact
    const std::uint32_t step = below(steps + 1);
    if (step == steps) return maxInclusive; // the top end exactly, whatever the rounding
    const float unit = static_cast<float>(step) / static_cast<float>(steps);
    return std::clamp(minInclusive + (maxInclusive - minInclusive) * unit, minInclusive, maxInclusive);
}

} // namespace Custom
