#include "cards/Random.h"

#include "cards/CSharpExtensions.h"
#include "cards/SeededRandom.h"

#include <utility>

namespace Custom {

// The card rules' own draws take the same source, so a seed replays every draw of a run.
RandomSource& Random::instance() { return CSharpExtensions::random(); }

void Random::Seed(std::uint64_t seed) { CSharpExtensions::SetRandom(std::make_shared<Custom::SeededRandom>(seed)); }

std::uint64_t Random::SeedFromDevice() {
    const std::uint64_t seed = Custom::SeededRandom::seedFromDevice();
    Random::Seed(seed);
    return seed;
}

void Random::SetInstance(std::shared_ptr<RandomSource> source) {
    if (source) CSharpExtensions::SetRandom(std::move(source));
    else Reset();
}

void Random::Reset() { Seed(Custom::SeededRandom::DefaultSeed); }

} // namespace Custom
