/*
 * Turns stored values into text and back. Each parser trims its text as a view, without copying,
 * and accepts it only if all that remains is one value; otherwise it returns nullopt. Numbers are
 * parsed by from_chars and floats written by to_chars, neither of which depends on the locale.
 */
#include "profile/StoredText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

std::string_view trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for negative values other than EOF, which a
    // plain char can hold.
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// from_chars takes no leading '+', which older installations and hand edits may carry.
std::string_view withoutPlus(std::string_view text) {
    // "+-5" and a lone "+" keep their plus, so from_chars rejects them; without the second test
    // "+-5" would read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

} // namespace

std::string StoredText::FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<bool> StoredText::ParseBool(std::string_view text) {
    text = trimmed(text);
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::string StoredText::FormatInt64(std::int64_t value) { return std::to_string(value); }

std::optional<std::int64_t> StoredText::ParseInt64(std::string_view text) {
    text = withoutPlus(trimmed(text));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that doesn't fit, so without the end test "12abc"
    // would read as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string StoredText::FormatFloat(float value) {
    std::array<char, 32> buffer{};
    // The shortest form of a float fits easily in 32 characters, so the error code is not tested.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

std::optional<float> StoredText::ParseFloat(std::string_view text) {
    text = withoutPlus(trimmed(text));
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan"; isfinite turns them away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
