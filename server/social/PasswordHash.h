#pragma once
// Salted password hashes with scrypt (OpenSSL), stored as "scrypt$N$r$p$salt$key" in hex.
#include "server/social/PasswordCost.h"

#include <string>
#include <string_view>

namespace server {

class PasswordHash {
public:
    static std::string Make(std::string_view password, const PasswordCost& cost);
    // True when the password gives the stored hash; false for a wrong one or an unreadable hash.
    static bool Verify(std::string_view password, std::string_view stored);
};

} // namespace server
