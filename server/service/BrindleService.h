#pragma once
// The whole web service in one object: the game's endpoints and the stand-in social network
// over one database, served on threads of its own. `brindle-server` runs one; the game can run
// one in-process on a free loopback port.
//
//     server::BrindleService service({.databaseUrl = "sqlite:///tmp/x.db"});
//     service.Start();                 // throws std::runtime_error when it cannot
//     client.SetBase(service.baseUrl()); // "http://127.0.0.1:40123/"
//     service.Stop();                  // also done by the destructor
#include "server/service/ServiceOptions.h"

#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace server {

struct ServiceContext;

class BrindleService {
public:
    static constexpr std::size_t maxBodyBytes = 64 * 1024;

    explicit BrindleService(ServiceOptions options);
    ~BrindleService();
    BrindleService(const BrindleService&) = delete;
    BrindleService& operator=(const BrindleService&) = delete;

    // Opens and migrates the database, binds the address and starts serving; returns once
    // requests are answered. Throws std::runtime_error (the database, the address) when it cannot.
    void Start();
    // Stops taking connections, lets requests in progress finish, closes the database.
    void Stop();

    // Sets `http` up as Start does (limits, the request log, JSON refusals, every route over
    // `context`) without listening, for callers that feed it requests themselves.
    static void Configure(httplib::Server& http, ServiceContext& context, const ServiceOptions& options);

    bool running() const;
    int port() const;                  // the port bound, 0 before Start
    std::string baseUrl() const;       // "http://127.0.0.1:PORT/", with the trailing "/"
    // A message in the service's log, in its order with the request records.
    void Log(std::string_view message) const { options_.log(message); }

private:
    struct Running;
    ServiceOptions options_;
    std::unique_ptr<Running> running_;
};

} // namespace server
