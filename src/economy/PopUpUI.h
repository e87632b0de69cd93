// PopUpUI: the result and pause popups by their tag — sound, confetti and ads when shown, and on the level-complete
// popup the campaign-complete panel after the campaign's last level and the switch from the card game to the reward
// summary with its counted-up total.
// Uses OnEnable. Owned by the popup object.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class TypeRegistry;

class PopUpUI : public Behaviour {
public:
    std::string tag;  // "LevelComplete", "LevelFail", "Pause" or "Exit"
    EventHook onEnableEvent;

    void OnEnable() override;

    void ShowCampaignComplete();
    void OpenCompletePopup();
    void OnEnableEventFunction();
    Routine CountUpToTarget(int previousVal, int targetVal, float duration);

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
