// The local mediated ad SDK: unit states, timed loads, the full-screen show and banner boxes.
#include "platform/sdk/MediatedAdStandIn.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Reachability.h"
#include "platform/sdk/SdkScreen.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Simulates ad units of four formats, each a record found by format and unit id that moves between
// idle, loading, ready and showing. Interstitial and rewarded units go through Load, FinishLoad,
// Show, Present and Dismiss, and each load serves one show. Banners and MRECs must be created
// first, load by themselves, and are drawn or removed by UpdateBox. Waits and deferred steps run
// through MainThreadQueue, and a generation number on each unit tells the latest load from older
// ones.
constexpr const char* kSdk = "MediatedAds";
// This table and the three after it are indexed by Format, so their order must follow that enum.
constexpr std::array<const char*, 4> kFormatNames{"INTER", "REWARDED", "BANNER", "MREC"};
// Completes a settings key, as in "mediated.fill.rewarded".
constexpr std::array<const char*, 4> kSettingNames{"interstitial", "rewarded", "banner", "mrec"};
// Completes call and notification names in the log: "Load" gives "LoadRewardedAd", and "On" with
// "Hidden" gives "OnRewardedAdHidden".
constexpr std::array<const char*, 4> kEventNames{"Interstitial", "RewardedAd", "Banner", "MRec"};
constexpr std::array<const char*, 4> kTitles{"Interstitial ad", "Rewarded video", "Banner", "MREC"};
// Indexed by State, in the order of its values.
constexpr std::array<const char*, 4> kStateNames{"idle", "loading", "ready", "showing"};
// Follows the order of MediatedAdPosition.
constexpr std::array<const char*, 7> kPositionNames{"TopLeft",    "TopCenter",    "TopRight",   "Centered",
                                                    "BottomLeft", "BottomCenter", "BottomRight"};

EventLog::Data InfoData(const MediatedAdInfo& info) {
    return {{"adUnitId", info.adUnitIdentifier},
            {"adFormat", info.adFormat},
            {"networkName", info.networkName},
            {"revenue", info.revenue}};
}

// x grows from left to right and y from bottom to top, so BottomRight is {1, 0}.
glm::vec2 AnchorOf(MediatedAdPosition position) {
    switch (position) {
        case MediatedAdPosition::TopLeft:
            return {0.0f, 1.0f};
        case MediatedAdPosition::TopCenter:
            return {0.5f, 1.0f};
        case MediatedAdPosition::TopRight:
            return {1.0f, 1.0f};
        case MediatedAdPosition::Centered:
            return {0.5f, 0.5f};
        case MediatedAdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case MediatedAdPosition::BottomCenter:
            return {0.5f, 0.0f};
        case MediatedAdPosition::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 1.0f};
}

}  // namespace

// The generator starts from the configured seed, so the same seed and the same order of loads
// repeat the same fills.
MediatedAdStandIn::MediatedAdStandIn(const SdkSettings& settings, SdkScreen& screen)
    : _settings(settings), _screen(screen), _random(static_cast<uint32_t>(settings.Integer("seed"))) {}

