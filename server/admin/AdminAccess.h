#pragma once
// Who may use the admin page: the holder of the admin token, either presenting it on each
// request (scripts) or having signed in with it once (a browser session).
//
// Sessions are signed with the token rather than stored, so every server process that shares
// the token and the database accepts them, and changing the token ends them all. A session
// cookie is "EXPIRY.NONCE.MAC"; the forms of a session carry a token derived from its nonce.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class AdminAccess {
public:
    static constexpr std::int64_t sessionSeconds = 8 * 3600;
    static constexpr std::string_view cookieName = "brindle_admin";

    explicit AdminAccess(std::string token) : token_(std::move(token)) {}

    bool configured() const { return !token_.empty(); }
    // In time independent of where the texts differ. Always false when no token is configured.
    bool TokenMatches(std::string_view candidate) const;

    // A new session cookie's value, valid until now + sessionSeconds.
    std::string NewSession(std::int64_t now) const;
    // The session's nonce when the cookie value is one of ours and has not expired.
    std::optional<std::string> SessionOf(std::string_view cookie, std::int64_t now) const;

    // The token a session's forms carry, and its check.
    std::string FormToken(std::string_view session) const;
    bool FormTokenMatches(std::string_view session, std::string_view candidate) const;

private:
    std::string Mac(std::string_view purpose, std::string_view text) const;

    std::string token_;
};

} // namespace server
