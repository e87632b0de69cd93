// MediatedAdSdk: the mediated ad SDK — an SDK key and initialisation, interstitial and rewarded units
// (load, is-ready, show), banner units that load by themselves after creation, an MREC unit, and the
// notifications of each, revenue included. It delivers every notification on the main thread. A phone
// build puts the real SDK behind it; MediatedAdStandIn plays it locally. Reached through SdkHost.
#pragma once

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/sdk/SdkEvent.h"

namespace dd {

// What the SDK tells about an ad with its notifications.
struct MediatedAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "INTER", "REWARDED", "BANNER" or "MREC"
    std::string networkName;  // the network that filled the impression
    double revenue = 0.0;     // US dollars
};

struct MediatedErrorInfo {
    int code = 0;
    std::string message;
};

struct MediatedReward {
    std::string label;
    int amount = 0;
};

enum class MediatedAdPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// The notifications of one ad format, each with the unit it concerns; banners share one set for all units.
struct MediatedAdEvents {
    SdkEvent<std::string, MediatedAdInfo> onLoaded;
    SdkEvent<std::string, MediatedErrorInfo> onLoadFailed;
    SdkEvent<std::string, MediatedErrorInfo, MediatedAdInfo> onDisplayFailed;
    SdkEvent<std::string, MediatedAdInfo> onDisplayed;
    SdkEvent<std::string, MediatedAdInfo> onClicked;
    SdkEvent<std::string, MediatedAdInfo> onHidden;
    SdkEvent<std::string, MediatedAdInfo> onExpanded;                        // banners
    SdkEvent<std::string, MediatedAdInfo> onCollapsed;                       // banners
    SdkEvent<std::string, MediatedReward, MediatedAdInfo> onReceivedReward;  // rewarded
    SdkEvent<std::string, MediatedAdInfo> onRevenuePaid;
};

class MediatedAdSdk {
public:
    // Error codes of failed loads and displays (an unfilled load reports the code the settings give).
    static constexpr int kNoNetwork = -1009;
    static constexpr int kInvalidAdUnit = -5603;
    static constexpr int kNotInitialized = -5601;
    static constexpr int kNotReady = -24;

    virtual ~MediatedAdSdk() = default;

    SdkEvent<> onSdkInitialized;
    MediatedAdEvents interstitial;
    MediatedAdEvents rewarded;
    MediatedAdEvents banner;
    MediatedAdEvents mrec;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, MediatedAdPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void LoadBanner(const std::string& adUnitId) = 0;

    virtual void CreateMRec(const std::string& adUnitId, MediatedAdPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
};

}  // namespace dd
