// AttributionService: the attribution SDK, told the revenue of each paid ad impression with where it
// came from. Reached through SdkHost.
#pragma once

#include <string>

namespace dd {

struct AdRevenue {
    std::string source;  // the ad SDK that paid, as the game names it
    double revenue = 0.0;
    std::string currency;  // "USD"
    std::string network;   // may be empty
    std::string unit;      // may be empty
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace dd
