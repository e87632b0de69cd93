// Button: a pressable UI object. A press on it runs onPress; the end of that press runs onRelease, and
// then onClick if the pointer came up over this same button. Code adds listeners with
// onClick.AddListener(...); content lists calls. Uses Awake, OnDisable and LateUpdate (the pressed tint).
#pragma once

#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerHandler.h"

namespace dd {

class Graphic;
class TypeRegistry;

class Button : public PointerHandler {
public:
    bool interactable = true;  // false: presses are taken (nothing behind gets them) but do nothing
    EventHook onPress;
    EventHook onRelease;
    EventHook onClick;
    Ref<Graphic> targetGraphic;  // tinted while pressed or not interactable; the object's own graphic by default

    bool isPressed() const { return _pointerId >= 0; }

    // A press and release over the button as a tap would make, for the back key: onRelease, then onClick.
    // Nothing while the button is off or not interactable.
    void Click();

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static void Describe(TypeRegistry& registry);

private:
    int _pointerId = -1;  // the pointer holding the button, -1 when none
};

}  // namespace dd
