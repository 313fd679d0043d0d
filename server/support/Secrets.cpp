/*
 * Makes tokens from OpenSSL's random generator and digests of given tokens, both as lowercase hex;
 * a failing OpenSSL call throws instead of returning text.
 */
#include "server/support/Secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace server {
std::string Secrets::Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The high half of the byte goes first, so 0x3f becomes "3f".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

std::string Secrets::NewToken() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
    return Hex(bytes.data(), bytes.size());
}

std::string Secrets::Hash(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("hashing failed");
    // Only the bytes the digest filled are converted: 32 for SHA-256, which gives 64 digits.
    return Hex(digest.data(), length);
}

} // namespace server
