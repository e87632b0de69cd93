// One ad object of the local direct ad SDK.
#include "platform/sdk/DirectStandInAd.h"

#include <cmath>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/sdk/DirectAdStandIn.h"
#include "platform/sdk/SdkScreen.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Plays one ad from load to close, on timers and settings instead of a real network. LoadAd starts
// a timed load that ends in FinishLoad; for a full-screen ad Show then queues Present, which opens
// the overlay, and closing that runs Dismiss and returns the ad to Idle. A banner has no overlay:
// UpdateBox draws or removes its box according to the visible flag and the load state.
// Notifications pass through Raise, which drops them once the ad is destroyed.
constexpr const char* kSdk = "DirectAds";
// Indexed by the numeric value of DirectAdFormat, so the order must follow that enum.
constexpr std::array<const char*, 4> kFormatNames{"Rewarded", "Interstitial", "Banner", "AppOpen"};

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
glm::vec2 AnchorOf(DirectAdPosition position) {
    switch (position) {
        case DirectAdPosition::Top:
            return {0.5f, 1.0f};
        case DirectAdPosition::Bottom:
            return {0.5f, 0.0f};
        case DirectAdPosition::TopLeft:
            return {0.0f, 1.0f};
        case DirectAdPosition::TopRight:
            return {1.0f, 1.0f};
        case DirectAdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case DirectAdPosition::BottomRight:
            return {1.0f, 0.0f};
        case DirectAdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 1.0f};
}

EventLog::Data ErrorData(const DirectAdError& error) { return {{"code", error.code}, {"message", error.message}}; }

}  // namespace

DirectStandInAd::DirectStandInAd(DirectAdStandIn& sdk, DirectAdFormat format, std::string adUnitId)
    : _sdk(sdk), _format(format), _adUnitId(std::move(adUnitId)) {}

void DirectStandInAd::Place(DirectAdSize size, DirectAdPosition position) {
    _anchor = AnchorOf(position);
    _size = size == DirectAdSize::SmartBanner ? glm::vec2(1280.0f, 90.0f) : glm::vec2(600.0f, 500.0f);
    _box = _sdk.NextBox();
}

void DirectStandInAd::Note(const char* call, EventLog::Data data) const {
    EventLog::Data all{{"format", kFormatNames[static_cast<int>(_format)]}, {"adUnitId", _adUnitId}};
    // A bare {} from a caller arrives as null, which cannot be merged, so only objects are added.
    if (data.is_object()) all.update(data);
    EventLog::Write(kSdk, call, all);
}

template <class Event, class... Args>
void DirectStandInAd::Raise(const char* name, EventLog::Data data, Event& event, const Args&... args) {
    if (_destroyed) return;
    Note(name, std::move(data));
    // The task borrows the event and its arguments by reference, so they must stay alive until it
    // has run.
    _sdk.worker().Run([&] { event.Emit(args...); });
}

DirectAdValue DirectStandInAd::PaidValue() const {
    // Micros are millionths of a dollar: 0.0125 becomes 12500. Rounding keeps a product just under
    // a whole number from losing one.
    return {static_cast<int64_t>(std::llround(_sdk.settings().Number("revenueUsd") * 1e6)), "USD"};
}

void DirectStandInAd::LoadAd(const DirectAdRequest&) {
    // Read once, so the log entry and the check below judge the same state.
    const State state = _state;
    Note("LoadAd",
         {{"loading", state == State::Loading}, {"loaded", state == State::Loaded}, {"destroyed", _destroyed.load()}});
    // App-open ads arrive loaded; a destroyed ad, one on screen or one already loading takes no new load.
    if (_destroyed || _format == DirectAdFormat::AppOpen || state == State::Loading || state == State::Showing) return;
    _state = State::Loading;
    const int generation = ++_generation;
    // The task holds a shared pointer, so the ad outlives the wait even if the game lets go of it.
    MainThreadQueue::PostAfter(_sdk.settings().Number("direct.loadSeconds"),
                               [self = shared_from_this(), generation] { self->FinishLoad(generation); });
}

void DirectStandInAd::FinishLoad(int generation) {
    if (_destroyed || generation != _generation) return;
    const DirectAdError error = _sdk.LoadOutcome(_format, _adUnitId);
    if (error.code >= 0) {
        _state = State::Idle;
        Raise("OnAdFailedToLoad", ErrorData(error), onAdFailedToLoad, error);
        return;
    }
    // The state changes before the notification, so a handler that calls Show finds the ad loaded.
    _state = State::Loaded;
    _paid = false;
    Raise("OnAdLoaded", {}, onAdLoaded);
    if (_format == DirectAdFormat::Banner) UpdateBox();
}

