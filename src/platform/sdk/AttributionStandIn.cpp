// The local attribution SDK.
#include "platform/sdk/AttributionStandIn.h"

#include "platform/engine/base/EventLog.h"

namespace dd {

// Reports a paid impression as a single log entry, with all five fields passed on as given, so an
// empty network or unit is still logged.
void AttributionStandIn::TrackAdRevenue(const AdRevenue& revenue) {
    EventLog::Write("Attribution", "TrackAdRevenue",
                    {{"source", revenue.source},
                     {"revenue", revenue.revenue},
                     {"currency", revenue.currency},
                     {"network", revenue.network},
                     {"unit", revenue.unit}});
}

}  // namespace dd
