// The local analytics service.
#include "platform/sdk/AnalyticsStandIn.h"

#include <algorithm>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Turns each call on the analytics interface into an event log entry under one shared tag. Only
// the dependency check yields a result: it returns its task straight away, and an action posted to
// the main-thread queue later logs the status and finishes the captured copy of that task.
constexpr const char* kSdk = "Analytics";

}  // namespace

SdkTask<DependencyStatus> AnalyticsStandIn::CheckAndFixDependenciesAsync() {
    EventLog::Write(kSdk, "CheckAndFixDependenciesAsync");
    SdkTask<DependencyStatus> task;
    const std::string& wanted = _settings.Text("analytics.dependencyStatus");
    // The names stand in the enum's order, so the position found is the status itself:
    // "UnavailableMissing" is found at 3, the value of that enumerator. The match is exact,
    // including case.
    const auto at = std::find(kDependencyStatusNames.begin(), kDependencyStatusNames.end(), wanted);
    const auto status = static_cast<DependencyStatus>(at - kDependencyStatusNames.begin());
    MainThreadQueue::PostAfter(_settings.Number("analytics.seconds"), [task, status]() mutable {
        EventLog::Write(kSdk, "OnDependenciesChecked", {{"status", Name(status)}});
        task.Finish(SdkTaskStatus::Completed, status);
    });
    return task;
}

void AnalyticsStandIn::EnsureDefaultInstance() { EventLog::Write(kSdk, "EnsureDefaultInstance"); }

void AnalyticsStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    EventLog::Write(kSdk, "SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void AnalyticsStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    EventLog::Write(kSdk, "SetUserProperty", {{"name", name}, {"value", value}});
}

void AnalyticsStandIn::LogEvent(std::string_view name) { EventLog::Write(kSdk, "LogEvent", {{"name", name}}); }

void AnalyticsStandIn::LogEvent(std::string_view name, std::string_view parameterName,
                                std::string_view parameterValue) {
    EventLog::Write(kSdk, "LogEvent", {{"name", name}, {"parameters", {{parameterName, parameterValue}}}});
}

void AnalyticsStandIn::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    EventLog::Data values = EventLog::Data::object();
    // Visiting the variant stores text as text and a number as a number. When two parameters share
    // a name, the later value replaces the earlier.
    for (const auto& p : parameters) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    EventLog::Write(kSdk, "LogEvent", {{"name", name}, {"parameters", values}});
}

}  // namespace dd
