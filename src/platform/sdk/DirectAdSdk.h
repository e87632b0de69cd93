// DirectAdSdk: the direct ad SDK — initialisation with a completion callback, ad objects for rewarded
// ads, interstitials and banner views, app-open ads loaded with a completion callback, and the event
// executor that runs an action on the main thread during the next frame. Callbacks and notifications
// come on the SDK's own thread. A phone build puts the real SDK behind it. Reached through SdkHost.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/DirectAd.h"

namespace dd {

class DirectAdSdk {
public:
    // Error codes of failed loads and shows (an unfilled load reports the code the settings give).
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNotReady = 10;

    using AppOpenLoaded = std::function<void(std::shared_ptr<DirectAd> ad, std::optional<DirectAdError> error)>;

    virtual ~DirectAdSdk() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<DirectAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<DirectAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<DirectAd> CreateBannerView(const std::string& adUnitId, DirectAdSize size,
                                                       DirectAdPosition position) = 0;
    // `onLoaded` gets the ad, or no ad and an error with its message.
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const DirectAdRequest& request, AppOpenLoaded onLoaded) = 0;
    // The event executor: any thread; `action` runs on the main thread during the next frame.
    virtual void ExecuteInUpdate(std::function<void()> action) = 0;
};

}  // namespace dd
