// Reachability: whether the device has a network connection and through what, from the machine's own
// routing table (a default route over an interface that is up; no request is sent). A forced state
// (the outside-service settings, tests) replaces the real one until it is lifted. Main thread only.
#pragma once

#include <optional>
#include <string_view>

namespace dd {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static NetworkReachability Current();
    static void Force(std::optional<NetworkReachability> state);

    // The real state from routing tables in the /proc/net/route and /proc/net/ipv6_route formats.
    static NetworkReachability FromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes);

private:
    static inline std::optional<NetworkReachability> _forced;
};

}  // namespace dd
