// The configuration record of the outside services.
#include "services/ServicesConfig.h"

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Hands out the services' configuration record and names its fields for the registry. Get asks
// Resources for the asset at kPath on each call and returns a reference, so callers need no null
// check: when nothing loads they get one shared static record whose strings and lists are all
// empty.
const ServicesConfig& ServicesConfig::Get() {
    static const ServicesConfig none;
    const ServicesConfig* config = Resources::LoadAsset<ServicesConfig>(kPath);
    return config ? *config : none;
}

void ServicesConfig::Describe(TypeRegistry& registry) {
    // The strings are the names the registry knows the fields by, and each is tied to its member
    // here. A field added to the struct needs its own entry to be known to the registry.
    registry.Record<ServicesConfig>("ServicesConfig")
        .Field("maxSdkKey", &ServicesConfig::maxSdkKey)
        .Field("interstitialAdUnitId", &ServicesConfig::interstitialAdUnitId)
        .Field("rewardedAdUnitId", &ServicesConfig::rewardedAdUnitId)
        .Field("flooringBannerAdUnitId", &ServicesConfig::flooringBannerAdUnitId)
        .Field("simpleBannerAdUnitId", &ServicesConfig::simpleBannerAdUnitId)
        .Field("MRecAdUnitId", &ServicesConfig::MRecAdUnitId)
        .Field("bannerID", &ServicesConfig::bannerID)
        .Field("rectBannerID", &ServicesConfig::rectBannerID)
        .Field("interstitialID_All", &ServicesConfig::interstitialID_All)
        .Field("rewardedAdID", &ServicesConfig::rewardedAdID)
        .Field("AD_UNIT_ID", &ServicesConfig::AD_UNIT_ID)
        .Field("titleText", &ServicesConfig::titleText)
        .Field("descriptionText", &ServicesConfig::descriptionText)
        .Field("privacyPolicyLink", &ServicesConfig::privacyPolicyLink)
        .Field("moreGamesLink", &ServicesConfig::moreGamesLink)
        .Field("packageIdentifier", &ServicesConfig::packageIdentifier);
}

}  // namespace dd
