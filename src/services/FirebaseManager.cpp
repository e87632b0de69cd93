// Start-up of analytics and remote configuration, and event forwarding.
#include "services/FirebaseManager.h"

#include <map>

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkHost.h"

namespace dd {

// Brings up analytics and then remote configuration as a chain of main-thread continuations:
// dependency check, initialisation, defaults, fetch, activation and last the copy of one flag into
// PlayerPrefsHandler. The chain ends early when the dependencies aren't available or the last
// fetch status isn't Success. Events take a separate path through ReportEvent, which sends nothing
// until initialisation has set _firebaseInitialized. From the fetch on the steps are static, so
// they don't need the manager to be alive.
template <>
struct EnumNames<DependencyStatus> {
    static constexpr auto names = kDependencyStatusNames;
};

void FirebaseManager::Awake() {
    if (Instance) return;  // a later object stays inert
    DontDestroyOnLoad(gameObject());
    Instance = this;
    OnFireBase();
}

void FirebaseManager::OnDestroy() {
    // A duplicate that stayed inert in Awake must not switch off the flag the live Instance has
    // fetched.
    if (Instance.Get() != this) return;
    PlayerPrefsHandler::ExperimentAdsStrategy = false;
}

void FirebaseManager::OnFireBase() {
    // The check may finish after this object is destroyed, so the callback holds a Ref and looks
    // it up instead of capturing a bare pointer.
    SdkHost::Analytics().CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self = Ref<FirebaseManager>(this)](const SdkTask<DependencyStatus>& task) {
            if (FirebaseManager* manager = self.Get()) manager->OnDependenciesChecked(task.Result());
        });
}

void FirebaseManager::OnDependenciesChecked(DependencyStatus status) {
    _dependencyStatus = status;
    // With any other status the chain stops here: _firebaseInitialized stays false, so no event is
    // sent and no remote value is fetched.
    if (status == DependencyStatus::Available) InitializeFirebase();
    else Log::Write("Could not resolve all Firebase dependencies: " + std::string(Name(status)));
}

void FirebaseManager::InitializeFirebase() {
    AnalyticsService& analytics = SdkHost::Analytics();
    Log::Write("Enabling data collection.");
    analytics.SetAnalyticsCollectionEnabled(true);
    Log::Write("Set user properties.");
    analytics.SetUserProperty(AnalyticsService::UserPropertySignUpMethod, "Google");
    // Set before the remote-configuration steps, so events go out while the fetch is still running
    // and whatever its outcome.
    _firebaseInitialized = true;

    analytics.EnsureDefaultInstance();
    // With this default, a key the server doesn't define reads as true in GetRemoteData. A failed
    // fetch never gets that far and leaves the flag in PlayerPrefsHandler as it was.
    const std::map<std::string, nlohmann::json> defaults{
        {std::string(PlayerPrefsHandler::ExperimentAdsStrategyString), true}};
    // Whatever the outcome of setting the defaults, the fetch follows.
    SdkHost::RemoteConfig().SetDefaultsAsync(defaults).ContinueWithOnMainThread(
        [](const SdkTask<>&) { FetchDataAsync(); });
}

SdkTask<> FirebaseManager::FetchDataAsync() {
    Log::Write("Fetching data...");
    SdkTask<> fetch = SdkHost::RemoteConfig().FetchAsync(0.0);  // cache expiration zero: always ask the server
    fetch.ContinueWithOnMainThread(&FirebaseManager::FetchComplete);
    return fetch;
}

// The task's outcome is only logged; what happens next depends on the service's own last fetch
// status.
void FirebaseManager::FetchComplete(const SdkTask<>& fetchTask) {
    if (fetchTask.IsCanceled()) Log::Write("Fetch canceled.");
    else if (fetchTask.IsFaulted()) Log::Write("Fetch encountered an error.");
    else if (fetchTask.IsCompleted()) Log::Write("Fetch completed successfully!");

    RemoteConfigService& config = SdkHost::RemoteConfig();
    const ConfigInfo info = config.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Fetched values can't be read until they are activated, so GetRemoteData waits for
            // the continuation. The fetch time is captured by value because info is gone by then.
            config.ActivateAsync().ContinueWithOnMainThread([fetchTime = info.fetchTime](const SdkTask<bool>&) {
                Log::Write("Remote data loaded and ready (last fetch time " + SdkClock::Text(fetchTime) + ").");
                GetRemoteData();
            });
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                Log::Write("Fetch throttled until " + SdkClock::Text(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                Log::Write("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            Log::Write("Latest Fetch call still pending.");
            break;
    }
}

void FirebaseManager::GetRemoteData() {
    PlayerPrefsHandler::ExperimentAdsStrategy =
        SdkHost::RemoteConfig().GetValue(PlayerPrefsHandler::ExperimentAdsStrategyString).BooleanValue();
}

void FirebaseManager::ReportEvent(const std::string& eventName) {
    Log::Write(std::string(_firebaseInitialized ? "True" : "False") + " " + eventName);
    if (_firebaseInitialized) SdkHost::Analytics().LogEvent(eventName);
}

// Unlike the one-argument overload this writes no log line, so a call before initialisation leaves
// no trace.
void FirebaseManager::ReportEvent(const std::string& eventName, const std::string& parameterName,
                                  const std::string& parameterValue) {
    if (_firebaseInitialized) SdkHost::Analytics().LogEvent(eventName, parameterName, parameterValue);
}

void FirebaseManager::Describe(TypeRegistry& registry) {
    // ReportEvent is overloaded, so the cast is needed to choose one; only the one-argument form
    // can be reached by name.
    registry.Component<FirebaseManager>("FirebaseManager")
        .Field("_dependencyStatus", &FirebaseManager::_dependencyStatus)
        .Field("_firebaseInitialized", &FirebaseManager::_firebaseInitialized)
        .Method("ReportEvent",
                static_cast<void (FirebaseManager::*)(const std::string&)>(&FirebaseManager::ReportEvent))
        .Method("OnFireBase", &FirebaseManager::OnFireBase)
        .Method("InitializeFirebase", &FirebaseManager::InitializeFirebase);
}

}  // namespace dd
