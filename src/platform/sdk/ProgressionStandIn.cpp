// The local progression-analytics SDK.
#include "platform/sdk/ProgressionStandIn.h"

#include "platform/engine/base/EventLog.h"

namespace dd {
namespace {

// Turns each analytics call into one event log entry under a common SDK name, keeping no state and
// demanding no order between Initialize and the events.
constexpr const char* kSdk = "Progression";

}  // namespace

void ProgressionStandIn::Initialize() { EventLog::Write(kSdk, "Initialize"); }

void ProgressionStandIn::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
    // Name turns the enumeration value into its text, so ProgressionStatus::Start is logged as
    // "Start" and not as 1.
    EventLog::Write(kSdk, "AddProgressionEvent", {{"status", Name(status)}, {"progression", progression}});
}

void ProgressionStandIn::AddAdEvent(AdAction action, AdType type, std::string_view sdkName,
                                    std::string_view placement) {
    EventLog::Write(kSdk, "AddAdEvent",
                    {{"action", Name(action)}, {"adType", Name(type)}, {"sdkName", sdkName}, {"placement", placement}});
}

void ProgressionStandIn::AddDesignEvent(std::string_view eventName) {
    EventLog::Write(kSdk, "AddDesignEvent", {{"eventName", eventName}});
}

}  // namespace dd
