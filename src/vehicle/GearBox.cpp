// Playing the gear lever picture's animation for the gear being left.
#include "vehicle/GearBox.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/GearButton.h"

namespace dd {

void GearBox::PlayAnimation() {
    Animator* lever = animator.Get();
    GearButton* button = gearBtn.Get();
    if (!lever || !button) return;
    // Run before the gear change, the direction is still the one being left.
    lever->Play(button->gearDirection != 0 ? "Forward" : "Reverse");
}

void GearBox::Describe(TypeRegistry& registry) {
    registry.Component<GearBox>("GearBox")
        .Field("animator", &GearBox::animator)
        .Field("gearBtn", &GearBox::gearBtn)
        .Method("PlayAnimation", &GearBox::PlayAnimation);
}

}  // namespace dd
