#pragma once
// Times the service sends, in ISO 8601 with an offset: "2024-03-04T00:00:00+00:00".
#include <cstdint>
#include <string>

namespace server {

class IsoTime {
public:
    static std::string Utc(std::int64_t unixSeconds);
};

} // namespace server
