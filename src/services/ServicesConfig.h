// ServicesConfig: the configuration values supplied with the build for the outside services — the ad SDK key
// and unit identifiers, the reminder texts, the two outside links and the app's package identifier — read once
// from the data record "Config/Services" of the content folder. Components copy their values when constructed.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/Asset.h"

namespace dd {

class TypeRegistry;

struct ServicesConfig : Asset {
    // Mediated ad SDK (AdsManager); empty values leave the components' own defaults.
    std::string maxSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string flooringBannerAdUnitId;
    std::string simpleBannerAdUnitId;
    std::string MRecAdUnitId;
    // Direct ad SDK (AdmobManager, AppOpenAdManager).
    std::string bannerID;
    std::string rectBannerID;
    std::string interstitialID_All;
    std::string rewardedAdID;
    std::string AD_UNIT_ID;
    // Reminder notifications (PushNotification), index-aligned.
    std::vector<std::string> titleText;
    std::vector<std::string> descriptionText;
    // Pages the menus open (SharedUI).
    std::string privacyPolicyLink;
    std::string moreGamesLink;
    // The app's store identifier, for the "RateUs" button's store page link.
    std::string packageIdentifier;

    static constexpr const char* kPath = "Config/Services";

    // The build's values; an empty record (after one log line) when the file is missing.
    static const ServicesConfig& Get();
    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
