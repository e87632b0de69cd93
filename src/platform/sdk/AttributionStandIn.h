// AttributionStandIn: the local attribution SDK; it writes every revenue report to the event log.
// Owned by SdkHost; main thread.
#pragma once

#include "platform/sdk/AttributionService.h"

namespace dd {

class AttributionStandIn : public AttributionService {
public:
    void TrackAdRevenue(const AdRevenue& revenue) override;
};

}  // namespace dd
