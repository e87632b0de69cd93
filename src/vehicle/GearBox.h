// GearBox: plays the HUD gear lever picture's animation for the gear being left ("Forward" when leaving reverse).
// No frame callbacks; wired to the gear control's press. Owned by the HUD gear control.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Animator;
class GearButton;
class TypeRegistry;

class GearBox : public Behaviour {
public:
    Ref<Animator> animator;
    Ref<GearButton> gearBtn;

    void PlayAnimation();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