// The character is taken as unsigned because isalnum is undefined for negative values.
bool MediatedAdStandIn::IsWellFormedSdkKey(const std::string& key) {
    return key.size() == 86 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Sixteen lower-case hexadecimal digits: "0123456789abcdef" passes, the same in capitals does not.
bool MediatedAdStandIn::IsWellFormedUnitId(const std::string& adUnitId) {
    return adUnitId.size() == 16 && std::all_of(adUnitId.begin(), adUnitId.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

MediatedAdEvents& MediatedAdStandIn::EventsOf(Format format) {
    switch (format) {
        case kInterstitial:
            return interstitial;
        case kRewarded:
            return rewarded;
        case kBanner:
            return banner;
        default:
            return mrec;
    }
}

void MediatedAdStandIn::Note(const std::string& call, const std::string& adUnitId, EventLog::Data data) {
    EventLog::Data all{{"adUnitId", adUnitId}};
    // Fields in data replace those of the same name; null is skipped because merging it would
    // throw.
    if (data.is_object()) all.update(data);
    EventLog::Write(kSdk, call, all);
}

// The member pointer names the event and the format picks the set: kRewarded with onLoaded emits
// rewarded.onLoaded. The log entry comes first, so it precedes calls made by the handlers.
void MediatedAdStandIn::Raise(Format format, const char* what, UnitEvent MediatedAdEvents::*event,
                              const std::string& adUnitId, const MediatedAdInfo& info) {
    EventLog::Write(kSdk, std::string("On") + kEventNames[format] + what, InfoData(info));
    (EventsOf(format).*event).Emit(adUnitId, info);
}

void MediatedAdStandIn::RaiseFailure(Format format, const char* what, const std::string& adUnitId,
                                     const MediatedErrorInfo& error) {
    EventLog::Write(kSdk, std::string("On") + kEventNames[format] + what,
                    {{"adUnitId", adUnitId}, {"code", error.code}, {"message", error.message}});
    MediatedAdEvents& events = EventsOf(format);
    // The text also selects the event: exactly "LoadFailed" means a failed load, and other text
    // counts as a failed display.
    if (std::string(what) == "LoadFailed") {
        events.onLoadFailed.Emit(adUnitId, error);
    } else {
        // No impression was made, so the network is empty and the revenue zero.
        MediatedAdInfo info{adUnitId, kFormatNames[format], "", 0.0};
        events.onDisplayFailed.Emit(adUnitId, error, info);
    }
}

void MediatedAdStandIn::SetSdkKey(const std::string& key) {
    // The key itself never goes into the event log.
    _keySet = IsWellFormedSdkKey(key);
    // Each call judges the key afresh, so a malformed key cancels an earlier good one.
    EventLog::Write(kSdk, "SetSdkKey", {{"key", key.empty() ? "missing" : _keySet ? "well-formed" : "malformed"}});
}

void MediatedAdStandIn::InitializeSdk() {
    EventLog::Write(kSdk, "InitializeSdk", {{"initialized", _initialized}});
    if (_initialized) return;
    MainThreadQueue::PostAfter(_settings.Number("mediated.initSeconds"), [this] {
        // Two calls before the first timer fires start two timers; this check lets only one of
        // them raise the event.
        if (_initialized) return;
        _initialized = true;
        EventLog::Write(kSdk, "OnSdkInitialized");
        onSdkInitialized.Emit();
    });
}

void MediatedAdStandIn::Load(Format format, const std::string& adUnitId) {
    const bool isView = format == kBanner || format == kMRec;
    auto found = _units[format].find(adUnitId);
    // A view has to exist before it can be loaded; a full-screen unit gets its record on its first
    // load.
    if (isView && found == _units[format].end()) {
        Note(std::string("Load") + kEventNames[format], adUnitId, {{"created", false}});
        return;
    }
    Unit& unit = _units[format][adUnitId];
    Note(std::string("Load") + kEventNames[format], adUnitId, {{"state", kStateNames[static_cast<int>(unit.state)]}});
    // A full-screen ad that is loading, loaded or on screen is not loaded again; a view reloads.
    if (!isView && unit.state != State::Idle) return;
    unit.state = State::Loading;
    // A view may be reloaded while a load is pending. After Create starts load 1 and LoadBanner
    // starts load 2, the timer carrying 1 no longer matches in FinishLoad and is dropped.
    const int generation = ++unit.generation;
    MainThreadQueue::PostAfter(_settings.Number("mediated.loadSeconds"),
                               [this, format, adUnitId, generation] { FinishLoad(format, adUnitId, generation); });
}

void MediatedAdStandIn::FinishLoad(Format format, const std::string& adUnitId, int generation) {
    auto it = _units[format].find(adUnitId);
    if (it == _units[format].end() || it->second.generation != generation) return;
    Unit& unit = it->second;
    const std::string setting = std::string("mediated.fill.") + kSettingNames[format];
    MediatedErrorInfo error;
    // Conditions are judged when the load ends, not when it starts, so a load begun before
    // initialisation can still succeed. The first cause that applies is reported. The random draw
    // comes last and lies from 0 up to but not including 1: with a fill of 0.3, a draw of 0.29 is
    // filled and 0.3 is not; a fill of 1 always succeeds.
    if (!_initialized) error = {kNotInitialized, "The SDK is not initialized"};
    else if (!IsWellFormedUnitId(adUnitId)) error = {kInvalidAdUnit, "Invalid ad unit id"};
    else if (Reachability::Current() == NetworkReachability::NotReachable)
        error = {kNoNetwork, "No network connection"};
    else if (std::uniform_real_distribution<double>(0.0, 1.0)(_random) >= _settings.Number(setting))
        error = {_settings.Integer("mediated.loadErrorCode"), "No fill"};
    // Zero means filled, so the configured load error code must be non-zero to count as a failure.
    if (error.code != 0) {
        unit.state = State::Idle;
        RaiseFailure(format, "LoadFailed", adUnitId, error);
        return;
    }
    const auto& networks = _settings.At("mediated.networks");
    // Networks take turns across all formats: with three of them, a counter of 4 picks index 1. An
    // empty list is tested first, which avoids a remainder by zero.
    const std::string network = networks.empty() ? "" : networks[_filled++ % networks.size()].get<std::string>();
    unit.info = {adUnitId, kFormatNames[format], network, _settings.Number("revenueUsd")};
    // State and info are complete before the notification, so its handler can show the ad straight
    // away.
    unit.state = State::Ready;
    unit.paid = false;
    Raise(format, "Loaded", &MediatedAdEvents::onLoaded, adUnitId, unit.info);
    if (format == kBanner || format == kMRec) UpdateBox(format, adUnitId, unit);
}

bool MediatedAdStandIn::IsReady(Format format, const std::string& adUnitId) {
    // Looked up with find, so asking about an unknown unit does not create it.
    auto it = _units[format].find(adUnitId);
    const bool ready = it != _units[format].end() && it->second.state == State::Ready;
    Note(std::string("Is") + kEventNames[format] + "Ready", adUnitId, {{"ready", ready}});
    return ready;
}

void MediatedAdStandIn::Show(Format format, const std::string& adUnitId) {
    auto it = _units[format].find(adUnitId);
    const bool ready = it != _units[format].end() && it->second.state == State::Ready;
    Note(std::string("Show") + kEventNames[format], adUnitId, {{"ready", ready}});
    // This also catches a unit already on screen, since Showing is not Ready. The failure is
    // posted, so Show returns before the handlers run.
    if (!ready) {
        MainThreadQueue::Post([this, format, adUnitId] {
            RaiseFailure(format, "DisplayFailed", adUnitId, {kNotReady, "The ad is not ready"});
        });
        return;
    }
    Unit& unit = it->second;
    // A non-zero setting makes full-screen shows fail with that code.
    if (const int code = _settings.Integer("mediated.displayErrorCode"); code != 0) {
        unit.state = State::Idle;  // a failed display uses the ad up
        MainThreadQueue::Post([this, format, adUnitId, code] {
            RaiseFailure(format, "DisplayFailed", adUnitId, {code, "The ad failed to display"});
        });
        return;
    }
    // Set at once rather than in Present, so a second Show or a Load in the same frame is refused.
    unit.state = State::Showing;
    // The ad's activity comes to the front a moment later, as on a phone: at the end of this frame.
    MainThreadQueue::Post([this, format, adUnitId] { Present(format, adUnitId); });
}

void MediatedAdStandIn::Present(Format format, const std::string& adUnitId) {
    Unit& unit = _units[format][adUnitId];
    const std::string title = std::string(kTitles[format]) + "\n" + unit.info.networkName;
    // The second callback reports clicks and looks the unit up again each time instead of keeping
    // a reference.
    const bool opened = _screen.OpenOverlay(
        title, [this, format, adUnitId](bool completed) { Dismiss(format, adUnitId, completed); },
        [this, format, adUnitId] {
            Raise(format, "Clicked", &MediatedAdEvents::onClicked, adUnitId, _units[format][adUnitId].info);
        });
    // The overlay was refused, so Dismiss will not follow; the unit goes back to Idle here and
    // needs a new load.
    if (!opened) {
        unit.state = State::Idle;
        RaiseFailure(format, "DisplayFailed", adUnitId, {kNotReady, "Another ad is on screen"});
        return;
    }
    Raise(format, "Displayed", &MediatedAdEvents::onDisplayed, adUnitId, unit.info);
    // A full-screen ad is paid once per show, when it opens; the paid flag serves only views.
    Raise(format, "RevenuePaid", &MediatedAdEvents::onRevenuePaid, adUnitId, unit.info);
}

void MediatedAdStandIn::Dismiss(Format format, const std::string& adUnitId, bool completed) {
    Unit& unit = _units[format][adUnitId];
    // Idle before any handler runs, so one that reacts to Hidden can load the next ad immediately.
    unit.state = State::Idle;
    // Copied, so both notifications describe the ad just closed whatever the handlers do to the
    // unit.
    const MediatedAdInfo info = unit.info;
    // The reward needs a rewarded unit, an overlay that reports completion and the setting
    // "watched". It is raised before Hidden, so the game knows the result by the time the ad
    // closes.
    if (format == kRewarded && completed && _settings.Text("rewarded") == "watched") {
        const MediatedReward reward{"Reward", 1};
        EventLog::Write(kSdk, "OnRewardedAdReceivedReward",
                        {{"adUnitId", adUnitId}, {"label", reward.label}, {"amount", reward.amount}});
        rewarded.onReceivedReward.Emit(adUnitId, reward, info);
    }
    Raise(format, "Hidden", &MediatedAdEvents::onHidden, adUnitId, info);
}

void MediatedAdStandIn::Create(Format format, const std::string& adUnitId, MediatedAdPosition position) {
    Note(std::string("Create") + kEventNames[format], adUnitId,
         {{"position", kPositionNames[static_cast<int>(position)]}});
    Unit& unit = _units[format][adUnitId];
    // The old box goes first, because its number is lost in the reset below. Zero means the unit
    // has no box yet.
    if (unit.box) _screen.HideBanner(unit.box);
    // Carried over the reset so that a pending load stays outdated: a unit created twice goes from
    // 1 to 2, and the first timer, still carrying 1, is dropped. Starting again from zero would
    // let both timers match.
    const int generation = unit.generation;
    unit = Unit{};
    unit.generation = generation;
    unit.position = position;
    unit.box = _nextBox++;
    // A view loads by itself once created.
    unit.state = State::Loading;
    const int loading = ++unit.generation;
    MainThreadQueue::PostAfter(_settings.Number("mediated.loadSeconds"),
                               [this, format, adUnitId, loading] { FinishLoad(format, adUnitId, loading); });
}

void MediatedAdStandIn::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    // The colour is only logged; it is neither stored in the unit nor passed to the screen.
    Note("SetBannerBackgroundColor", adUnitId, {{"color", {color.r, color.g, color.b, color.a}}});
}

void MediatedAdStandIn::SetVisible(Format format, const std::string& adUnitId, bool visible) {
    auto it = _units[format].find(adUnitId);
    Note(std::string(visible ? "Show" : "Hide") + kEventNames[format], adUnitId,
         {{"created", it != _units[format].end()}});
    if (it == _units[format].end()) return;
    // Remembered whatever the load state, so a view hidden while loading stays hidden when
    // FinishLoad updates the box.
    it->second.visible = visible;
    UpdateBox(format, adUnitId, it->second);
}

void MediatedAdStandIn::UpdateBox(Format format, const std::string& adUnitId, Unit& unit) {
    // A box needs both a visible unit and a ready ad. During a reload the unit is not ready, so a
    // Show or Hide call then takes the box down until the load succeeds.
    if (!unit.visible || unit.state != State::Ready) {
        _screen.HideBanner(unit.box);
        return;
    }
    const glm::vec2 size = format == kBanner ? glm::vec2(728.0f, 90.0f) : glm::vec2(600.0f, 500.0f);
    _screen.ShowBanner(unit.box, std::string(kTitles[format]) + " - " + unit.info.networkName, AnchorOf(unit.position),
                       size);
    // Revenue counts once per load, when the box is first shown; hiding and showing it again adds
    // nothing, and FinishLoad clears the flag. It is set before raising, so a handler that shows
    // the banner again is not paid twice.
    if (!unit.paid) {
        unit.paid = true;
        Raise(format, "RevenuePaid", &MediatedAdEvents::onRevenuePaid, adUnitId, unit.info);
    }
}

void MediatedAdStandIn::DestroyBanner(const std::string& adUnitId) {
    auto it = _units[kBanner].find(adUnitId);
    Note("DestroyBanner", adUnitId, {{"created", it != _units[kBanner].end()}});
    if (it == _units[kBanner].end()) return;
    // The box number is stored in the unit, so the box must be removed before the unit is erased.
    _screen.HideBanner(it->second.box);
    _units[kBanner].erase(it);  // a load still under way finds no unit and is dropped
}

}  // namespace dd
