#include "cards/Random.h"

#include "cards/CSharpExtensions.h"
#include "cards/SeededRandom.h"

#include <utility>

namespace Custom {
namespace {

std::shared_ptr<RandomSource>& current() {
    static std::shared_ptr<RandomSource> source = [] {
        auto fresh = std::make_shared<Custom::SeededRandom>();
        Custom::CSharpExtensions::SetRandom(fresh);
        return fresh;
    }();
    return source;
}

// One generator for the whole game: the card rules' own draws follow the same source, so a
// seed replays every draw of a run.
void install(std::shared_ptr<RandomSource> source) {
    current() = source;
    Custom::CSharpExtensions::SetRandom(std::move(source));
}

} // namespace

RandomSource& Random::instance() { return *current(); }

void Random::Seed(std::uint64_t seed) { install(std::make_shared<Custom::SeededRandom>(seed)); }

std::uint64_t Random::SeedFromDevice() {
    const std::uint64_t seed = Custom::SeededRandom::seedFromDevice();
    Random::Seed(seed);
    return seed;
}

void Random::SetInstance(std::shared_ptr<RandomSource> source) {
    if (source) install(std::move(source));
    else Reset();
}

void Random::Reset() { install(std::make_shared<Custom::SeededRandom>()); }

} // namespace Custom
