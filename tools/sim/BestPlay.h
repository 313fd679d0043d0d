#pragma once
// The `best` strategy: for every suit-distinct player hand, how its Ante and Play come out
// against every dealer hand of the other 47 cards, and the decision (fold, 1x, 3x) with the
// highest expected return of the round's Ante, Play and Super Bonus (a fold forfeits the
// Super Bonus too). Worked out once and kept in a cache file keyed by the pay table.
#include "DealerCounts.h"
#include "SuitClasses.h"

#include "cards/Cards.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class Decision : std::uint8_t { Fold = 0, Play1 = 1, Play3 = 3 }; // the value is the Play's multiple of the Ante

struct ClassPlay {
    OutcomeCounts counts{};
    Decision decision = Decision::Play1;
};

class BestPlay {
public:
    // The table from the cache when it holds a good one for this pay table, else worked out
    // (on `threads` threads, with a progress bar when asked) and written to the cache.
    static std::shared_ptr<const BestPlay> Load(int threads, bool progress);
    // Worked out, ignoring the cache.
    static std::shared_ptr<const BestPlay> Compute(int threads, bool progress);

    // A table from outcome counts and decisions already worked out, one per class in class order.
    static std::shared_ptr<const BestPlay> FromPlays(std::vector<ClassPlay> plays, bool fromCache = false);

    // The decision of highest expected return for a hand with these outcome counts.
    static Decision Decide(const OutcomeCounts& counts, Custom::Hand player);

    // The cache file: $XDG_CACHE_HOME/brindle-poker, else ~/.cache/brindle-poker; none when
    // neither is set.
    static std::optional<std::filesystem::path> CachePath();
    bool Write(const std::filesystem::path& path) const;                                  // false when it could not
    static std::shared_ptr<const BestPlay> Read(const std::filesystem::path& path);      // null when missing or damaged

    const SuitClasses& classes() const { return *classes_; }
    const std::vector<ClassPlay>& plays() const { return plays_; } // by class
    Decision decisionFor(Custom::Hand player) const { return byHand_[HandRank(player)]; }
    bool fromCache() const { return fromCache_; }

private:
    explicit BestPlay(std::shared_ptr<const SuitClasses> classes, std::vector<ClassPlay> plays, bool fromCache);

    std::shared_ptr<const SuitClasses> classes_;
    std::vector<ClassPlay> plays_;
    std::vector<Decision> byHand_; // by hand rank
    bool fromCache_ = false;
};

} // namespace sim
