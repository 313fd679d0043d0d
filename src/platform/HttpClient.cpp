#include "platform/HttpClient.h"

#include "platform/ScriptedHttpClient.h"

#include <utility>

namespace platform {
namespace {

std::shared_ptr<HttpClient>& current() {
    static std::shared_ptr<HttpClient> client = std::make_shared<ScriptedHttpClient>();
    return client;
}

} // namespace

HttpClient& HttpClient::instance() { return *current(); }

void HttpClient::setInstance(std::shared_ptr<HttpClient> client) {
    if (client) current() = std::move(client);
    else reset();
}

void HttpClient::reset() { current() = std::make_shared<ScriptedHttpClient>(); }

} // namespace platform
