// The routing-table reading behind Reachability.
#include "platform/engine/base/Reachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace dd {
namespace {

constexpr unsigned kRouteUp = 0x1;
constexpr unsigned kRouteReject = 0x200;

std::string ReadAll(const char* file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsCarrierInterface(const std::string& name) {
    for (const char* prefix : {"wwan", "rmnet", "ppp", "ccmni"})
        if (name.starts_with(prefix)) return true;
    return false;
}

// A usable default route: destination "all zeros" with prefix 0, up, not a reject route, not loopback.
struct DefaultRoute {
    bool found = false;
    bool carrier = false;
    void Offer(const std::string& iface, bool isDefault, unsigned flags) {
        if (!isDefault || iface == "lo" || !(flags & kRouteUp) || (flags & kRouteReject)) return;
        if (!found || carrier) carrier = IsCarrierInterface(iface);  // a local network wins over carrier data
        found = true;
    }
};

}  // namespace

NetworkReachability Reachability::FromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    DefaultRoute route;
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);  // column titles
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        std::string ignore, mask;
        for (int i = 0; i < 3; ++i) fields >> ignore;  // RefCnt, Use, Metric
        fields >> mask;
        route.Offer(iface, destination == "00000000" && mask == "00000000", std::strtoul(flags.c_str(), nullptr, 16));
    }
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, next, metric, refs, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> next >> metric >> refs >> use >> flags >>
              iface))
            continue;
        route.Offer(iface, destination == std::string(32, '0') && prefix == "00",
                    std::strtoul(flags.c_str(), nullptr, 16));
    }
    if (!route.found) return NetworkReachability::NotReachable;
    return route.carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                         : NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Reachability::Current() {
    if (_forced) return *_forced;
    return FromRoutes(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
}

void Reachability::Force(std::optional<NetworkReachability> state) { _forced = state; }

}  // namespace dd
