// The missions subsystem's component names for content.
#include "missions/MissionsTypes.h"

#include "missions/Collectable.h"
#include "missions/GuideMarker.h"
#include "missions/MarkerPointer.h"
#include "missions/Parking.h"
#include "missions/SimpleTrigger.h"

namespace dd {

void RegisterMissionsTypes(TypeRegistry& registry) {
    SimpleTrigger::Describe(registry);
    Parking::Describe(registry);
    Collectable::Describe(registry);
    GuideMarker::Describe(registry);
    MarkerPointer::Describe(registry);
}

}  // namespace dd
