// The local direct ad SDK: initialisation, ad objects and the app-open load.
#include "platform/sdk/DirectAdStandIn.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Reachability.h"
#include "platform/sdk/DirectStandInAd.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Imitates an ad SDK with delays, a log and settings that decide how loads end. Initialisation and
// app-open loads wait on the main-thread queue, then hand their callbacks to the worker. The
// create calls return an ad at once without checking its unit id; LoadOutcome judges the id when a
// load is decided. Work given to ExecuteInUpdate goes the other way, onto the main-thread queue.
constexpr const char* kSdk = "DirectAds";
// Indexed by DirectAdFormat, so the order must follow that enum: AppOpen is 3 and reads the last
// entry.
constexpr std::array<const char*, 4> kFillSettings{"direct.fill.rewarded", "direct.fill.interstitial",
                                                   "direct.fill.banner", "direct.fill.appOpen"};

// True for empty text too, so the caller must check the length. Taking unsigned char keeps
// negative values away from isdigit.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// The seed comes from the settings, so a run with the same seed and the same order of loads draws
// the same fills.
DirectAdStandIn::DirectAdStandIn(const SdkSettings& settings, SdkScreen& screen)
    : _settings(settings), _screen(screen), _random(static_cast<uint32_t>(settings.Integer("seed")) + 1) {}

// Accepts the prefix, 16 digits, a slash and 10 digits: 16 + 1 + 10 = 27 characters after the
// prefix. The size is tested first, which keeps the index and both substr calls in range.
bool DirectAdStandIn::IsWellFormedUnitId(const std::string& adUnitId) {
    const size_t p = kPublisherPrefix.size();
    return adUnitId.size() == p + 27 && adUnitId.starts_with(kPublisherPrefix) &&
           AllDigits(std::string_view(adUnitId).substr(p, 16)) && adUnitId[p + 16] == '/' &&
           AllDigits(std::string_view(adUnitId).substr(p + 17));
}

void DirectAdStandIn::Initialize(std::function<void()> onComplete) {
    EventLog::Write(kSdk, "Initialize", {{"initialized", _initialized}});
    MainThreadQueue::PostAfter(_settings.Number("direct.initSeconds"), [this, onComplete = std::move(onComplete)] {
        // Set before the callback runs, so a load decided from then on passes the first check of
        // LoadOutcome.
        _initialized = true;
        EventLog::Write(kSdk, "OnInitializationComplete");
        if (onComplete) _worker.Run(onComplete);
    });
}

std::shared_ptr<DirectStandInAd> DirectAdStandIn::Make(DirectAdFormat format, const std::string& adUnitId) {
    return std::make_shared<DirectStandInAd>(*this, format, adUnitId);
}

std::shared_ptr<DirectAd> DirectAdStandIn::CreateRewardedAd(const std::string& adUnitId) {
    EventLog::Write(kSdk, "CreateRewardedAd", {{"adUnitId", adUnitId}});
    return Make(DirectAdFormat::Rewarded, adUnitId);
}

std::shared_ptr<DirectAd> DirectAdStandIn::CreateInterstitialAd(const std::string& adUnitId) {
    EventLog::Write(kSdk, "CreateInterstitialAd", {{"adUnitId", adUnitId}});
    return Make(DirectAdFormat::Interstitial, adUnitId);
}

std::shared_ptr<DirectAd> DirectAdStandIn::CreateBannerView(const std::string& adUnitId, DirectAdSize size,
                                                            DirectAdPosition position) {
    EventLog::Write(kSdk, "CreateBannerView",
                    {{"adUnitId", adUnitId},
                     {"size", size == DirectAdSize::SmartBanner ? "SmartBanner" : "MediumRectangle"},
                     {"position", static_cast<int>(position)}});
    // Held as the concrete type because Place is not part of the DirectAd interface.
    auto view = Make(DirectAdFormat::Banner, adUnitId);
    view->Place(size, position);
    return view;
}

DirectAdError DirectAdStandIn::LoadOutcome(DirectAdFormat format, const std::string& adUnitId) {
    if (!_initialized) return {kInternalError, "The SDK has not finished initialising"};
    if (!IsWellFormedUnitId(adUnitId)) return {kInvalidRequest, "Invalid ad unit id"};
    if (Reachability::Current() == NetworkReachability::NotReachable) return {kNetworkError, "Network error"};
    // The draw lies in [0, 1), so a fill of 0 fails every time and a fill of 1 never does; with
    // 0.25, a draw of 0.2 loads and 0.25 does not. Loads refused above use up no draw.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(_random) >=
        _settings.Number(kFillSettings[static_cast<int>(format)]))
        return {_settings.Integer("direct.loadErrorCode"), "No fill"};
    // Success is -1 because 0 is already kInternalError. The "direct.loadErrorCode" setting must
    // therefore not be negative, or LoadAppOpenAd would take an unfilled load for a loaded one.
    return {-1, ""};
}

void DirectAdStandIn::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const DirectAdRequest&,
                                    AppOpenLoaded onLoaded) {
    EventLog::Write(kSdk, "LoadAppOpenAd",
                    {{"adUnitId", adUnitId},
                     {"orientation", orientation == ScreenOrientation::Landscape ? "Landscape" : "Portrait"}});
    MainThreadQueue::PostAfter(
        _settings.Number("direct.loadSeconds"), [this, adUnitId, onLoaded = std::move(onLoaded)] {
            // Decided after the delay, so a load requested before initialisation finished can
            // still succeed if it has finished by now.
            const DirectAdError error = LoadOutcome(DirectAdFormat::AppOpen, adUnitId);
            if (error.code >= 0) {
                EventLog::Write(kSdk, "OnAppOpenAdFailedToLoad",
                                {{"adUnitId", adUnitId}, {"code", error.code}, {"message", error.message}});
                // The lambda borrows locals by reference, so Run must not return before the
                // callback has ended.
                _worker.Run([&] { onLoaded(nullptr, error); });
                return;
            }
            auto ad = Make(DirectAdFormat::AppOpen, adUnitId);
            // Marked before the callback receives it, since app-open ads arrive loaded and have no
            // LoadAd step.
            ad->MarkLoaded();
            EventLog::Write(kSdk, "OnAppOpenAdLoaded", {{"adUnitId", adUnitId}});
            _worker.Run([&] { onLoaded(ad, std::nullopt); });
        });
}

void DirectAdStandIn::ExecuteInUpdate(std::function<void()> action) { MainThreadQueue::Post(std::move(action)); }

}  // namespace dd
