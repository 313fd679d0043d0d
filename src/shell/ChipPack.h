#pragma once
// One chip pack of the store: what the player sees and the chip count the purchase reports.
#include <cstdint>
#include <string>

struct ChipPack {
    std::string productId; // what the purchase service is asked for
    std::string name;      // "HANDFUL", "STACK", ...
    std::int64_t chips = 0;
    std::string price;     // as shown, e.g. "$0.99"
};
