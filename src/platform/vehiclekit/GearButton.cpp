// Finding the gear button's parts on its first frame.
#include "platform/vehiclekit/GearButton.h"

#include "platform/engine/object/GameObject.h"

namespace dd {

void GearButton::Start() {
    if (!gearButton) gearButton = &gameObject();
    if (!gearHandle) gearHandle = gearButton->transform().Find("Handle");
}

}  // namespace dd
