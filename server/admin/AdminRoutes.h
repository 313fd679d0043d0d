#pragma once
// The admin page under /admin: the feedback threads, one thread with its answer form, the
// players. Open to the holder of the admin token only; without a token every path answers 401.
#include "server/service/ServiceContext.h"

#include <httplib.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class AdminRoutes {
public:
    static constexpr int threadsListed = 200;
    static constexpr int playersListed = 100;
    static constexpr int messagesShown = 1000;

    // `token`: the admin token; nullopt reads BRINDLE_ADMIN_TOKEN from the environment, ""
    // (or an unset variable) turns the page off.
    static void Register(httplib::Server& http, ServiceContext& context, const std::optional<std::string>& token,
                         std::function<void(std::string_view)> log);
};

} // namespace server
