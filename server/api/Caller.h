#pragma once
// Who is asking: the account whose secret a request carries, and the social id its
// X-Social-Token proves.
#include "server/service/ServiceContext.h"

#include <httplib.h>

#include <cstdint>
#include <string>

namespace server {

class Caller {
public:
    // The account of "Authorization: Bearer <secret>"; answers 401 when there is none.
    static std::int64_t Account(const httplib::Request& request, ServiceContext& context);
    // The same, with the account's linked social id read beside it.
    static AccountStore::Owner Owner(const httplib::Request& request, ServiceContext& context);
    // The social id the stand-in network confirms for X-Social-Token; "" when unconfirmed.
    static std::string ConfirmedSocialId(const httplib::Request& request, ServiceContext& context);
    // The path's capture `index` as a server id; answers 404 when it is none.
    static std::int64_t PathId(const httplib::Request& request, std::size_t index = 1);
};

} // namespace server
