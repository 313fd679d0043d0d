/*
 * Joins four 32-bit random draws into one text, each draw giving eight digits.
 */
#include "online/RequestKey.h"

#include <cstdint>
#include <random>

std::string RequestKey::New() {
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device device;
    std::string key;
    for (int word = 0; word < 4; ++word) {
        auto bits = static_cast<std::uint32_t>(device());
        // The lowest four bits go first: 0x1234abcd is written "dcba4321".
        for (int digit = 0; digit < 8; ++digit, bits >>= 4) key += hex[bits & 15];
    }
    return key;
}
