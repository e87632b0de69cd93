// AdsCaller: the one door through which game code asks for ads — the screen countdown interstitial
// (armed when a screen opens, shown on leaving only once it has run out), the top-banner choice with its
// 60 s retry, the 0.5 s guard against double rewarded requests and the report of a missing interstitial.
// Uses Awake (becomes Instance, the newest wins) and Update (the two countdowns). Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

class AdsCaller : public Behaviour {
public:
    Ref<GameObject> adsUI;  // the countdown overlay (carries AdsUI)
    static inline Ref<AdsCaller> Instance;

    void Awake() override;
    void Update() override;

    void StartAdTimer(float interval);  // seconds of game time
    void EndAdTimer();
    void ShowTimerAd();
    void ShowInterstitialAd();
    void StartBannerAdTimer(float interval);
    void RequestFlooringBanner();
    void ShowBanner();
    void ShowRectBanner();
    void DestroyRectBanner();
    // The caller sets Callbacks::adType first.
    void ShowRewardedAd();
    void SetRewardedBool();
    void ShowAdUI();

    static void Describe(TypeRegistry& registry);

private:
    float _time = 0.0f;        // seconds left on the interstitial countdown
    bool _startTimer = false;  // the interstitial countdown is running
    bool _adReady = false;     // it has run out: the next ShowTimerAd shows an interstitial
    float _bannerTime = 0.0f;  // seconds until the top banner tries its preferred unit again
    bool _startBannerTimer = false;
    bool _isRewardedAdCall = false;  // a rewarded video was asked for less than 0.5 s ago
};

}  // namespace dd
