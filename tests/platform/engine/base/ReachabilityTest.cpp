// Reachability from routing tables, and the forced state that replaces it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/base/Reachability.h"

namespace dd {
namespace {

// Feeds routing table text to Reachability::FromRoutes and checks the state it derives, then
// checks that Force overrides Current until it is lifted. The first test uses hand-written tables,
// so its results do not depend on the machine. The second ends by reading the live tables, and
// leaves no forced state behind for tests that run later in the same process.
constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
constexpr const char* kIpv6Loopback =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";

TEST(ReachabilityTest, ADefaultRouteThatIsUpMakesTheDeviceReachable) {
    struct Case {
        const char* name;
        std::string v4;
        std::string v6;
        NetworkReachability expected;
    };
    // A default route has an all-zero destination and mask. Bit 1 of the flags means up and bit 2
    // means gateway: 0003 here is both, v4Local's 0001 is up but bound to one subnet, and v4Down's
    // 0002 has a gateway but is not up.
    const std::string v4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4Local = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string v4Down = "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    // Differs from v4Default only in the interface name, so the name alone must turn the result
    // into carrier data.
    const std::string v4Carrier = "rmnet0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
        "00000400 00000002 00000000 00000003     wlan0\n";
    const Case cases[] = {
        {"a default route on ethernet", kHeader + v4Local + v4Default, kIpv6Loopback,
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"only the local subnet", kHeader + v4Local, kIpv6Loopback, NetworkReachability::NotReachable},
        {"a default route that is down", kHeader + v4Down, "", NetworkReachability::NotReachable},
        {"the loopback reject route only", kHeader, kIpv6Loopback, NetworkReachability::NotReachable},
        {"mobile data", kHeader + v4Carrier, "", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"mobile data and a local network", kHeader + v4Carrier + v4Default, "",
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"IPv6 only", kHeader, v6Default, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"nothing readable", "", "garbage\n", NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) EXPECT_EQ(Reachability::FromRoutes(c.v4, c.v6), c.expected) << c.name;
}

TEST(ReachabilityTest, AForcedStateHoldsUntilItIsLifted) {
    Reachability::Force(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // An empty optional lifts the forced state. The expected value comes from the same files
    // Current is compared against, so the check holds whether or not the machine has a network.
    Reachability::Force(std::nullopt);
    std::ifstream v4("/proc/net/route"), v6("/proc/net/ipv6_route");
    std::stringstream a, b;
    a << v4.rdbuf();
    b << v6.rdbuf();
    EXPECT_EQ(Reachability::Current(), Reachability::FromRoutes(a.str(), b.str()));
}

}  // namespace
}  // namespace dd
