// MediatedAdStandIn: the local mediated ad SDK. Loads finish after "mediated.loadSeconds" of real time,
// filled by "mediated.fill.<format>" (or failing with its error code, for unknown unit ids or no network);
// a shown interstitial or rewarded video covers the game through SdkScreen and pays one impression from
// the next network of "mediated.networks". Notifications come on the main thread. Owned by SdkHost.
#pragma once

#include <array>
#include <map>
#include <random>
#include <string>

#include "platform/engine/base/EventLog.h"
#include "platform/sdk/MediatedAdSdk.h"

namespace dd {

class SdkScreen;
class SdkSettings;

class MediatedAdStandIn : public MediatedAdSdk {
public:
    MediatedAdStandIn(const SdkSettings& settings, SdkScreen& screen);

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(kInterstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) override { return IsReady(kInterstitial, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override { Show(kInterstitial, adUnitId); }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(kRewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) override { return IsReady(kRewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(kRewarded, adUnitId); }

    void CreateBanner(const std::string& adUnitId, MediatedAdPosition position) override {
        Create(kBanner, adUnitId, position);
    }
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override { SetVisible(kBanner, adUnitId, true); }
    void HideBanner(const std::string& adUnitId) override { SetVisible(kBanner, adUnitId, false); }
    void DestroyBanner(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override { Load(kBanner, adUnitId); }

    void CreateMRec(const std::string& adUnitId, MediatedAdPosition position) override {
        Create(kMRec, adUnitId, position);
    }
    void ShowMRec(const std::string& adUnitId) override { SetVisible(kMRec, adUnitId, true); }
    void HideMRec(const std::string& adUnitId) override { SetVisible(kMRec, adUnitId, false); }

    // The key's form: 86 letters, digits, "-" and "_". Unit ids: 16 lowercase hexadecimal digits.
    static bool IsWellFormedSdkKey(const std::string& key);
    static bool IsWellFormedUnitId(const std::string& adUnitId);

private:
    enum Format { kInterstitial, kRewarded, kBanner, kMRec, kFormats };
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        State state = State::Idle;
        int generation = 0;    // bumped by each load and by destruction, so a stale load result is dropped
        bool visible = false;  // banners and MRECs: shown by the game
        bool paid = false;     // banners and MRECs: the loaded ad has made its impression
        int box = 0;           // SdkScreen box id
        MediatedAdPosition position = MediatedAdPosition::TopCenter;
        MediatedAdInfo info;  // of the ad loaded last
    };

    MediatedAdEvents& EventsOf(Format format);
    using UnitEvent = SdkEvent<std::string, MediatedAdInfo>;

    void Note(const std::string& call, const std::string& adUnitId, EventLog::Data data = EventLog::Data::object());
    void Raise(Format format, const char* what, UnitEvent MediatedAdEvents::*event, const std::string& adUnitId,
               const MediatedAdInfo& info);
    void RaiseFailure(Format format, const char* what, const std::string& adUnitId, const MediatedErrorInfo& error);
    void Load(Format format, const std::string& adUnitId);
    void FinishLoad(Format format, const std::string& adUnitId, int generation);
    bool IsReady(Format format, const std::string& adUnitId);
    void Show(Format format, const std::string& adUnitId);
    void Present(Format format, const std::string& adUnitId);
    void Dismiss(Format format, const std::string& adUnitId, bool completed);
    void Create(Format format, const std::string& adUnitId, MediatedAdPosition position);
    void SetVisible(Format format, const std::string& adUnitId, bool visible);
    void UpdateBox(Format format, const std::string& adUnitId, Unit& unit);

    const SdkSettings& _settings;
    SdkScreen& _screen;
    std::mt19937 _random;
    bool _keySet = false;
    bool _initialized = false;
    int _filled = 0;  // ads filled so far: picks the next network name
    int _nextBox = 1;
    std::array<std::map<std::string, Unit>, kFormats> _units;
};

}  // namespace dd
