// AppOpenAdManager: an app-open ad of the direct ad SDK, shown 5 s after start and whenever the player
// returns to the game — unless the return ends a full-screen ad or the review the game itself started
// (isInterstialAdPresent). Keeps one ad loaded and loads the next after each use. The SDK's callback
// thread writes the loaded ad, its load time and isShowingAd, so those are atomic; all else runs on the
// main thread. Uses Start, OnApplicationPause and OnDestroy. Lives on a persistent object.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/sdk/DirectAd.h"
#include "platform/sdk/SdkClock.h"

namespace dd {

class TypeRegistry;

class AppOpenAdManager : public Behaviour {
public:
    AppOpenAdManager();  // the unit identifier comes from the build's configuration (ServicesConfig)

    // Set when the game shows an interstitial or rewarded video or starts the review; the next return
    // to the game clears it instead of showing an app-open ad.
    static inline std::atomic<bool> isInterstialAdPresent{false};
    std::string AD_UNIT_ID;
    std::atomic<std::shared_ptr<DirectAd>> ad;  // the loaded ad, or null
    static inline std::atomic<bool> isShowingAd{false};
    std::atomic<SdkClock::TimePoint> loadTime{};  // when `ad` finished loading (UTC)
    bool toggle = true;                           // a show is allowed now; false for 1 s after each show

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAppOpenAd();
    void AppOpenToggle() { toggle = true; }
    // An ad is loaded and less than 4 hours old.
    bool IsAdAvailable() const;

    static void Describe(TypeRegistry& registry);

private:
    // The load completion writes `ad` and `loadTime` from the SDK's thread; it goes through this gate,
    // which OnDestroy closes, so it never writes into a component that is gone.
    struct Gate {
        std::mutex mutex;
        AppOpenAdManager* owner;
    };
    template <class... Args, class Work>
    auto OnMain(Work work);
    void SubscribeHandlers(DirectAd& shown);
    void DropAd();

    std::shared_ptr<Gate> _gate;
    std::weak_ptr<DirectAd> _subscribed;  // the ad the handlers are on (main thread only)
};

}  // namespace dd
