/*
 * Appends quoted strings and decimal numbers as JSON text to the end of a caller's buffer.
 */
#include "JsonText.h"

#include <charconv>
#include <cstdio>

namespace sim {

void JsonText::appendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // Compared as unsigned, since bytes from 0x80 up may be negative as char and would
            // otherwise be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void JsonText::appendFactor(std::string& out, float factor) {
    char digits[32];
    // Gives the shortest digits that read back as the same float: 2.5 stays 2.5, while 3 comes out
    // bare and gets its .0 below.
    const auto result = std::to_chars(digits, digits + sizeof digits, factor);
    const std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

} // namespace sim
