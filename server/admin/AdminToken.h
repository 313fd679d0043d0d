#pragma once
// Where the admin token comes from: the environment variable BRINDLE_ADMIN_TOKEN or a setting
// file. There is no built-in token: without one the admin page answers 401 to everything.
#include <cstddef>
#include <filesystem>
#include <string>

namespace server {

class AdminToken {
public:
    static constexpr const char* variable = "BRINDLE_ADMIN_TOKEN";
    static constexpr std::size_t minimumLength = 32; // characters: too long to guess, even unthrottled

    // The variable's value with surrounding white space removed; "" when unset.
    static std::string FromEnvironment();
    // The file's text with surrounding white space removed. Throws std::runtime_error when the
    // file cannot be read or holds no token (the message never quotes the file's text).
    static std::string FromFile(const std::filesystem::path& file);
    // Throws std::runtime_error, naming the length but not the text, for a token shorter than
    // minimumLength; "" (no page) passes.
    static void Check(const std::string& token);
};

} // namespace server
