// CurrencyCounter: the gameplay scene's coin display and the keeper of the level's pending cash and coin rewards;
// pays them with a counting-up label and carries the "Continue" step to the next level (which pays a completed
// level's rewards if they were not collected).
// Uses Awake (becomes Instance) and OnEnable (shows the balance). Owned by the "CurrencyCounter" overlay.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Text;
class TypeRegistry;

class CurrencyCounter : public Behaviour {
public:
    int32_t cashReward = 500;  // pending cash reward of the level
private:
    int32_t _coinsReward = 0;  // pending coin reward: the collectables picked up
    bool _rewardPaid = false;  // SetCompleteReward has paid the rewards in this scene
public:
    Ref<Text> cashText;
    static inline Ref<CurrencyCounter> Instance;

    void Awake() override;
    void OnEnable() override;

    void UpdateCoinsText();
    void UpdateCurrency(int amount);
    void SetCompleteReward();
    void SetCurrency(int amount);
    void CurrencyDeduction(int coins);
    static void CurrencyRegisterSound();
    void SetCoinsReward(int coinsValue);
    void SetCashReward(int cashValue);
    int GetCoinsReward() { return _coinsReward; }
    int GetCashReward() { return cashReward; }
    void ShowCashEffect();
    Routine CountUpToTarget(int previousVal, int targetVal, float duration);
    void Continue();

    static void Describe(TypeRegistry& registry);
};

// One frame of a count-up toward `target` over `duration` seconds: the value shown next, `current` plus
// trunc(target / (duration / frameTime)) but at least 1 while below the target so that every count-up ends,
// clamped to [0, target].
int CountUpStep(int current, int target, float duration, float frameTime);

}  // namespace dd
