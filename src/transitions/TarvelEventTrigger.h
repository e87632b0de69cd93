// TarvelEventTrigger: fires configured hooks when its object becomes active or inactive or when asked, and offers
// the screen fader to hooks, with a fade through black that fires a one-shot hook after a delay.
// Uses OnEnable and OnDisable. Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class TypeRegistry;

class TarvelEventTrigger : public Behaviour {
public:
    EventHook onEnableEvent;
    EventHook onDisableEvent;
    EventHook customEvent;
    EventHook fadeEvent;    // fired at most once in this component's life
    bool isCalled = false;  // fadeEvent has fired

    void OnEnable() override { onEnableEvent.Invoke(); }
    void OnDisable() override { onDisableEvent.Invoke(); }

    void InvokeCustomEvent() { customEvent.Invoke(); }
    void FadeIn();
    void FadeOut();
    void ShowFadeMenu();
    void ShowFadeMenu(float delay);
    void InvokeEvent();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
