// PlatformBridgeStandIn: the platform side of the installed app, played locally — the activity and the
// maker's two components, "com.quorvex.TarvelInitializer" (statistics: it takes scene names, a handler
// and a wait time) and "com.quorvex.pref.AppPreferences" (integers, kept in a file of the data folder on
// "apply"). Unknown classes and methods, or arguments of the wrong kind, log one line and return nothing.
// Owned by SdkHost; main thread.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/sdk/PlatformBridge.h"

namespace dd {

class PlatformBridgeStandIn : public PlatformBridge {
public:
    static constexpr std::string_view kStatistics = "com.quorvex.TarvelInitializer";
    static constexpr std::string_view kPreferences = "com.quorvex.pref.AppPreferences";

    // `preferencesFile` may be empty: nothing is kept between runs.
    explicit PlatformBridgeStandIn(std::filesystem::path preferencesFile);

    PlatformObject CurrentActivity() override { return kActivity; }
    PlatformValue CallStatic(std::string_view className, std::string_view method,
                             const std::vector<PlatformValue>& args) override;
    PlatformValue Call(PlatformObject target, std::string_view method, const std::vector<PlatformValue>& args) override;

private:
    static constexpr PlatformObject kActivity{1};
    static constexpr PlatformObject kStatisticsObject{2};
    static constexpr PlatformObject kPreferencesObject{3};

    PlatformValue CallStatistics(std::string_view method, const std::vector<PlatformValue>& args);
    PlatformValue CallPreferences(std::string_view method, const std::vector<PlatformValue>& args);
    PlatformValue Refuse(const std::string& what);
    void Save() const;

    std::filesystem::path _file;
    std::map<std::string, int32_t> _values;
};

}  // namespace dd
