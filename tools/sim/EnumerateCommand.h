#pragma once
// `brindle-sim enumerate`: every one of the 2,598,960 five-card hands once, counted by
// category, and the exact return of the Queens Up and Super Bonus bets per unit staked,
// paid on the player's hand alone.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sim {

struct PayoutRow {
    float factor = 0; // total return per unit: 1 the stake back, 0 lost
    std::int64_t hands = 0;
};

struct BetReturn {
    std::vector<PayoutRow> rows;    // by factor, highest first
    std::int64_t numerator = 0;     // exact return per unit staked = numerator / denominator, reduced
    std::int64_t denominator = 1;
    double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
};

struct Census {
    std::int64_t hands = 0;
    std::vector<std::pair<int, std::int64_t>> categories; // category code and its hands, best first
    BetReturn queensUp;
    BetReturn superBonus;
};

class EnumerateCommand {
public:
    static Census count();                              // walks every hand
    static std::string table(const Census& census);     // for people
    static std::string json(const Census& census);      // one JSON object
    static int run(bool json, std::FILE* out);          // the exit status
};

} // namespace sim
