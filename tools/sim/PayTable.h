#pragma once
// The pay table as the settlement pays it, written out as text: what the Ante and Play return
// for each outcome, what each kind of hand pays on the side bets, and a fingerprint of the
// showdown. Cached analyses are keyed by it, so a change of a factor or of the rules makes a
// fresh analysis instead of reusing a stale one.
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

class PayTable {
public:
    static const std::string& Text();                   // worked out once, through the settlement itself
    static std::uint64_t Hash(std::string_view bytes);  // FNV-1a, 64 bits
};

} // namespace sim
