#pragma once
// What every route works with: the stores over the one database, the clock and the settings.
#include "server/social/LoginThrottle.h"
#include "server/http/Metrics.h"
#include "server/social/PasswordCost.h"
#include "server/social/PasswordGate.h"
#include "server/storage/AccountStore.h"
#include "server/storage/AdminSignOutStore.h"
#include "server/storage/Database.h"
#include "server/storage/FeedbackStore.h"
#include "server/storage/GiftLimits.h"
#include "server/storage/GiftStore.h"
#include "server/storage/SocialStore.h"
#include "server/support/ServiceClock.h"

#include <chrono>
#include <cstdint>

namespace server {

struct ServiceContext {
    // `boardLag`: how old the shared weekly board may be (AccountStore); zero reads every board
    // from the database.
    ServiceContext(Database& database, ServiceClock clock, bool explicitFriends, PasswordCost passwordCost,
                   std::size_t passwordHashes = PasswordGate::defaultRunning, std::chrono::milliseconds boardLag = {})
        : database(database), accounts(database, boardLag, clock), gifts(database), feedback(database), social(database), adminSignOuts(database), logins(database), clock(std::move(clock)),
          explicitFriends(explicitFriends), passwordCost(passwordCost), passwordGate(passwordHashes) {}

    std::int64_t now() const { return UnixSeconds(clock()); }

    Database& database;
    AccountStore accounts;
    GiftStore gifts;
    FeedbackStore feedback;
    SocialStore social;
    AdminSignOutStore adminSignOuts;
    LoginThrottle logins;
    ServiceClock clock;
    bool explicitFriends;
    PasswordCost passwordCost;
    PasswordGate passwordGate;
    Metrics metrics;
    GiftLimits giftLimits;
};

} // namespace server
