// RemoteConfigService: remote configuration — defaults, a fetch with a cache expiration, the information
// about the last fetch, activation of fetched values and reading a value. Asynchronous steps return an
// SdkTask whose continuation the caller runs on the main thread. Reached through SdkHost.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkTask.h"

namespace dd {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;  // "no fetch yet" until one runs
    SdkClock::TimePoint throttledEndTime{};
    SdkClock::TimePoint fetchTime{};
};

// A value as the service keeps it: its JSON form, read as the type the caller wants.
struct ConfigValue {
    nlohmann::json value;  // null when neither a remote value nor a default exists
    bool BooleanValue() const;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual SdkTask<> SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults) = 0;
    virtual SdkTask<> FetchAsync(double cacheExpirationSeconds) = 0;
    virtual ConfigInfo Info() const = 0;
    // Completes with true when fetched values were newly activated.
    virtual SdkTask<bool> ActivateAsync() = 0;
    // The activated remote value, else the default, else null.
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace dd
