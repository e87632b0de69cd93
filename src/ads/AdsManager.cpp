// The mediated ad SDK's adapter: start-up, reloading, banners and revenue reports.
#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdmobManager.h"
#include "ads/AppOpenAdManager.h"
#include "ads/Callbacks.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "platform/sdk/SdkHost.h"
#include "services/FirebaseManager.h"
#include "services/ServicesConfig.h"

namespace dd {
namespace {

// Connects the game to the mediated ad SDK, which reports its results through notifications. Start
// launches the SDK, and OnSdkInitialized then subscribes the revenue handler and sets up
// interstitials, rewarded videos and the flooring banner. Full-screen ads run in a loop of load,
// show and load again, with counters that stretch the wait after failed loads. Banners keep ready
// flags, which notifications set and AdsCaller reads. Showing a full-screen ad also raises a flag
// shared with AppOpenAdManager, which then skips its own ad on the next resume.
MediatedAdSdk& Sdk() { return SdkHost::MediatedAds(); }

// An empty configured value leaves the field's default from the header in place, so a build may
// configure only some of the identifiers.
void Take(std::string& field, const std::string& configured) {
    if (!configured.empty()) field = configured;
}

}  // namespace

// The configuration is read once, at construction; a later change to it does not reach a live
// component.
AdsManager::AdsManager() {
    const ServicesConfig& config = ServicesConfig::Get();
    Take(maxSdkKey, config.maxSdkKey);
    Take(interstitialAdUnitId, config.interstitialAdUnitId);
    Take(rewardedAdUnitId, config.rewardedAdUnitId);
    Take(flooringBannerAdUnitId, config.flooringBannerAdUnitId);
    Take(simpleBannerAdUnitId, config.simpleBannerAdUnitId);
    Take(MRecAdUnitId, config.MRecAdUnitId);
}

// The argument types come from the method pointer, so one template serves handlers with two or
// three parameters, provided each is a const reference. The return type is deduced as well, so
// this definition must stay above its first use in the file.
template <class... Args>
auto AdsManager::Handler(void (AdsManager::*method)(const Args&...)) {
    // The closure keeps a Ref and looks the manager up at each notification, because the SDK's
    // events may outlive this component; once it is gone the notification is dropped.
    return [self = Ref<AdsManager>(this), method](const Args&... args) {
        if (AdsManager* manager = self.Get()) (manager->*method)(args...);
    };
}

void AdsManager::Awake() {
    if (!Instance) Instance = this;
    DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    // Connected before InitializeSdk, so the notification cannot come while nobody listens. The
    // key likewise has to be set before initialisation begins.
    Sdk().onSdkInitialized.Connect([self = Ref<AdsManager>(this)] {
        if (AdsManager* manager = self.Get()) manager->OnSdkInitialized();
    });
    Sdk().SetSdkKey(maxSdkKey);
    Sdk().InitializeSdk();
}

void AdsManager::OnSdkInitialized() {
    Log::Write("MAX SDK Initialized");
    // Revenue handlers go in before the first ad is requested, so that no paid impression of those
    // ads is missed.
    RegisterPaidAdEvent();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeFlooringBannerAds();
}

// Interstitials.

void AdsManager::InitializeInterstitialAds() {
    // Listening comes before the first load, so that its result is not lost. Call this once: it
    // connects the handlers each time, whereas the banner set-up below remembers that it has done
    // so.
    Sdk().interstitial.onLoaded.Connect(Handler(&AdsManager::OnInterstitialLoaded));
    Sdk().interstitial.onLoadFailed.Connect(Handler(&AdsManager::OnInterstitialLoadFailed));
    Sdk().interstitial.onDisplayFailed.Connect(Handler(&AdsManager::OnInterstitialDisplayFailed));
    Sdk().interstitial.onHidden.Connect(Handler(&AdsManager::OnInterstitialHidden));
    LoadInterstitial();
}

bool AdsManager::IsInterstitialReady() { return Sdk().IsInterstitialReady(interstitialAdUnitId); }

void AdsManager::LoadInterstitial() { Sdk().LoadInterstitial(interstitialAdUnitId); }

void AdsManager::ShowInterstitial() {
    // Leaving before the shared flag is raised matters: with the flag up and no ad shown, the next
    // resume would use it up and skip an app-open ad for nothing. No event is sent here either,
    // since AdsCaller checks first and reports the miss.
    if (!Sdk().IsInterstitialReady(interstitialAdUnitId)) return;
    // The return from this ad is not a return from the home screen: no app-open ad then.
    AppOpenAdManager::isInterstialAdPresent = true;
    Sdk().ShowInterstitial(interstitialAdUnitId);
    SdkHost::Progression().AddAdEvent(AdAction::Show, AdType::Interstitial, "MAX", "Interstitial_MAX");
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get())
        firebase->ReportEvent(std::string(Name(AdAction::Show)) + "_" + std::string(Name(AdType::Interstitial)) +
                              "_MAX_Interstitial_MAX");
}

