#pragma once
// So many actions a minute under one key (an AddressKey): a bucket of `perMinute` that refills
// evenly over the minute, so a burst of `perMinute` passes and then one every 60 / perMinute
// seconds. Keys whose bucket is full again are forgotten, so the map holds only recent callers.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

class RateLimit {
public:
    using Clock = std::chrono::system_clock;   // the service clock's time

    explicit RateLimit(std::size_t perMinute);

    // nullopt when `key` may act now (and the action is counted); else how long until it may.
    std::optional<std::chrono::seconds> Take(const std::string& key, Clock::time_point now);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };
    double Refilled(const Bucket& bucket, Clock::time_point now) const;

    double perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::size_t pruneAt_ = 1024;
};

} // namespace server
