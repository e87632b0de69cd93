// AnalyticsStandIn: the local analytics service. The dependency check answers "analytics.dependencyStatus"
// after "analytics.seconds"; every other call is written to the event log. Owned by SdkHost; main thread.
#pragma once

#include "platform/sdk/AnalyticsService.h"

namespace dd {

class SdkSettings;

class AnalyticsStandIn : public AnalyticsService {
public:
    explicit AnalyticsStandIn(const SdkSettings& settings) : _settings(settings) {}

    SdkTask<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void EnsureDefaultInstance() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

private:
    const SdkSettings& _settings;
};

}  // namespace dd