void DirectStandInAd::Show() {
    Note("Show", {{"loaded", IsLoaded()}, {"destroyed", _destroyed.load()}});
    if (_destroyed) return;
    if (_format == DirectAdFormat::Banner) {
        _visible = true;
        UpdateBox();
        return;
    }
    // Both failures below are posted, so Show returns before the handler hears of them.
    if (!IsLoaded()) {
        MainThreadQueue::Post([self = shared_from_this()] {
            const DirectAdError error{DirectAdSdk::kNotReady, "The ad is not ready"};
            self->Raise("OnAdFailedToShow", ErrorData(error), self->onAdFailedToShow, error);
        });
        return;
    }
    if (const int code = _sdk.settings().Integer("direct.displayErrorCode"); code != 0) {
        _state = State::Idle;  // a failed show uses the ad up
        MainThreadQueue::Post([self = shared_from_this(), code] {
            const DirectAdError error{code, "The ad failed to show"};
            self->Raise("OnAdFailedToShow", ErrorData(error), self->onAdFailedToShow, error);
        });
        return;
    }
    // Set before Present runs, so a second Show or a LoadAd in between is turned down.
    _state = State::Showing;
    MainThreadQueue::Post([self = shared_from_this()] { self->Present(); });
}

void DirectStandInAd::Present() {
    // The ad may have been destroyed between Show and this queued step.
    if (_destroyed) return;
    const std::string title = std::string(kFormatNames[static_cast<int>(_format)]) + " ad\ndirect network";
    const bool opened =
        _sdk.screen().OpenOverlay(title, [self = shared_from_this()](bool completed) { self->Dismiss(completed); });
    if (!opened) {
        _state = State::Idle;
        const DirectAdError error{DirectAdSdk::kNotReady, "Another ad is on screen"};
        Raise("OnAdFailedToShow", ErrorData(error), onAdFailedToShow, error);
        return;
    }
    const DirectAdValue value = PaidValue();
    Raise("OnAdOpening", {}, onAdOpening);
    Raise("OnAdImpressionRecorded", {}, onAdImpressionRecorded);
    Raise("OnPaidEvent", {{"valueMicros", value.valueMicros}, {"currencyCode", value.currencyCode}}, onPaidEvent,
          value);
}

void DirectStandInAd::Dismiss(bool completed) {
    // Idle comes first, because LoadAd refuses an ad that is still Showing and a handler may want
    // to reload at once.
    _state = State::Idle;
    if (_format == DirectAdFormat::Rewarded && completed && _sdk.settings().Text("rewarded") == "watched") {
        const DirectReward reward{"Reward", 1.0};
        Raise("OnUserEarnedReward", {{"type", reward.type}, {"amount", reward.amount}}, onUserEarnedReward, reward);
    }
    Raise("OnAdClosed", {}, onAdClosed);
}

void DirectStandInAd::Hide() {
    Note("Hide");
    // Remembered even before the load ends: FinishLoad then leaves the box hidden until Show is
    // called.
    _visible = false;
    if (_format == DirectAdFormat::Banner) UpdateBox();
}

void DirectStandInAd::Destroy() {
    Note("Destroy", {{"destroyed", _destroyed.load()}});
    _destroyed = true;
    _state = State::Idle;
    if (_format == DirectAdFormat::Banner) _sdk.screen().HideBanner(_box);
}

void DirectStandInAd::UpdateBox() {
    if (_destroyed || !_visible || !IsLoaded()) {
        _sdk.screen().HideBanner(_box);
        return;
    }
    _sdk.screen().ShowBanner(_box, "Banner - direct network", _anchor, _size);
    // One impression and payment per load, made when the box first appears. The flag is set before
    // raising, so a handler that calls Show does not cause a second one.
    if (!_paid) {
        _paid = true;
        const DirectAdValue value = PaidValue();
        Raise("OnAdImpressionRecorded", {}, onAdImpressionRecorded);
        Raise("OnPaidEvent", {{"valueMicros", value.valueMicros}, {"currencyCode", value.currencyCode}}, onPaidEvent,
              value);
    }
}

}  // namespace dd
