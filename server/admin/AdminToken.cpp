/*
 * Reads the admin token from the environment or a file, trims it, and offers the length check that
 * a caller has to run separately.
 */
#include "server/admin/AdminToken.h"

#include "server/support/TextRules.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {

std::string AdminToken::FromEnvironment() {
    const char* value = std::getenv(variable);
    return value ? std::string(TextRules::Trimmed(value)) : std::string{};
}

std::string AdminToken::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the admin token file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    std::string token(TextRules::Trimmed(text.str()));
    if (token.empty()) throw std::runtime_error("the admin token file " + file.string() + " holds no token");
    // Trimming has already removed the line break that editors leave at the end, so one found here
    // lies between two pieces of text.
    if (token.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error("the admin token file " + file.string() + " holds more than one line");
    return token;
}

void AdminToken::Check(const std::string& token) {
    // An empty token means the page is off, so it must not fail as too short. Otherwise 32
    // characters pass and 31 throw.
    if (token.empty()) return;
    const std::size_t length = TextRules::CharacterCount(token);
    if (length >= minimumLength) return;
    throw std::runtime_error("the admin token is too short: it needs at least " + std::to_string(minimumLength) +
                             " characters, this one has " + std::to_string(length) + " (make one with: head -c 32 /dev/urandom | base64)");
}

} // namespace server
