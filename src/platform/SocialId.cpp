#include "platform/SocialId.h"

#include <charconv>
#include <cstdint>

namespace platform {

bool SocialId::IsValid(std::string_view text) {
    if (text.empty() || text.size() > MaxDigits || text.front() == '0') return false;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 && text.front() != '-' && text.front() != '+';
}

} // namespace platform
