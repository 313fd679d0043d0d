/*
 * Checks the admin token and issues and verifies signed session cookies and form tokens, keeping
 * no state but the token itself. NewSession signs an expiry and a random nonce; SessionOf verifies
 * them and hands back the nonce, from which FormToken derives the value that FormTokenMatches
 * later recomputes.
 */
#include "server/admin/AdminAccess.h"

#include "platform/TextEncoding.h"
#include "server/support/Secrets.h"
#include "server/support/TextRules.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {

// The sizes must be compared first, since CRYPTO_memcmp reads the same number of bytes from both
// texts.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

bool AdminAccess::TokenMatches(std::string_view candidate) const {
    if (!configured() || candidate.empty()) return false;
    // Hashes have one length, so the comparison tells nothing about the token's length either.
    return SameText(Secrets::Hash(candidate), Secrets::Hash(token_));
}

std::string AdminAccess::Mac(std::string_view purpose, std::string_view text) const {
    // The purpose keeps signatures apart: a form token never passes as a session's signature.
    const std::string message = std::string(purpose) + ":" + std::string(text);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), token_.data(), static_cast<int>(token_.size()), reinterpret_cast<const unsigned char*>(message.data()),
              message.size(), digest.data(), &length))
        throw std::runtime_error("signing failed");
    // Only the filled part is encoded: 32 bytes of SHA-256 give 64 hex digits.
    return platform::HexText(std::span(digest.data(), length));
}

std::string AdminAccess::NewSession(std::int64_t now) const {
    // With now = 1000 the signed part starts "29800.".
    const std::string signedPart = std::to_string(now + sessionSeconds) + "." + Secrets::NewToken();
    return signedPart + "." + Mac("session", signedPart);
}

std::optional<std::string> AdminAccess::SessionOf(std::string_view cookie, std::int64_t now) const {
    // Without a token the key would be empty, and anyone could compute the signature.
    if (!configured()) return std::nullopt;
    const auto lastDot = cookie.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    const std::string_view signedPart = cookie.substr(0, lastDot);
    if (!SameText(Mac("session", signedPart), cookie.substr(lastDot + 1))) return std::nullopt;
    const auto firstDot = signedPart.find('.');
    if (firstDot == std::string_view::npos) return std::nullopt;
    const auto expiry = TextRules::ParseInteger(signedPart.substr(0, firstDot));
    // A session ends at its expiry second, not after it.
    if (!expiry || *expiry <= now) return std::nullopt;
    return std::string(signedPart.substr(firstDot + 1));
}

std::string AdminAccess::FormToken(std::string_view session) const { return Mac("form", session); }

bool AdminAccess::FormTokenMatches(std::string_view session, std::string_view candidate) const {
    return configured() && !session.empty() && SameText(FormToken(session), candidate);
}

} // namespace server
