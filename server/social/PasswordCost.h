#pragma once
// The work factor of scrypt for new password hashes. The default costs about 32 MiB and a good
// fraction of a second per login; tests lower it. Each stored hash carries its own factor.
#include <cstdint>

namespace server {

struct PasswordCost {
    std::uint64_t n = 1u << 15;
    std::uint32_t r = 8;
    std::uint32_t p = 1;

    static PasswordCost Cheapest() { return {1u << 4, 1, 1}; } // for tests only
};

} // namespace server
