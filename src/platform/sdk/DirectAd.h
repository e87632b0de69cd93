// DirectAd: one ad object of the direct ad SDK — a rewarded ad, an interstitial, a banner view or an
// app-open ad — with its calls and notifications. The SDK raises the notifications on its own thread:
// a handler that touches game state hands its work to DirectAdSdk::ExecuteInUpdate. Shared by the SDK
// and the game (std::shared_ptr); Destroy ends its notifications.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdk/SdkEvent.h"

namespace dd {

enum class DirectAdFormat { Rewarded, Interstitial, Banner, AppOpen };
enum class DirectAdSize { SmartBanner, MediumRectangle };
enum class DirectAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };

// An ad request; the game sends empty ones.
struct DirectAdRequest {};

struct DirectAdError {
    int code = 0;
    std::string message;
};

// A paid impression's value.
struct DirectAdValue {
    int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
};

struct DirectReward {
    std::string type;
    double amount = 0.0;
};

class DirectAd {
public:
    virtual ~DirectAd() = default;

    virtual DirectAdFormat Format() const = 0;
    // Banner views and full-screen ads load with a request; app-open ads arrive loaded.
    virtual void LoadAd(const DirectAdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;  // banner views
    virtual void Destroy() = 0;

    SdkEvent<> onAdLoaded;
    SdkEvent<DirectAdError> onAdFailedToLoad;
    SdkEvent<> onAdOpening;  // full-screen content presented (banners: opened by a tap)
    SdkEvent<DirectAdError> onAdFailedToShow;
    SdkEvent<DirectReward> onUserEarnedReward;
    SdkEvent<> onAdClosed;  // full-screen content dismissed
    SdkEvent<> onAdImpressionRecorded;
    SdkEvent<DirectAdValue> onPaidEvent;
};

}  // namespace dd
