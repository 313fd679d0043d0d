#pragma once
// Feedback: a player's messages and its own thread with the administrators' answers.
#include "server/service/ServiceContext.h"

#include <httplib.h>

namespace server {

class FeedbackRoutes {
public:
    static constexpr int listed = 200;

    static void Register(httplib::Server& http, ServiceContext& context);
};

} // namespace server
