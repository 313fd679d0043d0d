/*
 * Turns bytes into ASCII text by splitting each byte into its high and low four bits and using
 * both as an index into a digit table.
 */
#include "platform/TextEncoding.h"

namespace platform {
namespace {

constexpr std::string_view lowerDigits = "0123456789abcdef";
constexpr std::string_view upperDigits = "0123456789ABCDEF"; // RFC 3986 prefers them in %XX

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string HexText(std::span<const unsigned char> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char b : bytes) {
        text += lowerDigits[b >> 4];
        text += lowerDigits[b & 15];
    }
    return text;
}

std::string PercentEncoded(std::string_view text, std::string_view kept) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Through unsigned char, a byte above 127 gives indexes of 0 to 15 where a signed char
        // could give negative ones: 0xE9 becomes %E9.
        const auto u = static_cast<unsigned char>(c);
        if (Unreserved(u) || kept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += upperDigits[u >> 4];
            out += upperDigits[u & 15];
        }
    }
    return out;
}

} // namespace platform
