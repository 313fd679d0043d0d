#pragma once
// Registration, the session update and the account look-ups. Registrations are limited per
// address: each makes an account and a secret for anyone who asks.
#include "server/service/ServiceContext.h"

#include <httplib.h>

#include <cstddef>

namespace server {

class AccountRoutes {
public:
    static void Register(httplib::Server& http, ServiceContext& context, std::size_t registrationsPerMinute = 30);
};

} // namespace server
