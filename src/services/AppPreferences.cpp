// The maker's preference store over the platform bridge.
#include "services/AppPreferences.h"

#include "platform/sdk/SdkHost.h"

namespace dd {

// Reads and writes integers in a platform-side store over the bridge. Each operation goes through
// Store, which asks for the object on first use and then reuses it; a reply that isn't an object
// is kept as an empty one until Reset.
PlatformObject AppPreferences::Store() {
    if (!_obtained) {
        _obtained = true;
        PlatformBridge& bridge = SdkHost::Bridge();
        const PlatformValue store = bridge.CallStatic(kClass, "getInstance", {bridge.CurrentActivity()});
        appPreferences =
            std::holds_alternative<PlatformObject>(store) ? std::get<PlatformObject>(store) : PlatformObject{};
    }
    return appPreferences;
}

int AppPreferences::GetInt(const std::string& key, int defaultValue) {
    const PlatformValue value = SdkHost::Bridge().Call(Store(), "getInt", {key, static_cast<int32_t>(defaultValue)});
    // A reply of another type, or none, gives the caller's default.
    return std::holds_alternative<int32_t>(value) ? std::get<int32_t>(value) : defaultValue;
}

void AppPreferences::SetInt(const std::string& key, int value) {
    SdkHost::Bridge().Call(Store(), "putInt", {key, static_cast<int32_t>(value)});
}

void AppPreferences::Save() { SdkHost::Bridge().Call(Store(), "apply", {}); }

}  // namespace dd
