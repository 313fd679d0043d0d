#pragma once
// Gifts: sending, listing one's own, consuming one's own once.
#include "server/service/ServiceContext.h"

#include <httplib.h>

namespace server {

class GiftRoutes {
public:
    static constexpr int pageSize = 50; // waiting gifts in one answer, newest first

    static void Register(httplib::Server& http, ServiceContext& context);
};

} // namespace server
