// The ad policy's timers and the routing of each ad kind to its network adapter.
#include "ads/AdsCaller.h"

#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "platform/sdk/SdkHost.h"
#include "services/FirebaseManager.h"

namespace dd {

// Routes ad requests to AdsManager, or to AdmobManager for the rectangular banner, looking each up
// through its Instance at the moment of the call. Update runs two countdowns in game time. One
// earns an interstitial that ShowTimerAd later spends; the other brings the flooring banner back
// after the simple one has stood in for it. ShowInterstitialAd ignores the countdown, so AdsUI can
// call it directly.
void AdsCaller::Awake() { Instance = this; }

void AdsCaller::Update() {
    if (_startTimer) {
        if (_adReady) return;  // running and due: neither countdown moves until the ad is shown or the timer ends
        _time -= Time::deltaTime;
        if (_time <= 0.0f) {
            // The countdown stops itself here, so the earned ad waits in _adReady however long the
            // screen stays open.
            _startTimer = false;
            _adReady = true;
        }
    }
    if (_startBannerTimer) {
        _bannerTime -= Time::deltaTime;
        if (_bannerTime <= 0.0f) {
            RequestFlooringBanner();
            _startBannerTimer = false;
        }
    }
}

void AdsCaller::StartAdTimer(float interval) {
    _time = interval;
    _startTimer = true;
}

void AdsCaller::EndAdTimer() { _startTimer = false; }

void AdsCaller::ShowTimerAd() {
    // Leaving early throws the partial count away: with 10 s left nothing is shown, and the next
    // StartAdTimer begins from its full interval.
    _startTimer = false;
    if (!_adReady) return;
    _adReady = false;
    ShowInterstitialAd();
}

void AdsCaller::ShowInterstitialAd() {
    AdsManager* ads = AdsManager::Instance.Get();
    if (ads && ads->IsInterstitialReady()) {
        ads->ShowInterstitial();
        return;
    }
    // Reached both when no AdsManager exists and when its interstitial is not loaded; the same
    // failure goes to both analytics services.
    SdkHost::Progression().AddAdEvent(AdAction::FailedShow, AdType::Interstitial, "Max", "Interstitial_Failed");
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get())
        firebase->ReportEvent(std::string(Name(AdAction::FailedShow)) + "_" + std::string(Name(AdType::Interstitial)) +
                              "_Max_Interstitial_Failed");
}

void AdsCaller::StartBannerAdTimer(float interval) {
    _bannerTime = interval;
    _startBannerTimer = true;
}

void AdsCaller::RequestFlooringBanner() {
    _startBannerTimer = false;
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) return;
    // The simple banner goes first, as both units are created at the top centre.
    if (ads->IsBannerAdAvailable()) ads->DestroyBanner();
    ads->InitializeFlooringBannerAds();
}

void AdsCaller::ShowBanner() {
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) return;
    if (ads->IsFlooringBannerAdAvailable()) {
        ads->ShowFlooringBanner();
        // Once the flooring unit is shown the simple one is no longer needed, and would share its
        // place.
        if (ads->IsBannerAdAvailable()) ads->DestroyBanner();
    } else if (!ads->IsBannerAdAvailable()) {
        RequestFlooringBanner();
    } else {
        // Only the simple banner is ready: show it now and try the flooring unit again in 60 s.
        // Each call that lands here restarts the 60 s.
        _bannerTime = 60.0f;
        _startBannerTimer = true;
        ads->ShowBanner();
    }
}

void AdsCaller::ShowRectBanner() {
    if (AdmobManager* admob = AdmobManager::Instance.Get()) admob->RequestRectBanner();
}

void AdsCaller::DestroyRectBanner() {
    if (AdmobManager* admob = AdmobManager::Instance.Get()) admob->DestroyRectBanner();
}

void AdsCaller::ShowRewardedAd() {
    if (_isRewardedAdCall) return;
    _isRewardedAdCall = true;
    // The guard opens by time, not by the ad's outcome: taps at 0 and 0.3 s make one request, a
    // tap at 0.6 s makes another.
    Invoke(&AdsCaller::SetRewardedBool, 0.5f);
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowRewardedAd();
}

void AdsCaller::SetRewardedBool() { _isRewardedAdCall = false; }

void AdsCaller::ShowAdUI() {
    AdsManager* ads = AdsManager::Instance.Get();
    // The overlay opens only with an interstitial loaded, so its count does not lead to nothing;
    // ShowInterstitialAd checks again when the count ends.
    if (ads && ads->IsInterstitialReady() && adsUI) adsUI->SetActive(true);
}

void AdsCaller::Describe(TypeRegistry& registry) {
    registry.Component<AdsCaller>("AdsCaller")
        .Field("adsUI", &AdsCaller::adsUI)
        .Field("_time", &AdsCaller::_time)
        .Field("_startTimer", &AdsCaller::_startTimer)
        .Field("_adReady", &AdsCaller::_adReady)
        .Field("_bannerTime", &AdsCaller::_bannerTime)
        .Field("_startBannerTimer", &AdsCaller::_startBannerTimer)
        .Field("_isRewardedAdCall", &AdsCaller::_isRewardedAdCall)
        .Method("StartAdTimer", &AdsCaller::StartAdTimer)
        .Method("EndAdTimer", &AdsCaller::EndAdTimer)
        .Method("ShowTimerAd", &AdsCaller::ShowTimerAd)
        .Method("ShowInterstitialAd", &AdsCaller::ShowInterstitialAd)
        .Method("StartBannerAdTimer", &AdsCaller::StartBannerAdTimer)
        .Method("RequestFlooringBanner", &AdsCaller::RequestFlooringBanner)
        .Method("ShowBanner", &AdsCaller::ShowBanner)
        .Method("ShowRectBanner", &AdsCaller::ShowRectBanner)
        .Method("DestroyRectBanner", &AdsCaller::DestroyRectBanner)
        .Method("ShowRewardedAd", &AdsCaller::ShowRewardedAd)
        .Method("SetRewardedBool", &AdsCaller::SetRewardedBool)
        .Method("ShowAdUI", &AdsCaller::ShowAdUI);
}

}  // namespace dd
