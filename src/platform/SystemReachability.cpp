/*
 * Judges from local state alone, sending nothing, whether the network looks usable. A service on a
 * loopback address counts as reachable at once, which is settled in the constructor. Otherwise
 * each query reads the IPv4 and then the IPv6 route table afresh under procNet_, looking for a
 * default route, and last asks the system for its interfaces. The first positive finding ends the
 * search, so the answer is false only when all of these fail.
 */
#include "platform/SystemReachability.h"

#include "platform/TextFile.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <sstream>
#include <utility>

namespace platform {
namespace {

constexpr unsigned long RouteUp = 0x1;       // RTF_UP
constexpr unsigned long RouteReject = 0x200;  // RTF_REJECT: an "unreachable" entry

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return result;
}

} // namespace

SystemReachability::SystemReachability(std::string serviceBase, std::filesystem::path procNet)
    : serviceIsLocal_(IsLoopbackAddress(serviceBase)), procNet_(std::move(procNet)) {}

bool SystemReachability::IsLoopbackAddress(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view rest = url.substr(scheme + 3);
    // Cut before '@' and ':' are looked for, so that those characters in a path or query cannot be
    // taken for part of the host.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        // Brackets come first because an IPv6 address holds colons itself: in "[::1]:8080" the ']'
        // is at 4, so three characters from 1 give "::1".
        host = rest.substr(1, rest.find(']') - 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    const std::string h = lower(host);
    if (h == "localhost" || h == "::1") return true;
    if (h.rfind("127.", 0) != 0) return false;
    return h.find_first_not_of("0123456789.") == std::string::npos;
}

// Lines: Iface Destination Gateway Flags ... (hexadecimal); a default route has destination 0.
bool SystemReachability::RouteTableHasDefaultRoute(std::string_view routeTable) {
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    std::getline(lines, line); // header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        if (iface == "lo") continue;
        unsigned long flagBits = 0;
        try {
            // Throws when the field is not hexadecimal or is too large; that line is then skipped
            // and the rest are still read.
            flagBits = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;
        }
        if (destination == "00000000" && (flagBits & RouteUp)) return true;
    }
    return false;
}

// Lines: destination prefix-length source source-length next-hop metric refcount use flags iface.
bool SystemReachability::Ipv6RouteTableHasDefaultRoute(std::string_view routeTable) {
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >> iface)) continue;
        // Both fields are compared as text; a zero destination with a longer prefix is not a
        // default route.
        if (iface == "lo" || prefix != "00" || destination != std::string(32, '0')) continue;
        unsigned long flagBits = 0;
        try {
            flagBits = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;
        }
        // Flags of 00000201 have both bits set, so that entry is up yet gives no way out.
        if ((flagBits & RouteUp) && !(flagBits & RouteReject)) return true;
    }
    return false;
}

bool SystemReachability::hasNonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true; // cannot tell: do not keep the player offline
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An entry may carry no address, so this is tested before the family is read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING)) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_INET) found = true;
        if (family == AF_INET6) {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            // The loop stops at the first hit, so found is still false here and no earlier hit is
            // lost. Link-local addresses do not count, as they reach no further than their own
            // link.
            found = !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr);
        }
    }
    freeifaddrs(list);
    return found;
}

bool SystemReachability::isReachable() const {
    if (serviceIsLocal_) return true;
    if (auto table = TextFile::ReadAll(procNet_ / "route"); table && RouteTableHasDefaultRoute(*table)) return true;
    if (auto table = TextFile::ReadAll(procNet_ / "ipv6_route"); table && Ipv6RouteTableHasDefaultRoute(*table)) return true;
    // Also covers unreadable tables and a network without a default route, where a local service
    // may still answer.
    return hasNonLoopbackInterfaceUp();
}

} // namespace platform
