// The missions subsystem's component names for content.
#include "missions/MissionsTypes.h"

#include "missions/Collectable.h"
#include "missions/DropArea.h"
#include "missions/Parking.h"
#include "missions/Pickable.h"
#include "missions/SimpleTrigger.h"

namespace dd {

void RegisterMissionsTypes(TypeRegistry& registry) {
    SimpleTrigger::Describe(registry);
    Parking::Describe(registry);
    Collectable::Describe(registry);
    Pickable::Describe(registry);
    DropArea::Describe(registry);
}

}  // namespace dd
