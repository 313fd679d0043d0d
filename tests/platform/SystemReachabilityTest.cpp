// Reachability from the operating system's route tables and interfaces.
#include "platform/Reachability.h"
#include "platform/SwitchReachability.h"
#include "platform/SystemReachability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platform {
namespace {

// Column titles as in the kernel's IPv4 route table, separated by tabs. The rows in the cases
// below follow this order, with addresses, flags and mask in hexadecimal.
constexpr const char* RouteHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(SystemReachability, ADefaultRouteThatIsUpCountsAndOtherRoutesDoNot) {
    struct Case {
        std::string table;
        bool reachable;
    };
    // The first row has an all-zero destination and mask, which means any address, and flags 0003
    // with the lowest bit, "up", set. The next three each spoil one thing: a specific network with
    // mask 00FFFFFF, flags 0000, and the loopback interface. The rest have no usable row.
    const Case cases[] = {
        {std::string(RouteHeader) + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
        {std::string(RouteHeader) + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false},
        {std::string(RouteHeader) + "eth0\t00000000\t0100A8C0\t0000\t0\t0\t100\t00000000\t0\t0\t0\n", false},
        {std::string(RouteHeader) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
        {std::string(RouteHeader), false},
        {"", false},
        {"garbage\nmore garbage here and there\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemReachability::RouteTableHasDefaultRoute(c.table), c.reachable) << c.table;
}

TEST(SystemReachability, AnIpv6DefaultRouteCountsUnlessItIsAnUnreachableEntry) {
    // An IPv6 address is 32 hexadecimal digits in this table; all zeros with prefix length 00
    // matches any destination.
    const std::string zero(32, '0');
    const std::string up = zero + " 00 " + zero + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n";
    // Also a route to any destination, but on `lo` and with flags 00200200, where the lowest bit
    // is clear; in `up` the flags are 00000003.
    const std::string reject = zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n";
    EXPECT_TRUE(SystemReachability::Ipv6RouteTableHasDefaultRoute(up));
    EXPECT_FALSE(SystemReachability::Ipv6RouteTableHasDefaultRoute(reject));
}

TEST(SystemReachability, LoopbackServiceAddressesAreRecognised) {
    // Covers the whole 127 block, bracketed IPv6, a host in capitals, and user information before
    // the host, which must be skipped.
    for (const char* url : {"http://127.0.0.1:8000/", "http://localhost:8000/", "https://LOCALHOST/", "http://[::1]:8000/", "http://127.1.2.3/x",
                            "http://user@127.0.0.1:9/"})
        EXPECT_TRUE(SystemReachability::IsLoopbackAddress(url)) << url;
    // A host name may merely begin with a loopback address, so comparing prefixes is not enough. A
    // bare address without a scheme does not count either.
    for (const char* url : {"http://example.com:8000/", "http://127.0.0.1.example.com/", "http://10.0.0.1/", "", "127.0.0.1"})
        EXPECT_FALSE(SystemReachability::IsLoopbackAddress(url)) << url;
}

TEST(SystemReachability, ALoopbackServiceIsReachableEvenWithoutAnyRoute) {
    // Stands in for the system's route directory. Its only file holds just the header, so a
    // positive answer can come from the loopback address alone.
    const auto emptyProc = std::filesystem::temp_directory_path() / ("brindle-proc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(emptyProc);
    std::ofstream(emptyProc / "route") << RouteHeader;
    EXPECT_TRUE(SystemReachability("http://127.0.0.1:8000/", emptyProc).isReachable());
    std::filesystem::remove_all(emptyProc);
}

TEST(ReachabilityInstance, EachTestStartsReachableAndCanSwitchItOff) {
    EXPECT_TRUE(Reachability::instance().isReachable());
    auto offline = std::make_shared<SwitchReachability>(false);
    Reachability::SetInstance(offline);
    EXPECT_FALSE(Reachability::instance().isReachable());
    offline->SetReachable(true);
    EXPECT_TRUE(Reachability::instance().isReachable());
}

} // namespace
} // namespace platform
