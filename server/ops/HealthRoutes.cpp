#include "server/ops/HealthRoutes.h"

#include "server/service/ServiceContext.h"

namespace server {

void HealthRoutes::Register(httplib::Server& http, ServiceContext& context) {
    http.Get("/healthz", [&context](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", "no-store");
        try {
            const auto rows = context.database.ReadOne("SELECT 1", {});
            if (rows.size() == 1) {
                response.set_content("ok\n", "text/plain");
                return;
            }
        } catch (const std::exception&) {
            // Told by the status alone; the storage failure is the database's own log's.
        }
        response.status = 503;
        response.set_content("the database does not answer\n", "text/plain");
    });
}

} // namespace server
