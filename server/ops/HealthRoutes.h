#pragma once
// GET /healthz: 200 while the database answers a query, 503 when it does not, for load
// balancers and service monitors (GET / answers whatever the database does).
#include <httplib.h>

namespace server {

struct ServiceContext;

class HealthRoutes {
public:
    static void Register(httplib::Server& http, ServiceContext& context);
};

} // namespace server
