#pragma once
// Bytes as text: hex digits, and the percent-encoding of URLs and SQLite file URIs.
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Two hex digits a byte, lowercase ("0a1f").
std::string HexText(std::span<const unsigned char> bytes);

// `text` as one part of a URL: every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) and those
// in `kept` becomes %XX, so the text can never reach another part ("/" in an id, "&" in a query).
std::string PercentEncoded(std::string_view text, std::string_view kept = {});

} // namespace platform
