#include "wire/Utf8Text.h"

namespace wire {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The number of bytes of the well-formed sequence at `at`, or 0 with `bad` set to the length of
// its maximal ill-formed part (at least 1).
std::size_t wellFormedLength(std::string_view s, std::size_t at, std::size_t& bad) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF; // the range allowed for the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) need = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < need; ++k) {
        const std::size_t i = at + k;
        const bool ok = i < s.size() && (k == 1 ? byte(i) >= low && byte(i) <= high : byte(i) >= 0x80 && byte(i) <= 0xBF);
        if (!ok) {
            bad = k;
            return 0;
        }
    }
    return need;
}

} // namespace

std::string ValidUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t bad = 0;
        if (const std::size_t n = wellFormedLength(bytes, at, bad)) {
            text.append(bytes.substr(at, n));
            at += n;
        } else {
            text.append(Replacement);
            at += bad;
        }
    }
    return text;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace wire
