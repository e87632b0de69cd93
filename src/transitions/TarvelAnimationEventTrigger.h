// TarvelAnimationEventTrigger: turns an animation's events into configured hooks chosen by index, and counts a
// percentage along the animation into its child "PercentageText". No frame callbacks. Owned by the animated object.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class TypeRegistry;

class TarvelAnimationEventTrigger : public Behaviour {
public:
    std::vector<EventHook> animationEvents;

    void InvokeAnimationEvent(int eventIndex);
    void CalculatePercentage();

    static void Describe(TypeRegistry& registry);

private:
    Routine CountPercentage();
};

}  // namespace dd
