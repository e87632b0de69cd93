// Registration of the wheel record's fields.
#include "platform/vehiclekit/WheelSettings.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Binds the wheel record's members to text names in the type registry. All eleven members are
// listed; one added to the struct stays unknown to the registry until it gets its own entry here,
// and renaming a string breaks whatever refers to the field by that name.
void WheelSettings::Describe(TypeRegistry& registry) {
    registry.Record<WheelSettings>("WheelSettings")
        .Field("position", &WheelSettings::position)
        .Field("radius", &WheelSettings::radius)
        .Field("suspensionRestLength", &WheelSettings::suspensionRestLength)
        .Field("suspensionStiffness", &WheelSettings::suspensionStiffness)
        .Field("dampingCompression", &WheelSettings::dampingCompression)
        .Field("dampingRelaxation", &WheelSettings::dampingRelaxation)
        .Field("maxSuspensionTravel", &WheelSettings::maxSuspensionTravel)
        .Field("friction", &WheelSettings::friction)
        .Field("steering", &WheelSettings::steering)
        .Field("powered", &WheelSettings::powered)
        .Field("model", &WheelSettings::model);
}

}  // namespace dd
