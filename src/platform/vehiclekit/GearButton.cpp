// Finding the gear button's parts on its first frame.
#include "platform/vehiclekit/GearButton.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Fills in only the references that are still empty, so a button or handle assigned beforehand is
// kept.
void GearButton::Start() {
    if (!gearButton) gearButton = &gameObject();
    // Must follow the line above: the search starts from gearButton, which may only just have been
    // set to this object.
    if (!gearHandle) gearHandle = gearButton->transform().Find("Handle");
}

void GearButton::Describe(TypeRegistry& registry) {
    registry.Component<GearButton>("GearButton")
        .Field("gearDirection", &GearButton::gearDirection)
        .Field("gearButton", &GearButton::gearButton)
        .Field("gearHandle", &GearButton::gearHandle)
        .Field("onPress", &GearButton::onPress)
        .Method("Press", &GearButton::Press);
}

}  // namespace dd
