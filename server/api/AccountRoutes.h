#pragma once
// Registration, the session update and the account look-ups.
#include "server/service/ServiceContext.h"

#include <httplib.h>

namespace server {

class AccountRoutes {
public:
    static void Register(httplib::Server& http, ServiceContext& context);
};

} // namespace server
