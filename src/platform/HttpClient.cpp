#include "platform/HttpClient.h"

#include "platform/ScriptedHttpClient.h"
#include "platform/ServiceSlot.h"

namespace platform {

using Slot = ServiceSlot<HttpClient, ScriptedHttpClient>;

HttpClient& HttpClient::instance() { return Slot::get(); }
void HttpClient::setInstance(std::shared_ptr<HttpClient> service) { Slot::set(std::move(service)); }
void HttpClient::reset() { Slot::reset(); }

} // namespace platform
