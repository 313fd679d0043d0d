#pragma once
// Small checks on the texts that arrive in bodies and paths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class TextRules {
public:
    static constexpr std::size_t maxNameLength = 32;      // characters
    static constexpr std::size_t maxFeedbackLength = 54;  // characters
    static constexpr std::size_t maxShortLength = 20;     // characters of a number, flag or word
    static constexpr std::size_t maxSocialIdLength = 64;  // characters
    static constexpr std::size_t maxRecordLength = 8192;  // bytes of a JSON record held as text

    // `text` without the spaces, tabs and line ends around it.
    static std::string_view Trimmed(std::string_view text);
    // Characters of UTF-8 text (bytes that do not start a sequence are not counted).
    static std::size_t CharacterCount(std::string_view text);
    // A decimal integer with an optional "-", nothing else; nullopt otherwise or out of range.
    static std::optional<std::int64_t> ParseInteger(std::string_view text);
    // A server id of a path: a positive decimal integer.
    static std::optional<std::int64_t> ParseId(std::string_view text);
    // The social id a text names: its part before the first "," ("" and "0" name none).
    static std::string SocialIdOf(std::string_view text);
};

} // namespace server
