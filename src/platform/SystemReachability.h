#pragma once
// Reachability from the operating system: reachable unless there is no usable route off the
// machine (no default route and no non-loopback interface up). A service on the loopback
// address is always reachable, so the embedded web service works without any network.
#include "platform/Reachability.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class SystemReachability : public Reachability {
public:
    // serviceBase: the web service's base address, e.g. "http://127.0.0.1:8000/".
    explicit SystemReachability(std::string serviceBase = {}, std::filesystem::path procNet = "/proc/net");

    bool isReachable() const override;

    static bool IsLoopbackAddress(std::string_view url);               // host is 127.x.x.x, ::1 or localhost
    static bool RouteTableHasDefaultRoute(std::string_view routeTable); // /proc/net/route text has an up default route
    static bool Ipv6RouteTableHasDefaultRoute(std::string_view routeTable); // the same for /proc/net/ipv6_route

private:
    static bool hasNonLoopbackInterfaceUp();

    bool serviceIsLocal_;
    std::filesystem::path procNet_;
};

} // namespace platform
