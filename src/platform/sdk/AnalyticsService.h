// AnalyticsService: the analytics service the game reports to — a dependency check before first use,
// the collection switch, user properties and events with no, one or a list of parameters. A phone build
// puts the real service behind it; AnalyticsStandIn records the calls. Reached through SdkHost.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sdk/SdkTask.h"

namespace dd {

// "Available" first, "unavailable for another reason" last.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};
inline constexpr std::array<std::string_view, 8> kDependencyStatusNames{"Available",
                                                                        "UnavailableDisabled",
                                                                        "UnavailableInvalid",
                                                                        "UnavailableMissing",
                                                                        "UnavailablePermission",
                                                                        "UnavailableUpdating",
                                                                        "UnavailableUpdaterequired",
                                                                        "UnavailableOther"};
inline std::string_view Name(DependencyStatus status) { return kDependencyStatusNames[static_cast<size_t>(status)]; }

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class AnalyticsService {
public:
    // The service's predefined user property for how the player signed up.
    static constexpr std::string_view UserPropertySignUpMethod = "sign_up_method";

    virtual ~AnalyticsService() = default;

    virtual SdkTask<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // Makes sure the service's default application instance exists.
    virtual void EnsureDefaultInstance() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace dd
