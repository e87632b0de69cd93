// Opening and closing the outside services of a run, and the access to them.
#include "platform/sdk/SdkHost.h"

#include <cassert>
#include <cstdio>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Reachability.h"
#include "platform/engine/base/Time.h"
#include "platform/sdk/AnalyticsStandIn.h"
#include "platform/sdk/AttributionStandIn.h"
#include "platform/sdk/DirectAdStandIn.h"
#include "platform/sdk/LocalNotificationsStandIn.h"
#include "platform/sdk/MediatedAdStandIn.h"
#include "platform/sdk/PlatformBridgeStandIn.h"
#include "platform/sdk/ProgressionStandIn.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/sdk/ReviewStandIn.h"
#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkScreen.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Builds the services of a run in the order they depend on each other and leads the static
// accessors to them. The constructor starts the clock, loads the settings and connects the event
// file before it creates the services, and becomes the current host last. The destructor withdraws
// the host first and the services after it. The accessors go through Current(), which picks the
// open host or a static one without files. Events reach WriteEvent through the EventLog sink, and
// WriteEvent swaps the file when it is full.
std::filesystem::path FileIn(const std::filesystem::path& dir, const char* name) {
    // Joining a name to an empty folder would give a relative path in the working directory, so an
    // empty folder stays an empty path.
    return dir.empty() ? std::filesystem::path() : dir / name;
}

}  // namespace

struct SdkHost::Services {
    Services(const SdkSettings& settings, const std::filesystem::path& dataDir, bool overlaysCloseThemselves)
        : screen(settings, overlaysCloseThemselves),
          mediated(settings, screen),
          direct(settings, screen),
          analytics(settings),
          remoteConfig(settings),
          notifications(FileIn(dataDir, kNotificationsFile)),
          review(settings, screen),
          bridge(FileIn(dataDir, kMakerPreferencesFile)) {}

    SdkScreen screen;
    MediatedAdStandIn mediated;
    DirectAdStandIn direct;
    AnalyticsStandIn analytics;
    RemoteConfigStandIn remoteConfig;
    ProgressionStandIn progression;
    AttributionStandIn attribution;
    LocalNotificationsStandIn notifications;
    ReviewStandIn review;
    PlatformBridgeStandIn bridge;
};

SdkHost::SdkHost(std::filesystem::path dataDir, bool overlaysCloseThemselves)
    : SdkHost(std::move(dataDir), overlaysCloseThemselves, true) {}

SdkHost::SdkHost(std::filesystem::path dataDir, bool overlaysCloseThemselves, bool current)
    : _settings(std::make_unique<SdkSettings>()) {
    if (current) MainThreadQueue::Clear();  // nothing of an earlier run may answer into this one
    // Needed before OpenEvents, whose heading line prints the clock's date.
    SdkClock::Start();
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        // Loaded before the reachability and the services are set up, so both start from the
        // file's values.
        _settings->Load(dataDir / kSettingsFile);
        _eventFile = dataDir / kEventFile;
        OpenEvents("# run started ");
        _sink = EventLog::AddSink([this](std::string_view sdk, std::string_view name, const EventLog::Data& data) {
            char time[32];
            std::snprintf(time, sizeof time, "%.3f", Time::realtimeSinceStartupAsDouble);
            WriteEvent(time + (' ' + std::string(sdk)) + ' ' + std::string(name) + ' ' + data.dump());
        });
    }
    if (current) ApplyReachability();
    _services = std::make_unique<Services>(*_settings, dataDir, overlaysCloseThemselves);
    // Set last, so that the accessors find this host only once its services exist.
    if (current) _current.emplace(*this);
}

void SdkHost::OpenEvents(std::string_view heading) {
    std::error_code ec;
    _eventBytes = std::filesystem::exists(_eventFile, ec) ? std::filesystem::file_size(_eventFile, ec) : 0;
    // On failure file_size returns the largest value the type holds, and adding a line's length to
    // that would wrap around.
    if (ec) _eventBytes = 0;
    _events.open(_eventFile, std::ios::app);
    if (!_events) Log::Write("sdk: cannot write the event log " + _eventFile.string());
    const std::string line = std::string(heading) + SdkClock::Text(SdkClock::UtcNow());
    _events << line << std::endl;
    _eventBytes += line.size() + 1;
}

