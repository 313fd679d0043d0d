#pragma once
// Account secrets and access tokens: random, shown once to their owner, stored only as hashes.
#include <string>
#include <string_view>

namespace server {

class Secrets {
public:
    static std::string NewToken();                 // 32 random bytes as 64 hex digits
    static std::string Hash(std::string_view token); // SHA-256 as hex: what the database keeps
};

} // namespace server
