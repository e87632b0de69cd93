// PlatformBridge: the engine's bridge to platform-side classes of the installed app — static calls on a
// class by name and instance calls on an object it returned, with string, 32- and 64-bit integer and
// object arguments. The maker's statistics component and preference store are reached through it.
// Reached through SdkHost; main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dd {

// A platform-side object; handle 0 is none.
struct PlatformObject {
    int handle = 0;
    explicit operator bool() const { return handle != 0; }
    bool operator==(const PlatformObject&) const = default;
};

// An argument or result; no value (monostate) for calls that return nothing or failed.
using PlatformValue = std::variant<std::monostate, PlatformObject, std::string, int32_t, int64_t>;

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    // The app's current activity.
    virtual PlatformObject CurrentActivity() = 0;
    virtual PlatformValue CallStatic(std::string_view className, std::string_view method,
                                     const std::vector<PlatformValue>& args) = 0;
    virtual PlatformValue Call(PlatformObject target, std::string_view method,
                               const std::vector<PlatformValue>& args) = 0;
};

}  // namespace dd