// The wait before the n-th retry in a row: 2, 4, 8 ... s, never more than two minutes, so ads come back soon after
// a long spell offline.
float AdsManager::RetryDelay(int attempt) {
    // The power is taken in double and capped before it is narrowed to float, so a long run of
    // failures cannot overflow. Attempt 1 gives 2 s, 6 gives 64 s, and 7 would give 128 s but is
    // held to 120 s. Callers pass 1 or more.
    return static_cast<float>(std::min(std::pow(2.0, attempt), static_cast<double>(kMaxRetrySeconds)));
}

void AdsManager::OnInterstitialLoaded(const std::string&, const Info&) {
    Log::Write("Interstitial loaded");
    // Ends the run of failures, so the next failed load waits 2 s again.
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailed(const std::string& unit, const Error& error) {
    Log::Write(unit + "InterstitialAdUnitId");
    Log::Write("Interstitial failed to load with error code: " + std::to_string(error.code));
    // Counted before the delay is worked out, so the first failure waits 2 s and the third 8 s.
    // The delayed load then reports its own result, which either resets the counter or comes back
    // here for the next step.
    ++interstitialRetryAttempt;
    Invoke(&AdsManager::LoadInterstitial, RetryDelay(interstitialRetryAttempt));
}

void AdsManager::OnInterstitialDisplayFailed(const std::string&, const Error& error, const Info&) {
    Log::Write("Interstitial failed to display with error code: " + std::to_string(error.code));
    // A failed display is not a failed load: a replacement is requested at once and the retry
    // counter stays as it is.
    LoadInterstitial();
}

void AdsManager::OnInterstitialHidden(const std::string&, const Info&) {
    Log::Write("Interstitial dismissed");
    // The shown ad is used up, so the next is fetched as soon as this one closes.
    LoadInterstitial();
}

// Rewarded videos.

void AdsManager::InitializeRewardedAds() {
    // Same order as for interstitials, and also for one call only. The reward has its own
    // notification apart from onHidden, so closing a video does not in itself grant anything.
    Sdk().rewarded.onLoaded.Connect(Handler(&AdsManager::OnRewardedAdLoaded));
    Sdk().rewarded.onLoadFailed.Connect(Handler(&AdsManager::OnRewardedAdLoadFailed));
    Sdk().rewarded.onDisplayFailed.Connect(Handler(&AdsManager::OnRewardedAdDisplayFailed));
    Sdk().rewarded.onDisplayed.Connect(Handler(&AdsManager::OnRewardedAdDisplayed));
    Sdk().rewarded.onClicked.Connect(Handler(&AdsManager::OnRewardedAdClicked));
    Sdk().rewarded.onHidden.Connect(Handler(&AdsManager::OnRewardedAdHidden));
    Sdk().rewarded.onReceivedReward.Connect(Handler(&AdsManager::OnRewardedAdReceivedReward));
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() { Sdk().LoadRewardedAd(rewardedAdUnitId); }

bool AdsManager::IsRewardedAdAvailable() { return Sdk().IsRewardedAdReady(rewardedAdUnitId); }

void AdsManager::ShowRewardedAd() {
    // With no mediated video ready, the request passes to AdmobManager. The return keeps the flag
    // and the Max event below for videos that this SDK shows.
    if (!Sdk().IsRewardedAdReady(rewardedAdUnitId)) {
        if (AdmobManager* admob = AdmobManager::Instance.Get()) admob->ShowRewardedAd();
        return;
    }
    AppOpenAdManager::isInterstialAdPresent = true;
    Sdk().ShowRewardedAd(rewardedAdUnitId);
    SdkHost::Progression().AddDesignEvent("Show_Max_Rewarded");
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get()) firebase->ReportEvent("Show_Max_Rewarded");
}

void AdsManager::OnRewardedAdLoaded(const std::string&, const Info&) {
    Log::Write("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailed(const std::string&, const Error& error) {
    Log::Write("Rewarded ad failed to load with error code: " + std::to_string(error.code));
    // Counted apart from interstitials, so failures of one kind do not lengthen the waits of the
    // other.
    ++rewardedRetryAttempt;
    Invoke(&AdsManager::LoadRewardedAd, RetryDelay(rewardedRetryAttempt));
}

void AdsManager::OnRewardedAdDisplayFailed(const std::string&, const Error& error, const Info&) {
    Log::Write("Rewarded ad failed to display with error code: " + std::to_string(error.code));
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayed(const std::string&, const Info&) {
    // Raised again although ShowRewardedAd has done so, because one resume clears it: a resume
    // between the request and the display would otherwise leave the return from the video open to
    // an app-open ad.
    AppOpenAdManager::isInterstialAdPresent = true;
    Log::Write("Rewarded ad displayed");
}

void AdsManager::OnRewardedAdClicked(const std::string&, const Info&) { Log::Write("Rewarded ad clicked"); }

void AdsManager::OnRewardedAdHidden(const std::string&, const Info&) {
    Log::Write("Rewarded ad dismissed");
    // Reloads whether or not the reward was earned.
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedReward(const std::string&, const MediatedReward&, const Info&) {
    // The reward's contents are not used: RewardedAdWatched takes no arguments, and the requester
    // has set Callbacks::adType beforehand.
    Callbacks::RewardedAdWatched();
    Log::Write("Rewarded ad received reward");
}

// Banners. Both handler sets take every banner notification, whichever unit it is about.

void AdsManager::InitializeFlooringBannerAds() {
    Log::Write(std::string("InitializeFlooringBannerAds Max: ") + (_isFlooringBannerInitialized ? "True" : "False"));
    // Done on every call, so this method also re-creates the unit for AdsCaller's retry; only the
    // subscriptions below happen once.
    Sdk().CreateBanner(flooringBannerAdUnitId, MediatedAdPosition::TopCenter);
    // All four components are zero, alpha included, so the background is transparent.
    Sdk().SetBannerBackgroundColor(flooringBannerAdUnitId, {0.0f, 0.0f, 0.0f, 0.0f});
    // The handlers sit on the SDK's shared banner events and not on the unit, so they go on
    // working after it is destroyed and re-created. Connecting them again would run each one twice
    // per notification.
    if (_isFlooringBannerInitialized) return;
    _isFlooringBannerInitialized = true;
    Sdk().banner.onLoaded.Connect(Handler(&AdsManager::OnFlooringBannerLoaded));
    Sdk().banner.onLoadFailed.Connect(Handler(&AdsManager::OnFlooringBannerLoadFailed));
    Sdk().banner.onCollapsed.Connect(Handler(&AdsManager::OnFlooringBannerCollapsed));
}

// Start-up does not create this fallback unit. Within this class it comes from
// OnFlooringBannerLoadFailed, either at once or through Invoke, which is why repeated calls must
// be harmless to the subscriptions.
void AdsManager::InitializeBannerAds() {
    Log::Write("InitializeSimpleBannerAds Max");
    Sdk().CreateBanner(simpleBannerAdUnitId, MediatedAdPosition::TopCenter);
    Sdk().SetBannerBackgroundColor(simpleBannerAdUnitId, {0.0f, 0.0f, 0.0f, 0.0f});
    if (_isBannerInitialized) return;
    _isBannerInitialized = true;
    Sdk().banner.onLoaded.Connect(Handler(&AdsManager::OnBannerLoaded));
    Sdk().banner.onLoadFailed.Connect(Handler(&AdsManager::OnBannerLoadFailed));
    Sdk().banner.onCollapsed.Connect(Handler(&AdsManager::OnBannerCollapsed));
}

void AdsManager::OnFlooringBannerLoaded(const std::string&, const Info&) {
    Log::Write("Max flooring banner is loaded");
    _isFlooringBannerReady = true;
    // With the counter at 0, the next failed load creates the simple unit at once instead of
    // waiting.
    bannerRetryAttempt = 0;
}

// These handlers hear the simple unit's failures too: the simple unit comes at once after the first failure, then,
// while every banner load fails (offline), after the same growing waits as the full-screen reloads.
void AdsManager::OnFlooringBannerLoadFailed(const std::string&, const Error&) {
    Log::Write("Max flooring banner is failed");
    _isFlooringBannerReady = false;
    // A creation is already queued. Failures that arrive meanwhile neither queue another nor raise
    // the counter, so the waits grow with each retry and not with each notification.
    if (IsInvoking(&AdsManager::InitializeBannerAds)) return;
    // The test sees the count before the increment. Failure 1 finds 0 and creates the unit at
    // once; failure 2 leaves the counter at 2 and waits RetryDelay(1), 2 s; failure 3 waits 4 s.
    // From failure 8 on, the wait stays at 120 s.
    if (bannerRetryAttempt++ == 0) InitializeBannerAds();
    else Invoke(&AdsManager::InitializeBannerAds, RetryDelay(bannerRetryAttempt - 1));
}

void AdsManager::OnFlooringBannerCollapsed(const std::string&, const Info&) {
    Log::Write("Max flooring banner is collapsed");
    // With the flag down, AdsCaller::ShowBanner passes over the flooring unit until a load
    // notification raises it again.
    _isFlooringBannerReady = false;
}

void AdsManager::OnBannerLoaded(const std::string&, const Info&) {
    Log::Write("Max simple banner is loaded");
    _isBannerReady = true;
}

void AdsManager::OnBannerLoadFailed(const std::string&, const Error&) {
    Log::Write("Max simple banner is failed");
    // Only the flag changes here. The retry belongs to OnFlooringBannerLoadFailed, which hears the
    // same failure; starting one here as well would double the requests.
    _isBannerReady = false;
}

void AdsManager::OnBannerCollapsed(const std::string&, const Info&) {
    Log::Write("Max simple banner is collapsed");
    _isBannerReady = false;
}

// These four act on their unit whatever the ready flags say; AdsCaller::ShowBanner checks the
// flags before it calls.
void AdsManager::ShowFlooringBanner() { Sdk().ShowBanner(flooringBannerAdUnitId); }
void AdsManager::ShowBanner() { Sdk().ShowBanner(simpleBannerAdUnitId); }
void AdsManager::HideFlooringBanner() { Sdk().HideBanner(flooringBannerAdUnitId); }
void AdsManager::HideBanner() { Sdk().HideBanner(simpleBannerAdUnitId); }

// The flag falls with the unit, so IsBannerAdAvailable does not offer a banner that is gone.
// _isBannerInitialized stays set, because the subscriptions outlast the unit and the next
// InitializeBannerAds must not repeat them.
void AdsManager::DestroyBanner() {
    _isBannerReady = false;
    Sdk().DestroyBanner(simpleBannerAdUnitId);
}

void AdsManager::DestroyFlooringBanner() {
    _isFlooringBannerReady = false;
    Sdk().DestroyBanner(flooringBannerAdUnitId);
}

void AdsManager::LoadFlooringBanner() {
    Log::Write("Loading Max Flooring Banner...");
    Sdk().LoadBanner(flooringBannerAdUnitId);
}

// The flag starts false, so the first toggle shows and the second hides. It follows toggles only:
// ShowFlooringBanner and HideFlooringBanner do not change it.
void AdsManager::ToggleFlooringBannerVisibility() {
    if (_isFlooringBannerShowing) Sdk().HideBanner(flooringBannerAdUnitId);
    else Sdk().ShowBanner(flooringBannerAdUnitId);
    _isFlooringBannerShowing = !_isFlooringBannerShowing;
}

void AdsManager::ToggleBannerVisibility() {
    if (_isBannerShowing) Sdk().HideBanner(simpleBannerAdUnitId);
    else Sdk().ShowBanner(simpleBannerAdUnitId);
    _isBannerShowing = !_isBannerShowing;
}

void AdsManager::ToggleMRecVisibility() {
    if (_isMRecShowing) Sdk().HideMRec(MRecAdUnitId);
    else Sdk().ShowMRec(MRecAdUnitId);
    _isMRecShowing = !_isMRecShowing;
}

// OnSdkInitialized does not call this, so the MREC has to be requested separately before it is
// shown; its revenue event is subscribed at start-up all the same.
void AdsManager::InitializeMRecAds() { Sdk().CreateMRec(MRecAdUnitId, MediatedAdPosition::TopLeft); }
void AdsManager::ShowMREC() { Sdk().ShowMRec(MRecAdUnitId); }
void AdsManager::HideMREC() { Sdk().HideMRec(MRecAdUnitId); }

// Revenue.

void AdsManager::RegisterPaidAdEvent() {
    // The list holds pointers so that Connect acts on the SDK's own event objects and not on
    // copies. Call this once, or each impression is reported again for every extra subscription.
    for (MediatedAdEvents* events : {&Sdk().interstitial, &Sdk().rewarded, &Sdk().banner, &Sdk().mrec})
        events->onRevenuePaid.Connect(Handler(&AdsManager::OnAdRevenuePaid));
}

void AdsManager::OnAdRevenuePaid(const std::string&, const Info& info) {
    const std::vector<AnalyticsParameter> parameters{{"ad_platform", std::string("AppLovin")},
                                                     {"ad_source", info.networkName},
                                                     {"ad_unit_name", info.adUnitIdentifier},
                                                     {"ad_format", info.adFormat},
                                                     {"value", info.revenue},
                                                     {"currency", std::string("USD")}};
    // Straight to the service, whether or not FirebaseManager has finished initialising.
    if (info.networkName != "AdMob") SdkHost::Analytics().LogEvent("ad_impression", parameters);
    // Sent for every network, AdMob included. An AdMob impression thus makes one analytics event,
    // and one from another network makes two with the same parameters.
    SdkHost::Analytics().LogEvent("paid_ad_impression", parameters);
    // The last value joins format and unit: format BANNER with unit abc gives BANNER_abc.
    SdkHost::Attribution().TrackAdRevenue(
        {"applovin_max_sdk", info.revenue, "USD", info.networkName, info.adFormat + "_" + info.adUnitIdentifier});
}

// Content refers to these members by the strings, so renaming a member in C++ must leave its
// string unchanged.
void AdsManager::Describe(TypeRegistry& registry) {
    registry.Component<AdsManager>("AdsManager")
        .Field("maxSdkKey", &AdsManager::maxSdkKey)
        .Field("interstitialAdUnitId", &AdsManager::interstitialAdUnitId)
        .Field("rewardedAdUnitId", &AdsManager::rewardedAdUnitId)
        .Field("flooringBannerAdUnitId", &AdsManager::flooringBannerAdUnitId)
        .Field("simpleBannerAdUnitId", &AdsManager::simpleBannerAdUnitId)
        .Field("MRecAdUnitId", &AdsManager::MRecAdUnitId)
        .Field("_isBannerShowing", &AdsManager::_isBannerShowing)
        .Field("_isBannerReady", &AdsManager::_isBannerReady)
        .Field("_isBannerInitialized", &AdsManager::_isBannerInitialized)
        .Field("_isFlooringBannerReady", &AdsManager::_isFlooringBannerReady)
        .Field("_isFlooringBannerShowing", &AdsManager::_isFlooringBannerShowing)
        .Field("_isFlooringBannerInitialized", &AdsManager::_isFlooringBannerInitialized)
        .Field("_isMRecShowing", &AdsManager::_isMRecShowing)
        .Field("interstitialRetryAttempt", &AdsManager::interstitialRetryAttempt)
        .Field("rewardedRetryAttempt", &AdsManager::rewardedRetryAttempt)
        .Field("bannerRetryAttempt", &AdsManager::bannerRetryAttempt)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Method("IsInterstitialReady", &AdsManager::IsInterstitialReady)
        .Method("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .Method("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .Method("IsRewardedAdAvailable", &AdsManager::IsRewardedAdAvailable)
        .Method("InitializeFlooringBannerAds", &AdsManager::InitializeFlooringBannerAds)
        .Method("InitializeBannerAds", &AdsManager::InitializeBannerAds)
        .Method("ShowFlooringBanner", &AdsManager::ShowFlooringBanner)
        .Method("ShowBanner", &AdsManager::ShowBanner)
        .Method("HideFlooringBanner", &AdsManager::HideFlooringBanner)
        .Method("HideBanner", &AdsManager::HideBanner)
        .Method("DestroyBanner", &AdsManager::DestroyBanner)
        .Method("DestroyFlooringBanner", &AdsManager::DestroyFlooringBanner)
        .Method("LoadFlooringBanner", &AdsManager::LoadFlooringBanner)
        .Method("ToggleFlooringBannerVisibility", &AdsManager::ToggleFlooringBannerVisibility)
        .Method("ToggleBannerVisibility", &AdsManager::ToggleBannerVisibility)
        .Method("ToggleMRecVisibility", &AdsManager::ToggleMRecVisibility)
        .Method("InitializeMRecAds", &AdsManager::InitializeMRecAds)
        .Method("ShowMREC", &AdsManager::ShowMREC)
        .Method("HideMREC", &AdsManager::HideMREC)
        .Method("RegisterPaidAdEvent", &AdsManager::RegisterPaidAdEvent);
}

}  // namespace dd
