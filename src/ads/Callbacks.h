// Callbacks: the reward dispatcher. The caller of a rewarded video stores a reward tag in `adType`;
// when an ad network reports the reward as earned, RewardedAdWatched runs the reward of that tag. All
// static; the component only keeps its holder object alive across scenes (Start). Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class TypeRegistry;

class Callbacks : public Behaviour {
public:
    static constexpr const char* kRewardItem = "RewardItem";
    static constexpr const char* kCoins500 = "500Coins";
    static constexpr const char* kCardReward = "CardReward";

    // The garage adds its reward handlers here while it is active (AddListener; the connection ends them).
    static inline EventHook OnRewardCoins500;
    static inline EventHook OnRewardItem;
    // Reward tag of the rewarded video requested last; none until the first request, never cleared.
    static inline std::optional<std::string> adType;

    void Start() override;

    // An ad network reports that the player earned the reward of the video shown last.
    static void RewardedAdWatched();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
