// Reward dispatch by tag.
#include "ads/Callbacks.h"

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "platform/sdk/SdkHost.h"

namespace dd {
namespace {

// The card reward game is found by its registered name, so the dispatcher does not depend on the
// economy code: the first active "CardReward" component of the loaded scenes gets "Reward".
void RewardCardGame() {
    const TypeRegistry* registry = Resources::Registry();
    const TypeInfo* type = registry ? registry->Find("CardReward") : nullptr;
    const TypeInfo* owner = nullptr;
    const MethodInfo* reward = type ? type->FindMethod("Reward", &owner) : nullptr;
    if (!reward || !reward->parameters.empty()) return;
    Component* game = nullptr;
    World::Current().VisitActive([&](GameObject& object) { return (game = object.GetComponent(*type)) != nullptr; });
    if (game) reward->invoke(owner->cast(*game), {});
}

}  // namespace

void Callbacks::Start() { DontDestroyOnLoad(gameObject()); }

void Callbacks::RewardedAdWatched() {
    if (!adType) return;
    if (*adType == kRewardItem) {
        if (OnRewardItem.ListenerCount() > 0) OnRewardItem.Invoke();
        SdkHost::Progression().AddAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "Max", "RewardItem");
    } else if (*adType == kCoins500) {
        if (OnRewardCoins500.ListenerCount() > 0) OnRewardCoins500.Invoke();
        SdkHost::Progression().AddAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "Max",
                                          "VideoReward_500Coins");
    } else if (*adType == kCardReward) {
        RewardCardGame();
    }
}

void Callbacks::Describe(TypeRegistry& registry) { registry.Component<Callbacks>("Callbacks"); }

}  // namespace dd
