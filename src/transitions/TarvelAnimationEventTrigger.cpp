// Animation events as configured hooks, and a percentage counted along the animation.
#include "transitions/TarvelAnimationEventTrigger.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Text.h"
#include "transitions/LoadingScript.h"

namespace dd {
namespace {

// Unlike the loading screen, this count shows "100%" a little before the animation's end.
constexpr float kFullAt = 0.99f;

}  // namespace

void TarvelAnimationEventTrigger::InvokeAnimationEvent(int eventIndex) {
    InvokeHookAt(animationEvents, eventIndex, *this);
}

// Starts a separate count on each call; a count already running is not stopped.
void TarvelAnimationEventTrigger::CalculatePercentage() { StartCoroutine(CountPercentage()); }

Routine TarvelAnimationEventTrigger::CountPercentage() {
    // The animator and the label are looked up once per count, then tested again every frame, so
    // either may disappear while the routine waits.
    Ref<Animator> animator = GetComponent<Animator>();
    Transform* child = transform().Find("PercentageText");
    // Without the child the label is empty, and the loop still runs to the end of the animation
    // but writes nothing.
    Ref<Text> label = child ? child->GetComponent<Text>() : nullptr;
    while (animator) {
        const float p = animator->normalizedTime();
        // Tested before the label is written: 0.985 still shows "98%", while 0.99 goes straight to
        // "100%" and ends the count.
        if (p >= kFullAt) {
            if (label) label->SetText("100%");
            co_return;
        }
        if (label) label->SetText(PercentageLabel(p));
        co_await NextFrame();
    }
}

void TarvelAnimationEventTrigger::Describe(TypeRegistry& registry) {
    registry.Component<TarvelAnimationEventTrigger>("TarvelAnimationEventTrigger")
        .Field("animationEvents", &TarvelAnimationEventTrigger::animationEvents)
        .Method("InvokeAnimationEvent", &TarvelAnimationEventTrigger::InvokeAnimationEvent)
        .Method("CalculatePercentage", &TarvelAnimationEventTrigger::CalculatePercentage);
}

}  // namespace dd
