// The routing-table reading behind Reachability.
#include "platform/engine/base/Reachability.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace dd {
namespace {

constexpr unsigned kRouteUp = 0x1;
constexpr unsigned kRouteReject = 0x200;

// The whole file into `out`, which keeps its memory from one check to the next.
void ReadAll(const char* file, std::string& out) {
    out.clear();
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<size_t>(n));
    ::close(fd);
}

// Calls `each` with every line of `text`.
template <class F>
void ForEachLine(std::string_view text, F&& each) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        each(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

// The blank-separated fields of a line, up to as many as `fields` holds; returns how many it found.
template <size_t N>
size_t Split(std::string_view line, std::array<std::string_view, N>& fields) {
    size_t count = 0;
    while (count < N) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const size_t end = line.find_first_of(" \t");
        fields[count++] = line.substr(0, end);
        line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    }
    return count;
}

unsigned Hex(std::string_view text) {
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

bool IsCarrierInterface(std::string_view name) {
    for (const char* prefix : {"wwan", "rmnet", "ppp", "ccmni"})
        if (name.starts_with(prefix)) return true;
    return false;
}

// A usable default route: destination "all zeros" with prefix 0, up, not a reject route, not loopback.
struct DefaultRoute {
    bool found = false;
    bool carrier = false;
    void Offer(std::string_view iface, bool isDefault, unsigned flags) {
        if (!isDefault || iface == "lo" || !(flags & kRouteUp) || (flags & kRouteReject)) return;
        if (!found || carrier) carrier = IsCarrierInterface(iface);  // a local network wins over carrier data
        found = true;
    }
};

}  // namespace

NetworkReachability Reachability::FromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    DefaultRoute route;
    bool titles = true;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    ForEachLine(ipv4Routes, [&](std::string_view line) {
        if (std::exchange(titles, false)) return;
        std::array<std::string_view, 8> f;
        const size_t n = Split(line, f);
        if (n < 4) return;
        const std::string_view mask = n > 7 ? f[7] : std::string_view{};
        route.Offer(f[0], f[1] == "00000000" && mask == "00000000", Hex(f[3]));
    });
    // Destination Prefix Source SourcePrefix Next Metric RefCnt Use Flags Iface
    ForEachLine(ipv6Routes, [&](std::string_view line) {
        std::array<std::string_view, 10> f;
        if (Split(line, f) < 10) return;
        route.Offer(f[9], f[0] == std::string_view("00000000000000000000000000000000") && f[1] == "00", Hex(f[8]));
    });
    if (!route.found) return NetworkReachability::NotReachable;
    return route.carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                         : NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Reachability::Current() {
    if (_forced) return *_forced;
    static std::string v4, v6;  // kept: the game checks every few seconds
    ReadAll("/proc/net/route", v4);
    ReadAll("/proc/net/ipv6_route", v6);
    return FromRoutes(v4, v6);
}

void Reachability::Force(std::optional<NetworkReachability> state) { _forced = state; }

}  // namespace dd
