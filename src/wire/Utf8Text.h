#pragma once
// Bytes from the network made safe to use as text.
#include <cstddef>
#include <string>
#include <string_view>

namespace wire {

// The bytes as valid UTF-8: every ill-formed sequence (a stray continuation byte, a truncated
// or overlong sequence, a surrogate, a value past U+10FFFF) becomes one U+FFFD per maximal
// ill-formed part, the usual replacement rule; valid text comes back unchanged.
std::string ValidUtf8(std::string_view bytes);

// How many characters (code points) valid UTF-8 text holds.
std::size_t Utf8Length(std::string_view text);

} // namespace wire
