/*
 * Splits form bodies and Cookie headers into names and values. Both functions cut one pair at a
 * time off the front of a view, so the input itself is not copied. Parse decodes what it finds,
 * while Cookie returns the value as it was sent.
 */
#include "server/admin/FormBody.h"

namespace server {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is no hex digit, since 0 is a valid digit value.
    return -1;
}

std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. A "%4" at the end of the text fails the
            // length test above and is copied as it stands.
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

std::map<std::string, std::string> FormBody::Parse(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        const auto end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        // Names and values are decoded only after the split, so a "%26" or "%3D" inside a value
        // becomes "&" or "=" without acting as a separator.
        const std::string name = Decode(pair.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? std::string{} : Decode(pair.substr(equals + 1));
        fields.emplace(name, value);
    }
    return fields;
}

std::string FormBody::Cookie(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const auto end = header.find(';');
        // Browsers write a space after each semicolon, which would otherwise become part of the
        // next name.
        const std::string_view pair = Trim(header.substr(0, end));
        header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 1);
        const auto equals = pair.find('=');
        // Only the first "=" separates, so a value may contain more of them.
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) return std::string(pair.substr(equals + 1));
    }
    return {};
}

} // namespace server
