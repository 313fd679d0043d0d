#pragma once
// What every route works with: the stores over the one database, the clock and the settings.
#include "server/social/PasswordCost.h"
#include "server/storage/AccountStore.h"
#include "server/storage/Database.h"
#include "server/storage/FeedbackStore.h"
#include "server/storage/GiftLimits.h"
#include "server/storage/GiftStore.h"
#include "server/storage/SocialStore.h"
#include "server/support/ServiceClock.h"

#include <cstdint>

namespace server {

struct ServiceContext {
    ServiceContext(Database& database, ServiceClock clock, bool explicitFriends, PasswordCost passwordCost)
        : accounts(database), gifts(database), feedback(database), social(database), clock(std::move(clock)),
          explicitFriends(explicitFriends), passwordCost(passwordCost) {}

    std::int64_t now() const { return UnixSeconds(clock()); }

    AccountStore accounts;
    GiftStore gifts;
    FeedbackStore feedback;
    SocialStore social;
    ServiceClock clock;
    bool explicitFriends;
    PasswordCost passwordCost;
    GiftLimits giftLimits;
};

} // namespace server
