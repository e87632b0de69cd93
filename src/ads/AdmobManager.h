// AdmobManager: the adapter to the direct ad SDK — the rectangle banner (medium rectangle, bottom left)
// for menus and popups, the fallback rewarded video, and a top banner and interstitial nothing asks for;
// it also starts progression analytics. The SDK calls back on its own thread: every handler hands its
// work to the SDK's event executor, so it runs on the main thread in the next frame.
// Uses Awake (survives scene loads, becomes Instance, initialises the SDKs). Owned by its object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/sdk/DirectAd.h"

namespace dd {

class TypeRegistry;

class AdmobManager : public Behaviour {
public:
    AdmobManager();  // the unit identifiers come from the build's configuration (ServicesConfig)

    static inline Ref<AdmobManager> Instance;
    std::shared_ptr<DirectAd> rewardedAd;
    std::shared_ptr<DirectAd> banner;  // top banner (smart banner, top)

private:
    std::shared_ptr<DirectAd> _rectBanner;  // medium rectangle, bottom left
    std::shared_ptr<DirectAd> _interstitialAll;

public:
    bool isAdmobInitialized = false;
    bool isBannerReady = false;

private:
    bool _isRectBannerReady = false;

public:
    std::string bannerID;
    std::string rectBannerID;
    std::string interstitialID_All;
    std::string rewardedAdID;

    void Awake() override;

    void LoadAds() { RequestRewarded(); }
    void RequestRewarded();
    void LoadRewardedAdmob();
    bool IsRewardedAdReady() const;
    void ShowRewardedAd();

    void RequestRectBanner();
    void ShowRectBanner();
    void LoadRectBanner();
    void HideRectBanner();
    void DestroyRectBanner();
    bool IsRectBannerReady() const { return _isRectBannerReady; }

    void CreateAllBanner();
    void RequestBanner();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerReady() const { return banner != nullptr; }

    void CreateInterstitial_Low();
    void LoadInterstitial_Low();
    void LoadInterstitial() { LoadInterstitial_Low(); }
    void ShowInterstitial();
    bool IsInterstitialReady() const;

    // The paid report of the direct SDK's impressions (also used by the app-open ads): the analytics
    // event "paid_ad_impression" and the attribution revenue, with `label` as unit name and format.
    static void PaidReport(std::string_view label, int64_t valueMicros);
    // The handler of a paid notification, raised on the SDK's thread: the paid report follows on the main thread in
    // the next frame, whatever has become of the ad object or its adapter by then.
    static std::function<void(const DirectAdValue&)> PaidHandler(std::string_view label);

    static void Describe(TypeRegistry& registry);

private:
    // A handler for a notification of the ad object in `slot`, raised on the SDK's thread: `work` runs on
    // the main thread in the next frame, while this component lives and the slot still holds that object.
    template <class... Args, class Work>
    auto Handler(std::shared_ptr<DirectAd> AdmobManager::*slot, Work work);

    void OnInitialized();
    void SubscribeRewarded();
    void SubscribeRectBanner();
    void SubscribeBanner();
    void SubscribeInterstitial();
};

}  // namespace dd
