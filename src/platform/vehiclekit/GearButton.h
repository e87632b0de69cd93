// GearButton: the model of the dashboard gear button: the selected direction, the press button, its lever handle
// and the press listeners, which the on-screen widget runs through Press() (drawn by the UI).
// Callbacks: Start (finds the button and its "Handle"). Owned by the HUD object of the gear control.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

// gearDirection is 0 while a forward gear is selected and 1 while reverse is; gearButton is the press button (this
// object unless set), gearHandle its child "Handle". Press() runs the press listeners in order: those configured in
// content first, then those added by code (game code adds its gear change on its first frame).
class GearButton : public Behaviour {
public:
    int gearDirection = 0;       // 0 forward, 1 reverse
    Ref<GameObject> gearButton;  // the press button
    Ref<Transform> gearHandle;   // the button's child "Handle"; empty if it has none
    EventHook onPress;           // the press listeners

    void Press() { onPress.Invoke(); }

    void Start() override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
