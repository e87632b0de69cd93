// App-open ads: loading through the SDK's thread, the show rule and the resume rule.
#include "ads/AppOpenAdManager.h"

#include <chrono>

#include "ads/AdmobManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/sdk/DirectAdSdk.h"
#include "platform/sdk/SdkHost.h"
#include "services/ServicesConfig.h"

namespace dd {
namespace {

// Loads an app-open ad, tries to show it five seconds after start and whenever the app resumes,
// and fetches another after use. Load results and ad notifications arrive on the SDK's thread, so
// the held ad is swapped atomically and work on the manager is queued to the main thread. The
// shared gate tells a late load whether the manager still exists. Three flags can hold back a
// show: isShowingAd, toggle and isInterstialAdPresent.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

AppOpenAdManager::AppOpenAdManager() : AD_UNIT_ID(ServicesConfig::Get().AD_UNIT_ID), _gate(std::make_shared<Gate>()) {
    _gate->owner = this;
}

// Makes a handler that may be called on the SDK's thread. Arguments are copied into the queued
// task, as the references may end with the notification, and the manager is looked up only when
// the task runs.
template <class... Args, class Work>
auto AppOpenAdManager::OnMain(Work work) {
    DirectAdSdk* sdk = &SdkHost::DirectAds();
    return [sdk, self = Ref<AppOpenAdManager>(this), work](const Args&... args) {
        sdk->ExecuteInUpdate([self, work, args...] {
            if (AppOpenAdManager* manager = self.Get()) work(*manager, args...);
        });
    };
}

void AppOpenAdManager::Start() {
    LoadAd();
    // If the load takes longer than this, ShowAppOpenAd finds no ad and starts another load
    // instead.
    Invoke(&AppOpenAdManager::ShowAppOpenAd, 5.0f);
}

void AppOpenAdManager::OnDestroy() {
    // The lock waits for a load callback that is storing its ad; later callbacks find a null owner
    // and leave.
    std::lock_guard lock(_gate->mutex);
    _gate->owner = nullptr;
}

void AppOpenAdManager::LoadAd() {
    DirectAdSdk* sdk = &SdkHost::DirectAds();
    sdk->LoadAppOpenAd(AD_UNIT_ID, ScreenOrientation::Landscape, {},
                       [sdk, gate = _gate](std::shared_ptr<DirectAd> loaded, std::optional<DirectAdError> error) {
                           // On the SDK's thread. The log lines go to the main thread: the log is not shared.
                           if (error) {
                               sdk->ExecuteInUpdate([message = error->message] {
                                   Log::Write("Failed to load the ad. (reason: " + message + ")");
                               });
                               return;
                           }
                           {
                               // Held across both stores, so OnDestroy cannot finish between them.
                               // The captured gate keeps the mutex alive after the manager is
                               // gone.
                               std::lock_guard lock(gate->mutex);
                               if (!gate->owner) return;
                               gate->owner->ad.store(loaded);
                               gate->owner->loadTime.store(SdkClock::UtcNow());
                           }
                           sdk->ExecuteInUpdate([] { Log::Write("End Request  "); });
                       });
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (isShowingAd) {
        Log::Write("AppOpenAd ISShowingAd");
        return;
    }
    const std::shared_ptr<DirectAd> current = ad.load();
    if (!current) {
        Log::Write("AppOpenAd  ad == null");
        LoadAd();
        return;
    }
    // Once per ad object: a second call on the same ad must not report its impressions twice.
    if (_subscribed.lock() != current) {
        SubscribeHandlers(*current);
        // Recorded before toggle is tested, so a show held back below does not connect the
        // handlers again next time.
        _subscribed = current;
    }
    Log::Write(std::string("appOpen toggle:") + TrueFalse(toggle));
    if (!toggle) return;
    current->Show();
    // Holds back another show in the gap before onAdOpening raises isShowingAd.
    toggle = false;
    Invoke(&AppOpenAdManager::AppOpenToggle, 1.0f);
}

void AppOpenAdManager::SubscribeHandlers(DirectAd& shown) {
    // The first part of each handler runs at once on the SDK's thread; the rest on the main thread.
    auto presented = OnMain<>([](AppOpenAdManager&) { Log::Write("AppOpenAd presented."); });
    shown.onAdOpening.Connect([presented] {
        isShowingAd = true;
        presented();
    });
    auto dismissed = OnMain<>([](AppOpenAdManager& manager) {
        Log::Write("AppOpenAd dismissed.");
        // Dropping comes before loading, because DropAd takes whatever is held and could otherwise
        // destroy the new ad.
        manager.DropAd();
        manager.LoadAd();
    });
    shown.onAdClosed.Connect([dismissed] {
        isShowingAd = false;
        dismissed();
    });
    auto failed = OnMain<>([](AppOpenAdManager& manager) {
        Log::Write("AppOpenAd OnAdFailedToPresentFullScreenContent.");
        // No reload starts here; a later ShowAppOpenAd that finds no ad does that.
        manager.DropAd();
    });
    shown.onAdFailedToShow.Connect([failed](const DirectAdError&) {
        isShowingAd = false;
        failed();
    });
    shown.onAdImpressionRecorded.Connect(OnMain<>([](AppOpenAdManager& manager) {
        Log::Write("AppOpenAd recorded an impression.");
        manager.LoadAd();
    }));
    shown.onPaidEvent.Connect(AdmobManager::PaidHandler("interstitialID_All"));
}

void AppOpenAdManager::DropAd() {
    // Whatever ad is held now, even one loaded since the handler was queued.
    if (std::shared_ptr<DirectAd> held = ad.exchange(nullptr)) held->Destroy();
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    Log::Write(std::string("paused:") + TrueFalse(paused));
    if (paused) return;
    // One resume spends the flag: the return from an interstitial or rewarded video is skipped,
    // and the next resume tries an ad again.
    if (isInterstialAdPresent) {
        isInterstialAdPresent = false;
        return;
    }
    Log::Write("AppOpenAd show on pause:");
    ShowAppOpenAd();
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The age limit is exclusive: an ad exactly four hours old no longer counts.
    return ad.load() != nullptr && SdkClock::UtcNow() - loadTime.load() < std::chrono::hours(4);
}

void AppOpenAdManager::Describe(TypeRegistry& registry) {
    registry.Component<AppOpenAdManager>("AppOpenAdManager")
        .Field("AD_UNIT_ID", &AppOpenAdManager::AD_UNIT_ID)
        .Field("toggle", &AppOpenAdManager::toggle)
        .Method("LoadAd", &AppOpenAdManager::LoadAd)
        .Method("ShowAppOpenAd", &AppOpenAdManager::ShowAppOpenAd)
        .Method("AppOpenToggle", &AppOpenAdManager::AppOpenToggle);
}

}  // namespace dd
