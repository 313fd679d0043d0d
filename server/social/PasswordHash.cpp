/*
 * Turns a password into a self-describing scrypt string and checks a password against such a
 * string. Make draws a new salt, derives a key and writes the cost beside them; Verify splits the
 * string and derives again with the cost and salt found there. Hashes made at different costs
 * therefore stay usable together.
 */
#include "server/social/PasswordHash.h"

#include "platform/TextEncoding.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace server {
namespace {

constexpr std::size_t saltBytes = 16;
constexpr std::size_t keyBytes = 32;
// 256 MiB, above which OpenSSL refuses to derive. Scrypt needs about 128 * n * r bytes, so the
// default cost takes 128 * 32768 * 8 = 32 MiB.
constexpr std::uint64_t maxMemory = 256u << 20;

std::optional<std::vector<unsigned char>> FromHex(std::string_view text) {
    if (text.size() % 2) return std::nullopt;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The end is checked because from_chars stops quietly at a bad second digit: "4g" would
        // otherwise read as 4.
        if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
}

bool Derive(std::string_view password, const std::vector<unsigned char>& salt, const PasswordCost& cost,
            std::vector<unsigned char>& key) {
    return EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), cost.n, cost.r, cost.p,
                          maxMemory, key.data(), key.size()) == 1;
}

template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string PasswordHash::Make(std::string_view password, const PasswordCost& cost) {
    std::vector<unsigned char> salt(saltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("no random bytes");
    std::vector<unsigned char> key(keyBytes);
    if (!Derive(password, salt, cost, key)) throw std::runtime_error("scrypt failed");
    return "scrypt$" + std::to_string(cost.n) + "$" + std::to_string(cost.r) + "$" + std::to_string(cost.p) + "$" +
           platform::HexText(salt) + "$" + platform::HexText(key);
}

bool PasswordHash::Verify(std::string_view password, std::string_view stored) {
    std::array<std::string_view, 6> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto end = i + 1 < parts.size() ? stored.find('$') : stored.size();
        if (end == std::string_view::npos) return false;
        parts[i] = stored.substr(0, end);
        // The last part ends at the end of the text, where end + 1 would be one past it, hence the
        // minimum. That part takes all that is left, so a surplus '$' lands in the key and fails
        // as hex.
        stored.remove_prefix(std::min(stored.size(), end + 1));
    }
    if (parts[0] != "scrypt") return false;
    const auto n = Number<std::uint64_t>(parts[1]);
    const auto r = Number<std::uint32_t>(parts[2]);
    const auto p = Number<std::uint32_t>(parts[3]);
    const auto salt = FromHex(parts[4]);
    const auto expected = FromHex(parts[5]);
    if (!n || !r || !p || !salt || !expected || expected->empty()) return false;
    // As long as the stored key, so the derived bytes can be compared one to one.
    std::vector<unsigned char> key(expected->size());
    if (!Derive(password, *salt, PasswordCost{*n, *r, *p}, key)) return false;
    // Takes the same time wherever the first difference lies, unlike an ordinary comparison.
    return CRYPTO_memcmp(key.data(), expected->data(), key.size()) == 0;
}

} // namespace server
