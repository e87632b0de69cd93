// AdsManager: the adapter to the mediated ad SDK — initialises it with the SDK key, keeps an interstitial
// and a rewarded video loaded (reloading after 2, 4, 8 ... s, at most 2 minutes, when a load fails), runs the two
// top-centre banner units ("flooring" first, "simple" as fallback, re-created with the same back-off while banner
// loads fail) and an MREC, and reports every paid impression.
// Uses Awake (Instance, the first wins; survives scene loads) and Start (initialises the SDK).
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/sdk/MediatedAdSdk.h"

namespace dd {

class TypeRegistry;

class AdsManager : public Behaviour {
public:
    AdsManager();  // the identifiers come from the build's configuration (ServicesConfig)

    std::string maxSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string flooringBannerAdUnitId = "YOUR_FlooringBANNER_AD_UNIT_ID";
    std::string simpleBannerAdUnitId = "YOUR_BANNER_AD_UNIT_ID";
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";

private:
    bool _isBannerShowing = false;  // used only by the simple banner's toggle
    bool _isBannerReady = false;
    bool _isBannerInitialized = false;  // the simple banner's handlers are subscribed
    bool _isFlooringBannerReady = false;
    bool _isFlooringBannerShowing = false;
    bool _isFlooringBannerInitialized = false;
    bool _isMRecShowing = false;

public:
    int interstitialRetryAttempt = 0;  // consecutive failed interstitial loads
    int rewardedRetryAttempt = 0;      // consecutive failed rewarded loads
    int bannerRetryAttempt = 0;        // consecutive failed banner loads, since a banner of either unit loaded
    static constexpr float kMaxRetrySeconds = 120.0f;  // the longest wait before a reload
    static inline Ref<AdsManager> Instance;

    void Awake() override;
    void Start() override;

    bool IsInterstitialReady();
    void ShowInterstitial();
    void LoadInterstitial();
    void ShowRewardedAd();
    void LoadRewardedAd();
    bool IsRewardedAdAvailable();
    void InitializeFlooringBannerAds();
    void InitializeBannerAds();
    void ShowFlooringBanner();
    void ShowBanner();
    void HideFlooringBanner();
    void HideBanner();
    void DestroyBanner();
    void DestroyFlooringBanner();
    void LoadFlooringBanner();
    bool IsFlooringBannerAdAvailable() const { return _isFlooringBannerReady; }
    bool IsBannerAdAvailable() const { return _isBannerReady; }
    void ToggleFlooringBannerVisibility();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();
    void InitializeMRecAds();
    void ShowMREC();
    void HideMREC();
    void RegisterPaidAdEvent();

    static void Describe(TypeRegistry& registry);

private:
    using Info = MediatedAdInfo;
    using Error = MediatedErrorInfo;

    // A handler for an SDK notification that calls `method` while this component lives.
    template <class... Args>
    auto Handler(void (AdsManager::*method)(const Args&...));

    static float RetryDelay(int attempt);  // seconds before the reload after `attempt` failures in a row

    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void OnInterstitialLoaded(const std::string& unit, const Info& info);
    void OnInterstitialLoadFailed(const std::string& unit, const Error& error);
    void OnInterstitialDisplayFailed(const std::string& unit, const Error& error, const Info& info);
    void OnInterstitialHidden(const std::string& unit, const Info& info);
    void OnRewardedAdLoaded(const std::string& unit, const Info& info);
    void OnRewardedAdLoadFailed(const std::string& unit, const Error& error);
    void OnRewardedAdDisplayFailed(const std::string& unit, const Error& error, const Info& info);
    void OnRewardedAdDisplayed(const std::string& unit, const Info& info);
    void OnRewardedAdClicked(const std::string& unit, const Info& info);
    void OnRewardedAdHidden(const std::string& unit, const Info& info);
    void OnRewardedAdReceivedReward(const std::string& unit, const MediatedReward& reward, const Info& info);
    void OnFlooringBannerLoaded(const std::string& unit, const Info& info);
    void OnFlooringBannerLoadFailed(const std::string& unit, const Error& error);
    void OnFlooringBannerCollapsed(const std::string& unit, const Info& info);
    void OnBannerLoaded(const std::string& unit, const Info& info);
    void OnBannerLoadFailed(const std::string& unit, const Error& error);
    void OnBannerCollapsed(const std::string& unit, const Info& info);
    void OnAdRevenuePaid(const std::string& unit, const Info& info);
};

}  // namespace dd
