// The direct ad SDK's adapter: start-up, the rectangle banner, the fallback rewarded video and the
// paid reports. Handlers only hand work to the main thread; the ad objects are called from it.
#include "ads/AdmobManager.h"

#include <string>

#include "ads/AppOpenAdManager.h"
#include "ads/Callbacks.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/DirectAdSdk.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "platform/sdk/SdkHost.h"
#include "services/FirebaseManager.h"
#include "services/ServicesConfig.h"

namespace dd {
namespace {

// Keeps each ad format in a member of its own and drives it in steps: create the ad object,
// connect its handlers, ask it to load, show it on request. The handlers made by Handler act only
// while the member still holds the ad they were made for, so replacing an ad also silences its
// queued notifications. Rewarded and interstitial ads wait for isAdmobInitialized before loading
// and load again when closed, while the banners do not check that flag. Paid reports take a
// separate path that depends on neither the ad nor the component.
DirectAdSdk& Sdk() { return SdkHost::DirectAds(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Work that only writes a log line.
auto Logging(const char* line) {
    // Only the pointer is captured, so the text must outlive the handler, as string literals do.
    // The generic parameters let one lambda serve notifications with and without an argument.
    return [line](AdmobManager&, const auto&...) { Log::Write(line); };
}

}  // namespace

// The identifiers are copied at construction, so a later change to the configuration does not
// reach a component that already exists.
AdmobManager::AdmobManager() {
    const ServicesConfig& config = ServicesConfig::Get();
    bannerID = config.bannerID;
    rectBannerID = config.rectBannerID;
    interstitialID_All = config.interstitialID_All;
    rewardedAdID = config.rewardedAdID;
}

// Args must be spelled out at the call, as in Handler<DirectAdError>(slot, work), because no
// parameter lets them be deduced; Work is deduced. The slot must already hold the new ad, since
// its value is read here and not when the notification arrives.
template <class... Args, class Work>
auto AdmobManager::Handler(std::shared_ptr<DirectAd> AdmobManager::*slot, Work work) {
    DirectAdSdk* sdk = &Sdk();
    // Weak, because the handler is kept by the ad's own event: a shared pointer would make the ad
    // own itself and never be freed.
    std::weak_ptr<DirectAd> from = this->*slot;
    return [sdk, self = Ref<AdmobManager>(this), slot, from, work](const Args&... args) {
        // The arguments are copied into the queued work, as the references are only good during
        // the notification itself.
        sdk->ExecuteInUpdate([self, slot, from, work, args...] {
            AdmobManager* manager = self.Get();
            const std::shared_ptr<DirectAd> ad = from.lock();
            // Suppose rectangle view A reports that it loaded, and B replaces it before the next
            // frame: the slot now holds B, so A's work is dropped and cannot mark B as ready. The
            // locked pointer also keeps the ad alive while the work runs, even if that work
            // replaces the slot.
            if (manager && ad && manager->*slot == ad) work(*manager, args...);
        });
    };
}

void AdmobManager::Awake() {
    DontDestroyOnLoad(gameObject());
    Instance = this;
    // Started before the ad SDK, so that the ad events the Show methods send find it initialised.
    SdkHost::Progression().Initialize();
    // The completion comes on the SDK's thread too; it is handed to the main thread like every other
    // notification, because it changes this component and calls the SDK.
    DirectAdSdk* sdk = &Sdk();
    sdk->Initialize([sdk, self = Ref<AdmobManager>(this)] {
        sdk->ExecuteInUpdate([self] {
            // If the component is gone by then, the completion is dropped and no rewarded ad is
            // requested.
            if (AdmobManager* manager = self.Get()) manager->OnInitialized();
        });
    });
}

void AdmobManager::OnInitialized() {
    Log::Write("Admob Initialize Successfully");
    // Must be set before RequestRewarded: LoadRewardedAdmob returns at once while it is false, and
    // the new ad would be created but not loaded.
    isAdmobInitialized = true;
    RequestRewarded();
}

// Rewarded video.

void AdmobManager::RequestRewarded() {
    Log::Write("Admob RequestRewarded");
    // A new object is made on every call, even if the old one was loaded. Before start-up has
    // finished it is created and subscribed but not loaded.
    rewardedAd = Sdk().CreateRewardedAd(rewardedAdID);
    // Connected before the load starts, so that a quick answer from the SDK's thread finds its
    // handlers in place.
    SubscribeRewarded();
    LoadRewardedAdmob();
}

void AdmobManager::SubscribeRewarded() {
    constexpr auto slot = &AdmobManager::rewardedAd;
    rewardedAd->onAdLoaded.Connect(Handler<>(slot, Logging("Admob rewardedAd AdLoaded event received:")));
    // A failed load is only logged, with no retry from here; the next ShowRewardedAd that finds
    // nothing loaded asks again.
    rewardedAd->onAdFailedToLoad.Connect(
        Handler<DirectAdError>(slot, Logging("Admob rewardedAd Ad Failed event received:")));
    rewardedAd->onAdOpening.Connect(Handler<>(slot, Logging("Admob rewardedAd Ad Opening event received:")));
    rewardedAd->onAdFailedToShow.Connect(
        Handler<DirectAdError>(slot, Logging("Admob rewardedAd Ad OnAdFailedToShow event received:")));
    // The reward is granted on this notification and not on closing, so an ad closed early without
    // it grants nothing.
    rewardedAd->onUserEarnedReward.Connect(Handler<DirectReward>(slot, [](AdmobManager&, const DirectReward&) {
        Log::Write("Admob rewardedAd Ad OnUserEarnedReward event received:");
        Callbacks::RewardedAdWatched();
    }));
    // The next video is loaded into the same object, so the handlers connected here go on serving
    // it.
    rewardedAd->onAdClosed.Connect(Handler<>(slot, [](AdmobManager& manager) {
        Log::Write("Admob rewardedAd Ad Closed event received:");
        manager.LoadRewardedAdmob();
    }));
    rewardedAd->onPaidEvent.Connect(PaidHandler("rewardedAd"));
}

void AdmobManager::LoadRewardedAdmob() {
    if (!isAdmobInitialized) return;
    // RequestRewarded calls back into this method after filling the slot, so the second pass goes
    // on to LoadAd and the recursion ends there.
    if (!rewardedAd) {
        RequestRewarded();
        return;
    }
    if (rewardedAd->IsLoaded()) return;
    Log::Write("Admob LoadRewarded");
    rewardedAd->LoadAd({});
}

bool AdmobManager::IsRewardedAdReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void AdmobManager::ShowRewardedAd() {
    if (!isAdmobInitialized) {
        Log::Write("No Video Ad Available");
        return;
    }
    // Read once, so that the logged value and the branch below agree.
    const bool loaded = IsRewardedAdReady();
    Log::Write(std::string("Admob ShowRewardedAd:") + TrueFalse(loaded));
    if (!loaded) {
        Log::Write("Rewarded Ad Not Avaliable");
        // This only prepares a later call: the ad is not shown by itself once it has loaded.
        LoadRewardedAdmob();
        return;
    }
    // Set before Show, so that it already holds when the ad comes up. This class does not clear
    // it.
    AppOpenAdManager::isInterstialAdPresent = true;
    rewardedAd->Show();
    // Counted at the call to Show, without waiting for the SDK to report that the ad opened.
    SdkHost::Progression().AddAdEvent(AdAction::Show, AdType::RewardedVideo, "admob", "Rewarded_Simple");
    // Without a FirebaseManager only this event is skipped; the ad and the progression event are
    // unaffected.
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get())
        firebase->ReportEvent(std::string(Name(AdAction::Show)) + "_" + std::string(Name(AdType::RewardedVideo)) +
                              "_Admob_Rewarded_Simple");
}

// Rectangle banner.

void AdmobManager::RequestRectBanner() {
    // A loaded view is shown again without a new request, so repeated calls do not cost a load
    // each.
    if (_isRectBannerReady) {
        ShowRectBanner();
        return;
    }
    Log::Write("Admob RequestRectBanner");
    // A view still loading (or failed) is replaced: destroyed, so it cannot show itself later unowned.
    if (_rectBanner) _rectBanner->Destroy();
    // The ready flag is false whenever this point is reached, so the new view is not taken for a
    // loaded one before its own notification arrives.
    _rectBanner = Sdk().CreateBannerView(rectBannerID, DirectAdSize::MediumRectangle, DirectAdPosition::BottomLeft);
    SubscribeRectBanner();
    LoadRectBanner();
}

void AdmobManager::SubscribeRectBanner() {
    constexpr auto slot = &AdmobManager::_rectBanner;
    // The flag set here makes the next RequestRectBanner show this view and lets ShowRectBanner
    // act.
    _rectBanner->onAdLoaded.Connect(Handler<>(slot, [](AdmobManager& manager) {
        Log::Write("Admob _rectBanner AdLoaded event received:");
        manager._isRectBannerReady = true;
    }));
    // Clearing the flag makes the next RequestRectBanner destroy this view and start over with a
    // new one.
    _rectBanner->onAdFailedToLoad.Connect(Handler<DirectAdError>(slot, [](AdmobManager& manager, const DirectAdError&) {
        Log::Write("Admob _rectBanner Ad Failed event received:");
        manager._isRectBannerReady = false;
    }));
    _rectBanner->onAdOpening.Connect(Handler<>(slot, Logging("Admob _rectBanner Ad Opening event received:")));
    _rectBanner->onAdClosed.Connect(Handler<>(slot, Logging("Admob _rectBanner Ad Closed event received:")));
    _rectBanner->onPaidEvent.Connect(PaidHandler("rectBanner"));
}

void AdmobManager::LoadRectBanner() {
    Log::Write("Admob LoadRectBanner");
    if (_rectBanner) _rectBanner->LoadAd({});
}

void AdmobManager::ShowRectBanner() {
    Log::Write(std::string("Admob ShowRectBanner:") + TrueFalse(_isRectBannerReady));
    // Until the view has loaded, this does nothing beyond the log line; the request is not
    // remembered.
    if (_isRectBannerReady && _rectBanner) _rectBanner->Show();
}

void AdmobManager::HideRectBanner() {
    Log::Write("Admob HideRectBanner");
    // The view and its ready flag are kept, so ShowRectBanner can bring it back without another
    // load.
    if (_rectBanner) _rectBanner->Hide();
}

void AdmobManager::DestroyRectBanner() {
    Log::Write("Admob DestroyRectBanner");
    if (!_rectBanner) return;
    // Destroy comes first, because reset only gives up this reference to the view. The empty slot
    // then stops a queued loaded notification from setting the flag again, and the cleared flag
    // sends the next RequestRectBanner to create a view.
    _rectBanner->Destroy();
    _rectBanner.reset();
    _isRectBannerReady = false;
}

// Top banner.

void AdmobManager::CreateAllBanner() {
    RequestBanner();
    SubscribeBanner();
}

void AdmobManager::RequestBanner() {
    Log::Write("Admob RequestBanner");
    if (banner) banner->Destroy();  // as for the rectangle banner: no unowned view left to show itself
    banner = Sdk().CreateBannerView(bannerID, DirectAdSize::SmartBanner, DirectAdPosition::Top);
    LoadBanner();
}

// Dereferences banner without a check, so a view must exist first; CreateAllBanner gets it from
// RequestBanner.
void AdmobManager::SubscribeBanner() {
    constexpr auto slot = &AdmobManager::banner;
    banner->onAdLoaded.Connect(Handler<>(slot, [](AdmobManager& manager) {
        Log::Write("Admob banner AdLoaded event received:");
        manager.isBannerReady = true;
    }));
    banner->onAdFailedToLoad.Connect(Handler<DirectAdError>(slot, [](AdmobManager& manager, const DirectAdError&) {
        Log::Write("Admob banner Ad Failed event received:");
        manager.isBannerReady = false;
    }));
    banner->onAdOpening.Connect(Handler<>(slot, Logging("Admob banner Ad Opening event received:")));
    banner->onAdClosed.Connect(Handler<>(slot, Logging("Admob banner Ad Closed event received:")));
    banner->onPaidEvent.Connect(PaidHandler("banner"));
}

void AdmobManager::LoadBanner() {
    Log::Write("Admob LoadBanner");
    if (banner) banner->LoadAd({});
}

void AdmobManager::ShowBanner() {
    // The test is whether a view exists, not whether it has loaded: isBannerReady is not
    // consulted, and the logged value means the same.
    Log::Write(std::string("Admob ShowBanner:") + TrueFalse(banner != nullptr));
    if (banner) {
        banner->Show();
        return;
    }
    DestroyBanner();
    isBannerReady = false;
    RequestBanner();
}

void AdmobManager::HideBanner() {
    Log::Write("Admob HideBanner");
    if (banner) banner->Hide();
}

void AdmobManager::DestroyBanner() {
    Log::Write("Admob DestroyBanner");
    if (banner) banner->Destroy();
}

// Interstitial.

void AdmobManager::CreateInterstitial_Low() {
    Log::Write("Admob RequestInterstitial");
    // Before start-up has finished, the object is created and subscribed but its load returns at
    // once; a later LoadInterstitial_Low finds it in the slot and loads it.
    _interstitialAll = Sdk().CreateInterstitialAd(interstitialID_All);
    SubscribeInterstitial();
    LoadInterstitial_Low();
}

void AdmobManager::SubscribeInterstitial() {
    constexpr auto slot = &AdmobManager::_interstitialAll;
    _interstitialAll->onAdLoaded.Connect(Handler<>(slot, Logging("Admob _interstitialAll AdLoaded event received:")));
    _interstitialAll->onAdFailedToLoad.Connect(
        Handler<DirectAdError>(slot, Logging("Admob _interstitialAll Ad Failed event received:")));
    _interstitialAll->onAdOpening.Connect(
        Handler<>(slot, Logging("Admob _interstitialAll Ad Opening event received:")));
    // As with the rewarded video, closing one ad loads the next into the same object.
    _interstitialAll->onAdClosed.Connect(Handler<>(slot, [](AdmobManager& manager) {
        Log::Write("Admob _interstitialAll Ad Closed event received:");
        manager.LoadInterstitial_Low();
    }));
    _interstitialAll->onPaidEvent.Connect(PaidHandler("interstitialID_All"));
}

void AdmobManager::LoadInterstitial_Low() {
    if (!isAdmobInitialized) return;
    // CreateInterstitial_Low fills the slot and calls back here, so the second pass reaches
    // LoadAd.
    if (!_interstitialAll) {
        CreateInterstitial_Low();
        return;
    }
    if (_interstitialAll->IsLoaded()) return;
    Log::Write("Admob LoadInterstitial_All");
    _interstitialAll->LoadAd({});
}

bool AdmobManager::IsInterstitialReady() const { return _interstitialAll && _interstitialAll->IsLoaded(); }

void AdmobManager::ShowInterstitial() {
    // No check of isAdmobInitialized is needed: the ad is loaded only through
    // LoadInterstitial_Low, which waits for that flag.
    const bool loaded = IsInterstitialReady();
    Log::Write(std::string("Admob Show Interstitial:") + TrueFalse(loaded));
    if (!loaded) {
        LoadInterstitial_Low();
        return;
    }
    Log::Write("Admob Show Interstitial Low");
    AppOpenAdManager::isInterstialAdPresent = true;
    _interstitialAll->Show();
    SdkHost::Progression().AddAdEvent(AdAction::Show, AdType::Interstitial, "admob", "Interstitial_Simple");
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get())
        firebase->ReportEvent(std::string(Name(AdAction::Show)) + "_" + std::string(Name(AdType::Interstitial)) +
                              "_Admob_Interstitial_Simple");
}

// Paid impressions.

// Unlike the other handlers it needs neither the ad object nor this component on the main thread: revenue that was
// paid is reported even when its view was destroyed or replaced before the next frame.
std::function<void(const DirectAdValue&)> AdmobManager::PaidHandler(std::string_view label) {
    DirectAdSdk* sdk = &Sdk();
    // The label is copied into a string, because the characters behind the view may be gone when
    // the SDK calls.
    return [sdk, name = std::string(label)](const DirectAdValue& value) {
        sdk->ExecuteInUpdate([name, micros = value.valueMicros] { PaidReport(name, micros); });
    };
}

void AdmobManager::PaidReport(std::string_view label, int64_t valueMicros) {
    // Single precision, as the reported value has always been computed.
    const double revenue = static_cast<double>(static_cast<float>(valueMicros) / 1000000.0f);
    const std::string name(label);
    SdkHost::Analytics().LogEvent("paid_ad_impression", {{"ad_platform", std::string("admob")},
                                                         {"ad_source", std::string("admob")},
                                                         {"ad_unit_name", name},
                                                         {"ad_format", name},
                                                         {"value", revenue},
                                                         {"currency", std::string("USD")}});
    // Takes the same rounded figure as the analytics event, so the two reports agree.
    SdkHost::Attribution().TrackAdRevenue({"admob_sdk", revenue, "USD", "", ""});
}

// The strings are the names the registry knows these members by, separate from the C++
// identifiers: renaming a member does not require changing its string, and changing a string
// affects whatever looks it up. As a member function this can also register the private
// _isRectBannerReady.
void AdmobManager::Describe(TypeRegistry& registry) {
    registry.Component<AdmobManager>("AdmobManager")
        .Field("isAdmobInitialized", &AdmobManager::isAdmobInitialized)
        .Field("isBannerReady", &AdmobManager::isBannerReady)
        .Field("_isRectBannerReady", &AdmobManager::_isRectBannerReady)
        .Field("bannerID", &AdmobManager::bannerID)
        .Field("rectBannerID", &AdmobManager::rectBannerID)
        .Field("interstitialID_All", &AdmobManager::interstitialID_All)
        .Field("rewardedAdID", &AdmobManager::rewardedAdID)
        .Method("LoadAds", &AdmobManager::LoadAds)
        .Method("RequestRewarded", &AdmobManager::RequestRewarded)
        .Method("LoadRewardedAdmob", &AdmobManager::LoadRewardedAdmob)
        .Method("ShowRewardedAd", &AdmobManager::ShowRewardedAd)
        .Method("RequestRectBanner", &AdmobManager::RequestRectBanner)
        .Method("ShowRectBanner", &AdmobManager::ShowRectBanner)
        .Method("LoadRectBanner", &AdmobManager::LoadRectBanner)
        .Method("HideRectBanner", &AdmobManager::HideRectBanner)
        .Method("DestroyRectBanner", &AdmobManager::DestroyRectBanner)
        .Method("CreateAllBanner", &AdmobManager::CreateAllBanner)
        .Method("RequestBanner", &AdmobManager::RequestBanner)
        .Method("LoadBanner", &AdmobManager::LoadBanner)
        .Method("ShowBanner", &AdmobManager::ShowBanner)
        .Method("HideBanner", &AdmobManager::HideBanner)
        .Method("DestroyBanner", &AdmobManager::DestroyBanner)
        .Method("CreateInterstitial_Low", &AdmobManager::CreateInterstitial_Low)
        .Method("LoadInterstitial_Low", &AdmobManager::LoadInterstitial_Low)
        .Method("LoadInterstitial", &AdmobManager::LoadInterstitial)
        .Method("ShowInterstitial", &AdmobManager::ShowInterstitial);
}

}  // namespace dd
