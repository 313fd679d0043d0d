/*
 * Cuts and checks short texts without keeping state. ParseId narrows what ParseInteger accepts,
 * and a refusal comes back as nullopt rather than an exception.
 */
#include "server/support/TextRules.h"

#include <charconv>

namespace server {

// The result is a view into the caller's text, so it must not outlive it.
std::string_view TextRules::Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::size_t TextRules::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // Continuation bytes look like 10xxxxxx, so "é" (c3 a9) counts once.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++count;
    return count;
}

std::optional<std::int64_t> TextRules::ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    if (text.empty() || text.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit: "12a" gives 12 with `end` before the "a", and is
    // refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> TextRules::ParseId(std::string_view text) {
    if (text.empty() || text.front() == '-') return std::nullopt;
    const auto value = ParseInteger(text);
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

std::string TextRules::SocialIdOf(std::string_view text) {
    // Without a comma, find gives npos and substr takes the whole text.
    const std::string_view first = text.substr(0, text.find(','));
    if (first == "0") return {};
    return std::string(first);
}

} // namespace server
