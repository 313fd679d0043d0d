#pragma once
// Sends HTTP requests without ever blocking the caller. Send() starts a request; Poll(), called
// once per frame by the engine, moves every transfer along and marks finished ones done.
#include "platform/ServiceSlot.h"

#include "platform/HttpRequest.h"
#include "platform/WebRequest.h"

#include <memory>

namespace platform {

// instance() is the process-wide client, empty until one is installed: only the composition root (or
// a test) decides whether the network is used.
class HttpClient : public ServiceSlot<HttpClient> {
public:
    static constexpr double StandardTimeoutSeconds = 30.0;

    virtual ~HttpClient() = default;

    virtual std::shared_ptr<WebRequest> Send(HttpRequest request) = 0; // starts it; never blocks
    virtual void Poll() = 0;                                           // advance transfers; never blocks
    virtual std::size_t inFlight() const = 0;                          // requests not yet done
    // Blocks up to `seconds` or until a transfer has news. Only for the virtual clock and for
    // the last moments before quitting, where waiting is the point.
    virtual void waitForActivity(double seconds);
    // Polls until nothing is in flight (each request ends by its own time-out) or `maxSeconds`
    // of real time have passed; true when nothing is left.
    bool pollUntilIdle(double maxSeconds);

    double defaultTimeoutSeconds() const { return defaultTimeout_; }   // for requests that set none
    void SetDefaultTimeoutSeconds(double seconds) { defaultTimeout_ = seconds; }

protected:
    double timeoutFor(const HttpRequest& request) const {
        return request.timeoutSeconds ? *request.timeoutSeconds : defaultTimeout_;
    }

private:
    double defaultTimeout_ = StandardTimeoutSeconds;
};

} // namespace platform
