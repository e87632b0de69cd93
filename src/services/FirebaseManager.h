// FirebaseManager: the game's gateway to the analytics and remote-configuration services. When it wakes
// it has analytics check its dependencies, switches collection on, sets the sign-up user property,
// installs the remote default, fetches and activates remote values and copies the ad-strategy flag into
// PlayerPrefsHandler. Then it forwards named events. Every asynchronous step continues on the main
// thread. Uses Awake (the first one becomes Instance and survives scene loads) and OnDestroy (the flag is this
// run's remote value: it goes back to off with the Instance, so the next run starts without it). Owned by its
// object.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/sdk/AnalyticsService.h"

namespace dd {

class TypeRegistry;

class FirebaseManager : public Behaviour {
public:
    static inline Ref<FirebaseManager> Instance;

    void Awake() override;
    void OnDestroy() override;

    // Logs "True"/"False" (initialised or not), a space and the name; sends the event only once
    // initialised (earlier events are dropped, not queued).
    void ReportEvent(const std::string& eventName);
    void ReportEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
    void OnFireBase();
    void InitializeFirebase();
    static SdkTask<> FetchDataAsync();
    static void FetchComplete(const SdkTask<>& fetchTask);
    static void GetRemoteData();

    static void Describe(TypeRegistry& registry);

private:
    void OnDependenciesChecked(DependencyStatus status);

    DependencyStatus _dependencyStatus = DependencyStatus::UnavailableOther;  // until the check returns
    bool _firebaseInitialized = false;                                        // set once, never cleared
};

}  // namespace dd
