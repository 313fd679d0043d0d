#pragma once
// The real HTTP client: libcurl's multi interface, driven by Poll() once per frame. Name
// resolution runs on libcurl's resolver thread and every socket is non-blocking, so neither
// Send() nor Poll() waits for the network. Redirects are never followed: a 3xx answer is a
// failed request, logged with its status.
#include "platform/HttpClient.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace platform {

class CurlHttpClient : public HttpClient {
public:
    struct Options {
        std::size_t maxBodyBytes = 8u << 20;   // answers larger than this fail as they arrive, never held whole
        double connectTimeoutSeconds = 10.0;   // within the request's own time-out
        std::string userAgent = "BrindlePoker";
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override; // requests still in flight fail as network errors
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<WebRequest> Send(HttpRequest request) override;
    void Poll() override;
    std::size_t inFlight() const override { return transfers_.size(); }
    void waitForActivity(double seconds) override;

private:
    struct Transfer;

    void finish(void* easy, int result);
    void cancel(void* easy);

    Options options_;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

} // namespace platform
