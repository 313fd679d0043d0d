#pragma once
// What one sender may give: chips per gift, and gifts and requests per day.
#include "wire/GiftAmounts.h"

#include <cstdint>

namespace server {

struct GiftLimits {
    static constexpr std::int64_t day = 24 * 60 * 60;

    std::int64_t largestGift = GiftAmounts::largest;
    std::int64_t perDay = 50;         // gifts and requests in any 24 hours
};

} // namespace server
