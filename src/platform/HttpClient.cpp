#include "platform/HttpClient.h"

#include "platform/ScriptedHttpClient.h"
#include "platform/ServiceSlot.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

using Slot = ServiceSlot<HttpClient, ScriptedHttpClient>;

HttpClient& HttpClient::instance() { return Slot::get(); }
void HttpClient::setInstance(std::shared_ptr<HttpClient> service) { Slot::set(std::move(service)); }
void HttpClient::reset() { Slot::reset(); }

void HttpClient::waitForActivity(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(seconds, 0.0, 0.001)));
}

bool HttpClient::pollUntilIdle(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
    poll();
    while (inFlight() > 0) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        waitForActivity(std::min(left, 0.05));
        poll();
    }
    return true;
}

} // namespace platform
