// ProgressionAnalytics: the progression-analytics SDK — initialise, then progression events (a level
// started, completed or failed), ad events (action, ad type, SDK name, placement) and design events.
// The game builds event names from the enumerations' names (Name below). Reached through SdkHost.
#pragma once

#include <array>
#include <string_view>

namespace dd {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

inline std::string_view Name(ProgressionStatus status) {
    constexpr std::array<std::string_view, 4> names{"Undefined", "Start", "Complete", "Fail"};
    return names[static_cast<size_t>(status)];
}
inline std::string_view Name(AdAction action) {
    constexpr std::array<std::string_view, 7> names{"Undefined",      "Clicked", "Show",  "FailedShow",
                                                    "RewardReceived", "Request", "Loaded"};
    return names[static_cast<size_t>(action)];
}
inline std::string_view Name(AdType type) {
    constexpr std::array<std::string_view, 7> names{"Undefined",    "Video",     "RewardedVideo", "Playable",
                                                    "Interstitial", "OfferWall", "Banner"};
    return names[static_cast<size_t>(type)];
}

class ProgressionAnalytics {
public:
    virtual ~ProgressionAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void AddAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) = 0;
    virtual void AddDesignEvent(std::string_view eventName) = 0;
};

}  // namespace dd
