// SdkSettings: how the outside-service stand-ins behave — fill per ad format, latencies, error codes,
// networks and revenue of impressions, rewarded outcome, overlay time, analytics and remote-config
// outcomes, review errors, reachability. Defaults, then the data folder's settings file, then script
// changes ("sdk KEY VALUE"). Keys are dotted paths ("mediated.fill.banner"). Owned by SdkHost; main thread.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dd {

class SdkSettings {
public:
    SdkSettings();

    // Reads a settings file (a JSON object of the keys to change, nested or dotted). A missing file
    // changes nothing; each bad entry writes one log line and is skipped.
    void Load(const std::filesystem::path& file);
    // Changes one setting; "" when taken, otherwise why not (unknown key, wrong kind of value).
    std::string Set(std::string_view key, const nlohmann::json& value);

    double Number(std::string_view key) const;
    int Integer(std::string_view key) const { return static_cast<int>(Number(key)); }
    const std::string& Text(std::string_view key) const;
    const nlohmann::json& At(std::string_view key) const;

    static const nlohmann::json& Defaults();

private:
    void SetAll(const nlohmann::json& values, const std::string& prefix, const std::string& source);

    nlohmann::json _values;
};

}  // namespace dd
