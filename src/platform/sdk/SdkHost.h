// SdkHost: the outside services of one run — the stand-ins' settings, the event file and the scheduled
// notifications in the data folder, the screen they draw on, and one stand-in per service. The run's services
// (RunServices) open it first, so the services outlive every object that uses them; it is the current host
// while it lives (Current<SdkHost>). Game code reaches the services through the static accessors, which need an
// open host (asserted; release builds fall back to a quiet one without files). Main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/base/Current.h"
#include "platform/engine/base/Signal.h"

namespace dd {

class AnalyticsService;
class AttributionService;
class DirectAdSdk;
class InAppReviewService;
class LocalNotificationService;
class MediatedAdSdk;
class PlatformBridge;
class ProgressionAnalytics;
class RemoteConfigService;
class SdkScreen;
class SdkSettings;

class SdkHost {
public:
    // `dataDir` empty: no files (settings are the defaults, events are not kept).
    // `overlaysCloseThemselves`: headless runs, where no player closes an ad.
    SdkHost(std::filesystem::path dataDir, bool overlaysCloseThemselves);
    ~SdkHost();
    SdkHost(const SdkHost&) = delete;
    SdkHost& operator=(const SdkHost&) = delete;

    static MediatedAdSdk& MediatedAds();
    static DirectAdSdk& DirectAds();
    static AnalyticsService& Analytics();
    static RemoteConfigService& RemoteConfig();
    static ProgressionAnalytics& Progression();
    static AttributionService& Attribution();
    static LocalNotificationService& Notifications();
    static InAppReviewService& Review();
    static PlatformBridge& Bridge();
    static SdkScreen& Screen();
    static const SdkSettings& Settings();
    // Changes a setting while the game runs ("sdk KEY VALUE"); "" when taken, otherwise why not.
    static std::string Set(std::string_view key, const nlohmann::json& value);
    // Whether the run's host is open (the script command "sdk" needs one).
    static bool IsOpen();

    static constexpr const char* kSettingsFile = "sdk-settings.json";
    static constexpr const char* kEventFile = "sdk-events.log";
    // Past this size the event file becomes kEventFile + ".1" (replacing the one before) and a new one starts,
    // so the two together stay bounded however long the game runs.
    static constexpr std::uintmax_t kEventFileBytes = 2u << 20;
    static constexpr const char* kNotificationsFile = "notifications.json";
    static constexpr const char* kMakerPreferencesFile = "maker-prefs.json";

private:
    struct Services;
    // `current`: the host of the run; the quiet one used without a host is not.
    SdkHost(std::filesystem::path dataDir, bool overlaysCloseThemselves, bool current);
    static SdkHost& Current();
    void ApplyReachability() const;
    void OpenEvents(std::string_view heading);
    void WriteEvent(const std::string& line);

    std::unique_ptr<SdkSettings> _settings;  // apart, so that the host's users do not compile JSON
    std::filesystem::path _eventFile;        // empty without a data folder
    std::ofstream _events;
    std::uintmax_t _eventBytes = 0;  // the size of the event file
    ScopedConnection _sink;
    std::unique_ptr<Services> _services;
    std::optional<dd::Current<SdkHost>::Scope> _current;  // none for the quiet host
};

}  // namespace dd
