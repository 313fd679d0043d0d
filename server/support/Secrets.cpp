/*
 * Makes random tokens and hashes texts, both as hex; each throws std::runtime_error when OpenSSL
 * reports a failure, so a caller never goes on with a half-made value.
 */
#include "server/support/Secrets.h"

#include "platform/TextEncoding.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace server {
std::string Secrets::NewToken() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
    return platform::HexText(bytes);
}

std::string Secrets::Hash(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("hashing failed");
    // SHA-256 fills 32 of the buffer's 64 bytes, so only the first `length` are encoded.
    return platform::HexText(std::span(digest.data(), length));
}

} // namespace server
