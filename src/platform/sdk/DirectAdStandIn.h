// DirectAdStandIn: the local direct ad SDK. It finishes initialisation after "direct.initSeconds" and
// loads after "direct.loadSeconds" of real time, filled by "direct.fill.<format>"; a shown full-screen ad
// covers the game through SdkScreen. Every callback and notification is raised on its own worker thread
// (SdkWorker); the event executor posts to the MainThreadQueue. Call it from the main thread. Owned by SdkHost.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "platform/sdk/DirectAdSdk.h"
#include "platform/sdk/SdkWorker.h"

namespace dd {

class SdkScreen;
class SdkSettings;
class DirectStandInAd;

class DirectAdStandIn : public DirectAdSdk {
public:
    DirectAdStandIn(const SdkSettings& settings, SdkScreen& screen);

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<DirectAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<DirectAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<DirectAd> CreateBannerView(const std::string& adUnitId, DirectAdSize size,
                                               DirectAdPosition position) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const DirectAdRequest& request,
                       AppOpenLoaded onLoaded) override;
    void ExecuteInUpdate(std::function<void()> action) override;

    // The unit id form: an 11-character publisher prefix, 16 digits, "/", 10 digits.
    static constexpr std::string_view kPublisherPrefix = "dd-ads-pub-";
    static bool IsWellFormedUnitId(const std::string& adUnitId);

    // For its ad objects.
    const SdkSettings& settings() const { return _settings; }
    SdkScreen& screen() { return _screen; }
    SdkWorker& worker() { return _worker; }
    // Why a load of `format` for the unit fails now, or no error (code -1) when it is filled.
    DirectAdError LoadOutcome(DirectAdFormat format, const std::string& adUnitId);
    int NextBox() { return _nextBox++; }

private:
    std::shared_ptr<DirectStandInAd> Make(DirectAdFormat format, const std::string& adUnitId);

    const SdkSettings& _settings;
    SdkScreen& _screen;
    std::mt19937 _random;
    bool _initialized = false;
    int _nextBox = 1000;  // apart from the mediated SDK's boxes
    SdkWorker _worker;    // last: its thread stops before the rest goes
};

}  // namespace dd