// Each line is flushed, so it is kept if the game dies; a full file moves to ".1" first.
void SdkHost::WriteEvent(const std::string& line) {
    // The extra byte is the line break. With the limit at 2097152 and 2097100 bytes written, a
    // line of 60 characters would end at 2097161, so the file is swapped first.
    if (_eventBytes + line.size() + 1 > kEventFileBytes && _eventBytes > 0) {
        _events.close();
        std::filesystem::path previous = _eventFile;
        previous += ".1";
        std::error_code ec;
        std::filesystem::rename(_eventFile, previous, ec);
        if (ec) std::filesystem::remove(_eventFile, ec);  // bounded even where it cannot be kept
        OpenEvents("# run continues ");
    }
    _events << line << std::endl;
    _eventBytes += line.size() + 1;
}

SdkHost::~SdkHost() {
    // Read before the reset below, because the queue and the reachability override belong to the
    // run's host and the quiet host must leave both alone.
    const bool current = _current.has_value();
    if (current) {
        _current.reset();
        MainThreadQueue::Clear();  // queued answers point into the stand-ins going now
    }
    // The services go while the sink is still connected, so an event written during their
    // destruction still reaches the file.
    _services.reset();
    _sink.Disconnect();
    _events.flush();
    // The override lives outside the host and would otherwise carry over into whatever runs next.
    if (current) Reachability::Force(std::nullopt);
}

bool SdkHost::IsOpen() { return dd::Current<SdkHost>::Get() != nullptr; }

SdkHost& SdkHost::Current() {
    SdkHost* host = dd::Current<SdkHost>::Get();
    assert(host && "the outside services are used with no SdkHost open");
    if (host) return *host;
    // With `current` false it neither clears the queue nor forces a reachability, and it does not
    // register itself, so a later real host is still the one found above.
    static SdkHost quiet({}, true, false);  // release builds go on with services that keep nothing
    return quiet;
}

void SdkHost::ApplyReachability() const {
    const std::string& mode = _settings->Text("reachability");
    // "real" has no branch of its own: it falls to the last one, which lifts the override.
    if (mode == "offline") Reachability::Force(NetworkReachability::NotReachable);
    else if (mode == "carrier") Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
    else if (mode == "wifi") Reachability::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
    else Reachability::Force(std::nullopt);
}

std::string SdkHost::Set(std::string_view key, const nlohmann::json& value) {
    SdkHost& host = Current();
    std::string problem = host._settings->Set(key, value);
    if (!problem.empty()) return problem;
    EventLog::Write("Settings", "Set", {{"key", key}, {"value", EventLog::Data::parse(value.dump())}});
    // Reachability keeps a forced state of its own, so the changed setting has no effect until it
    // is pushed there.
    if (key == "reachability") host.ApplyReachability();
    return {};
}

MediatedAdSdk& SdkHost::MediatedAds() { return Current()._services->mediated; }
DirectAdSdk& SdkHost::DirectAds() { return Current()._services->direct; }
AnalyticsService& SdkHost::Analytics() { return Current()._services->analytics; }
RemoteConfigService& SdkHost::RemoteConfig() { return Current()._services->remoteConfig; }
ProgressionAnalytics& SdkHost::Progression() { return Current()._services->progression; }
AttributionService& SdkHost::Attribution() { return Current()._services->attribution; }
LocalNotificationService& SdkHost::Notifications() { return Current()._services->notifications; }
InAppReviewService& SdkHost::Review() { return Current()._services->review; }
PlatformBridge& SdkHost::Bridge() { return Current()._services->bridge; }
SdkScreen& SdkHost::Screen() { return Current()._services->screen; }
const SdkSettings& SdkHost::Settings() { return *Current()._settings; }

}  // namespace dd
