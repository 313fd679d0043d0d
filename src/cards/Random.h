#pragma once
// The process-wide random generator: one seedable source for every draw the game makes, so
// `--seed N` replays a run. Tests install a source of their own to force a draw.
#include "cards/RandomSource.h"

#include <cstdint>
#include <memory>

namespace Custom {

class Random {
public:
    static RandomSource& instance();                               // the generator every draw uses
    static void Seed(std::uint64_t seed);                                  // a fresh seeded generator (the --seed option)
    static std::uint64_t SeedFromDevice();                                 // seeds from the OS; returns the seed, to log for replay
    static void SetInstance(std::shared_ptr<RandomSource> source); // install another source (nullptr: reset)
    static void Reset();                                                   // a generator with the standard default seed

    // Shorthands for instance().Range: whole numbers exclude the upper bound, floats include both ends.
    static int Range(int minInclusive, int maxExclusive) { return instance().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return instance().Range(minInclusive, maxInclusive); }
};

} // namespace Custom
