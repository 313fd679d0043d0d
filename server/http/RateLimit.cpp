/*
 * Keeps a token bucket for each key: Take refills the key's bucket for the time passed, then
 * spends one token or tells how long to wait. The whole exchange runs under one mutex.
 */
#include "server/http/RateLimit.h"

#include <algorithm>
#include <cmath>

namespace server {

RateLimit::RateLimit(std::size_t perMinute) : perMinute_(static_cast<double>(std::max<std::size_t>(perMinute, 1))) {}

double RateLimit::Refilled(const Bucket& bucket, Clock::time_point now) const {
    // A clock set back refills nothing, rather than emptying the bucket.
    const double seconds = std::max(0.0, std::chrono::duration<double>(now - bucket.at).count());
    return std::min(perMinute_, bucket.tokens + seconds * perMinute_ / 60.0);
}

std::optional<std::chrono::seconds> RateLimit::Take(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= pruneAt_) {
        // A full bucket behaves like a new one, so forgetting it changes no answer. The threshold
        // then doubles, which spreads the cost of full scans.
        std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= perMinute_; });
        pruneAt_ = std::max<std::size_t>(1024, 2 * buckets_.size());
    }
    const auto [found, added] = buckets_.try_emplace(key, Bucket{perMinute_, now});
    Bucket& bucket = found->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.at = std::max(bucket.at, now);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return std::nullopt;
    }
    // With perMinute_ 20 and 0.5 tokens, (1 - 0.5) * 60 / 20 = 1.5 seconds, rounded up to 2.
    const double wait = (1.0 - bucket.tokens) * 60.0 / perMinute_;
    return std::chrono::seconds(std::max<long long>(1, static_cast<long long>(std::ceil(wait))));
}

} // namespace server
