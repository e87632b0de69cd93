// The start of the maker's statistics link and its timed calls.
#include "services/UseOfPrefListner.h"

#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "services/PrefListner.h"

namespace dd::Quorvex {

// Awake keeps the object across scene loads, starts listening and sets the handler at once, then
// queues three delayed calls. The handler is therefore set four times: immediately and after one,
// two and three seconds.
void UseOfPrefListner::Awake() {
    DontDestroyOnLoad(gameObject());
    PrefListner::StartListening();
    PrefListner::SetHandler();
    Invoke(&UseOfPrefListner::SetWaitTimer, 1.0f);
    Invoke(&UseOfPrefListner::SetHandler, 2.0f);
    Invoke(&UseOfPrefListner::SetHandler, 3.0f);
}

void UseOfPrefListner::SetHandler() { PrefListner::SetHandler(); }

void UseOfPrefListner::SetWaitTimer() {
    // The wait time changes first, then the handler is set again.
    PrefListner::UpdateWaitTime(2300);
    SetHandler();
}

void UseOfPrefListner::Describe(TypeRegistry& registry) {
    registry.Component<UseOfPrefListner>("UseOfPrefListner")
        .Method("SetHandler", &UseOfPrefListner::SetHandler)
        .Method("SetWaitTimer", &UseOfPrefListner::SetWaitTimer);
}

}  // namespace dd::Quorvex
