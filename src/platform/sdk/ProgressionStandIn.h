// ProgressionStandIn: the local progression-analytics SDK; it writes every call to the event log.
// Owned by SdkHost; main thread.
#pragma once

#include "platform/sdk/ProgressionAnalytics.h"

namespace dd {

class ProgressionStandIn : public ProgressionAnalytics {
public:
    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression) override;
    void AddAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) override;
    void AddDesignEvent(std::string_view eventName) override;
};

}  // namespace dd
