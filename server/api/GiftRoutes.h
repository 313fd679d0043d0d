#pragma once
// Gifts: sending, listing one's own, consuming one's own once.
#include "server/service/ServiceContext.h"

#include <httplib.h>

namespace server {

class GiftRoutes {
public:
    static constexpr int listed = 200;

    static void Register(httplib::Server& http, ServiceContext& context);
};

} // namespace server
