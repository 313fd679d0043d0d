/*
 * Holds the client's fallback wait and the loop that polls until no request is left.
 */
#include "platform/HttpClient.h"

#include "platform/ServiceSlotDefinitions.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

template class ServiceSlot<HttpClient>;

void HttpClient::waitForActivity(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(seconds, 0.0, 0.001)));
}

bool HttpClient::pollUntilIdle(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
    // Polled before the deadline is looked at, so even a budget of zero moves the transfers once.
    // Waits are cut to 50 ms at most.
    Poll();
    while (inFlight() > 0) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        waitForActivity(std::min(left, 0.05));
        Poll();
    }
    return true;
}

} // namespace platform
