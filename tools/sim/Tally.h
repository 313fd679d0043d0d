#pragma once
// Sums of a bet's stakes and returns over many rounds, kept exactly in wide integers so that
// the same rounds give the same figures however they are added up, and the return to player
// with a 95 % confidence interval (a ratio estimate: the stake of a round may vary).
#include <cstdint>
#include <optional>
#include <utility>

namespace sim {

__extension__ typedef __int128 Wide; // sums of squared amounts outgrow 64 bits on long runs

struct Interval {
    double low = 0;
    double high = 0;
};

struct BetTally {
    std::int64_t rounds = 0;
    Wide staked = 0;
    Wide returned = 0;
    Wide stakedSquares = 0;
    Wide returnedSquares = 0;
    Wide products = 0;

    void add(std::int64_t stake, std::int64_t back) {
        ++rounds;
        staked += stake;
        returned += back;
        stakedSquares += static_cast<Wide>(stake) * stake;
        returnedSquares += static_cast<Wide>(back) * back;
        products += static_cast<Wide>(stake) * back;
    }
    void merge(const BetTally& other);
    std::optional<double> rtp() const;     // returned / staked; none when nothing was staked
    std::optional<Interval> ci95() const;  // none below two rounds
};

// A share of rounds with its 95 % interval (Wilson's, sound near 0 and 1 too).
struct Share {
    std::int64_t hits = 0;
    std::int64_t rounds = 0;
    std::optional<double> value() const;
    std::optional<Interval> ci95() const;
};

} // namespace sim
