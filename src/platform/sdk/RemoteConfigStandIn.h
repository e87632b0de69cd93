// RemoteConfigStandIn: the local remote configuration. A fetch ends after "remoteConfig.seconds" as
// "remoteConfig.fetch" says (success, throttled, error, invalid, pending or cancelled) and on success
// brings "remoteConfig.values"; activation makes them the values read. Owned by SdkHost; main thread.
#pragma once

#include <map>
#include <string>

#include "platform/sdk/RemoteConfigService.h"

namespace dd {

class SdkSettings;

class RemoteConfigStandIn : public RemoteConfigService {
public:
    explicit RemoteConfigStandIn(const SdkSettings& settings) : _settings(settings) {}

    SdkTask<> SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults) override;
    SdkTask<> FetchAsync(double cacheExpirationSeconds) override;
    ConfigInfo Info() const override;
    SdkTask<bool> ActivateAsync() override;
    ConfigValue GetValue(std::string_view key) const override;

private:
    void FinishFetch(SdkTask<> task);

    const SdkSettings& _settings;
    std::map<std::string, nlohmann::json, std::less<>> _defaults;
    std::map<std::string, nlohmann::json, std::less<>> _fetched;
    std::map<std::string, nlohmann::json, std::less<>> _active;
    bool _fetchedNew = false;  // fetched values not activated yet
    ConfigInfo _info;
};

}  // namespace dd
