// The start-up report and the check loop of the connectivity watchdog.
#include "services/CheckInternet.h"

#include "platform/engine/base/Reachability.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "services/FirebaseManager.h"

namespace dd {
namespace {

// Runs a reachability check that keeps itself going while the device is online and ends at the
// first failed check, after which Retry has to start it again. Each successful round starts the
// next as a new coroutine. currentConnection holds the last known state, so a loss or a recovery
// is handled once, when it changes, and _running keeps a second loop from starting beside the
// first.
bool Reachable() { return Reachability::Current() != NetworkReachability::NotReachable; }

// Without a FirebaseManager the event is dropped.
void Report(const char* eventName) {
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get()) firebase->ReportEvent(eventName);
}

}  // namespace

Routine CheckInternet::CoroutineUtil::WaitForRealSeconds(float time) {
    const double start = Time::realtimeSinceStartupAsDouble;
    while (Time::realtimeSinceStartupAsDouble < start + time) co_await NextFrame();
}

void CheckInternet::Awake() { DontDestroyOnLoad(gameObject()); }

// The loop starts with the start-up report, so a device offline at start shows the panel without a second report.
void CheckInternet::Start() {
    Invoke(&CheckInternet::FirstEvent, 5.0f);
    Invoke(&CheckInternet::Retry, 5.0f);
}

void CheckInternet::FirstEvent() {
    if (Reachable()) {
        Report("Internet_Connected_at_Start");
        currentConnection = InternetConnection::Connected;
    } else {
        Report("Internet_NotConnected_at_Start");
        currentConnection = InternetConnection::NotConnected;
    }
}

void CheckInternet::Retry() {
    if (_running) return;
    _retryClicked = true;
    // Even this short wait puts the check at least a frame later, so at start-up FirstEvent has
    // already set currentConnection.
    _waitTime = 0.1f;
    StartCoroutine(CheckInternetConnection());
}

Routine CheckInternet::CheckInternetConnection() {
    // Set before the wait, so a Retry during it is ignored.
    _running = true;
    co_await CoroutineUtil::WaitForRealSeconds(_waitTime);
    if (Reachable()) {
        _running = true;
        if (panelToShow) panelToShow->SetActive(false);
        _waitTime = 10.0f;
        // Recovery is reported only when Retry started the check and the last known state was
        // NotConnected.
        if (currentConnection == InternetConnection::NotConnected) {
            currentConnection = InternetConnection::Connected;
            if (_retryClicked) {
                Report("Internet_Connected_Retry");
                _retryClicked = false;
            }
        }
        // _running stays true across the hand-over, so Retry can't slip in during the next 10 s
        // wait.
        StartCoroutine(CheckInternetConnection());
        co_return;
    }
    if (panelToShow) panelToShow->SetActive(true);
    _running = false;
    // Only the change from Connected is reported: a Retry that fails while still offline shows the
    // panel again but sends no second event.
    if (currentConnection == InternetConnection::Connected) {
        currentConnection = InternetConnection::NotConnected;
        Report("Internet_Not_Connected_InGame");
    }
    _retryClicked = false;
}

void CheckInternet::Describe(TypeRegistry& registry) {
    registry.Component<CheckInternet>("CheckInternet")
        .Field("panelToShow", &CheckInternet::panelToShow)
        .Field("currentConnection", &CheckInternet::currentConnection)
        .Field("_waitTime", &CheckInternet::_waitTime)
        .Field("_retryClicked", &CheckInternet::_retryClicked)
        .Field("_running", &CheckInternet::_running)
        .Method("Retry", &CheckInternet::Retry)
        .Method("FirstEvent", &CheckInternet::FirstEvent);
}

}  // namespace dd
