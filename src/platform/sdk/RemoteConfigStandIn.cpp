// The local remote configuration: defaults, timed fetches with the configured outcome, activation.
#include "platform/sdk/RemoteConfigStandIn.h"

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Plays remote configuration with three sets of values: defaults, fetched and active. A fetch
// fills the fetched set, activation copies it to the active set, and GetValue reads the active set
// before the defaults, so a fetched value stays unseen until it is activated. Setting defaults,
// fetching and activating each finish their task from a delayed call on the main thread queue.
constexpr const char* kSdk = "RemoteConfig";

EventLog::Data ToData(const std::map<std::string, nlohmann::json, std::less<>>& values) {
    EventLog::Data out = EventLog::Data::object();
    // Each value passes through its JSON text, so nested objects and arrays keep their structure
    // in the log.
    for (const auto& [key, value] : values) out[key] = EventLog::Data::parse(value.dump());
    return out;
}

}  // namespace

// Numbers are true unless zero, and strings must match one of four lowercase words exactly: "on"
// is true, "True" is false. Null, arrays and objects give false, so an unknown key reads as false.
bool ConfigValue::BooleanValue() const {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        return text == "true" || text == "1" || text == "yes" || text == "on";
    }
    return false;
}

SdkTask<> RemoteConfigStandIn::SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults) {
    // Replaces all earlier defaults at once, so GetValue can return the new ones before the task
    // finishes.
    _defaults = {defaults.begin(), defaults.end()};
    EventLog::Write(kSdk, "SetDefaultsAsync", {{"defaults", ToData(_defaults)}});
    SdkTask<> task;
    MainThreadQueue::PostAfter(_settings.Number("remoteConfig.seconds"), [task]() mutable {
        EventLog::Write(kSdk, "OnDefaultsSet");
        task.Finish(SdkTaskStatus::Completed);
    });
    return task;
}

SdkTask<> RemoteConfigStandIn::FetchAsync(double cacheExpirationSeconds) {
    EventLog::Write(kSdk, "FetchAsync", {{"cacheExpirationSeconds", cacheExpirationSeconds}});
    SdkTask<> task;
    // Info reports Pending from this moment until FinishFetch settles the outcome. The queued call
    // uses this object, which therefore has to outlive it.
    _info.lastFetchStatus = LastFetchStatus::Pending;
    MainThreadQueue::PostAfter(_settings.Number("remoteConfig.seconds"), [this, task] { FinishFetch(task); });
    return task;
}

void RemoteConfigStandIn::FinishFetch(SdkTask<> task) {
    const std::string outcome = _settings.Text("remoteConfig.fetch");
    // Faulted stands for the throttled, error and invalid outcomes, which leave it unchanged.
    SdkTaskStatus status = SdkTaskStatus::Faulted;
    if (outcome == "success") {
        // Keys missing from the new values must not survive from an earlier fetch.
        _fetched.clear();
        const auto& values = _settings.At("remoteConfig.values");
        for (auto it = values.begin(); it != values.end(); ++it) _fetched[it.key()] = *it;
        _fetchedNew = true;
        _info.lastFetchStatus = LastFetchStatus::Success;
        _info.fetchTime = SdkClock::UtcNow();
        status = SdkTaskStatus::Completed;
    } else if (outcome == "throttled") {
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Throttled;
        // With a throttle of 60 seconds, a fetch ending at 12:00:00 gives an end time of 12:01:00.
        _info.throttledEndTime =
            SdkClock::UtcNow() + std::chrono::seconds(_settings.Integer("remoteConfig.throttleSeconds"));
    } else if (outcome == "error" || outcome == "invalid") {
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = outcome == "error" ? FetchFailureReason::Error : FetchFailureReason::Invalid;
    } else if (outcome == "pending") {
        status = SdkTaskStatus::Completed;  // the call returned, the server has not answered yet
    } else {
        status = SdkTaskStatus::Canceled;
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Invalid;
    }
    // After an unsuccessful fetch the logged values are those of the last successful one, since
    // only success touches them.
    EventLog::Write(kSdk, "OnFetchFinished", {{"outcome", outcome}, {"values", ToData(_fetched)}});
    task.Finish(status);
}

ConfigInfo RemoteConfigStandIn::Info() const {
    // Both arrays are indexed by enumeration value, so their order must follow LastFetchStatus and
    // FetchFailureReason.
    constexpr std::array<const char*, 3> statuses{"Success", "Failure", "Pending"};
    constexpr std::array<const char*, 3> reasons{"Invalid", "Throttled", "Error"};
    EventLog::Write(kSdk, "Info",
                    {{"lastFetchStatus", statuses[static_cast<int>(_info.lastFetchStatus)]},
                     {"lastFetchFailureReason", reasons[static_cast<int>(_info.lastFetchFailureReason)]}});
    return _info;
}

SdkTask<bool> RemoteConfigStandIn::ActivateAsync() {
    EventLog::Write(kSdk, "ActivateAsync");
    SdkTask<bool> task;
    MainThreadQueue::PostAfter(_settings.Number("remoteConfig.seconds"), [this, task]() mutable {
        // Decided when the delay ends, not at the call, so a fetch that finishes in between is
        // included. A second activation with no new fetch finishes with false.
        const bool activated = _fetchedNew;
        if (activated) _active = _fetched;
        _fetchedNew = false;
        EventLog::Write(kSdk, "OnActivated", {{"activated", activated}});
        task.Finish(SdkTaskStatus::Completed, activated);
    });
    return task;
}

ConfigValue RemoteConfigStandIn::GetValue(std::string_view key) const {
    ConfigValue value;
    // Lookup is per key: one absent from the activated set still falls back to its default.
    if (auto it = _active.find(key); it != _active.end()) value.value = it->second;
    else if (auto d = _defaults.find(key); d != _defaults.end()) value.value = d->second;
    EventLog::Write(kSdk, "GetValue", {{"key", key}, {"value", EventLog::Data::parse(value.value.dump())}});
    return value;
}

}  // namespace dd
