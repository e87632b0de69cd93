// LoadingScript: the loading screen — its animation's events count the percentage (the animation's own progress),
// show or remove the rectangle banner outside the splash scene, fire configured hooks and load the gameplay scene.
// No frame callbacks (one routine). Owned by the "Loading" menu object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Animator;
class Text;
class TypeRegistry;

class LoadingScript : public Behaviour {
public:
    Ref<Text> percentageText;
    Ref<Animator> _animator;  // the animator on this object, taken when the count starts
    std::vector<EventHook> animationEvents;

    void CalculatePercentage();
    void InvokeAnimationEvent(int eventIndex);
    void ShowRectBanner();
    void DestroyRectBanner();
    void SwitchScene();  // a member, so the loading animation's event can call it

    static void Describe(TypeRegistry& registry);

private:
    Routine CountPercentage();
    static bool InSplashScene();
};

// Animation events pick a hook by index; an index outside `hooks` is the content's mistake: one log line naming
// `owner`'s object, nothing invoked. Shared with TarvelAnimationEventTrigger.
void InvokeHookAt(const std::vector<EventHook>& hooks, int index, const Component& owner);
// The label of an animation's progress `p` (normalised time): the whole percent, truncated, and "%" ("37%").
std::string PercentageLabel(float p);

}  // namespace dd
