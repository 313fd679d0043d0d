#pragma once
// The social network's account ids: positive decimal numbers, as texts. An id from a service's
// answer or a stored record that is anything else (a sign, a space, a letter, a leading zero, a
// number past 64 bits) is refused where it comes in.
#include <string_view>

namespace platform {

class SocialId {
public:
    static constexpr std::size_t MaxDigits = 19; // stays within a signed 64-bit number

    static bool IsValid(std::string_view text);
};

} // namespace platform
