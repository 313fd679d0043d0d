/*
 * Holds one process-wide random source, which seeding, installing and resetting replace as a
 * whole.
 */
#include "platform/Random.h"

#include "cards/SeededRandom.h"

#include <utility>

namespace platform {
namespace {

// Created on first use, so it is ready even for callers that run during static initialisation.
std::shared_ptr<Custom::RandomSource>& current() {
    static std::shared_ptr<Custom::RandomSource> source = std::make_shared<Custom::SeededRandom>();
    return source;
}

} // namespace

// Do not keep this reference across a seed, setInstance or reset: the replaced source is destroyed
// unless someone else shares it.
Custom::RandomSource& Random::instance() { return *current(); }

void Random::seed(std::uint64_t seed) { current() = std::make_shared<Custom::SeededRandom>(seed); }

std::uint64_t Random::seedFromDevice() {
    const std::uint64_t seed = Custom::SeededRandom::seedFromDevice();
    Random::seed(seed);
    return seed;
}

void Random::setInstance(std::shared_ptr<Custom::RandomSource> source) {
    if (source) current() = std::move(source);
    else reset();
}

void Random::reset() { current() = std::make_shared<Custom::SeededRandom>(); }

} // namespace platform
