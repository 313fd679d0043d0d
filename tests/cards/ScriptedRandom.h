#pragma once
// A random source for tests: forces the float draws, passes whole-number draws to a seeded
// generator (or answers every one with the range's low end), and counts both.
#include "cards/RandomSource.h"
#include "cards/SeededRandom.h"

#include <optional>

namespace cardtest {

class ScriptedRandom final : public Custom::RandomSource {
public:
    explicit ScriptedRandom(std::uint64_t seed) : ints_(seed) {}

    std::optional<float> forcedFloat;   // answer to every float draw; unset: the seeded draw
    bool lowestWholeNumbers = false;    // answer every whole-number draw with the range's low end
    int intDraws = 0;
    int floatDraws = 0;

    int Range(int minInclusive, int maxExclusive) override {
        ++intDraws;
        return lowestWholeNumbers ? minInclusive : ints_.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        ++floatDraws;
        return forcedFloat ? *forcedFloat : ints_.Range(minInclusive, maxInclusive);
    }

private:
    Custom::SeededRandom ints_;
};

} // namespace cardtest
