// The missions subsystem's component names for content.
#include "missions/MissionsTypes.h"

#include "missions/Character.h"
#include "missions/Collectable.h"
#include "missions/CrossWalkPoint.h"
#include "missions/GuideMarker.h"
#include "missions/MarkerPointer.h"
#include "missions/Parking.h"
#include "missions/SimpleTrigger.h"
#include "missions/StopLine.h"
#include "missions/TaskPanelSide.h"

namespace dd {

// Passes the one registry to the Describe function of nine mission component types in turn, which
// is how content comes to know them by name; a component left out of this list would not be
// registered by this call.
void RegisterMissionsTypes(TypeRegistry& registry) {
    SimpleTrigger::Describe(registry);
    Parking::Describe(registry);
    Collectable::Describe(registry);
    GuideMarker::Describe(registry);
    MarkerPointer::Describe(registry);
    Character::Describe(registry);
    CrossWalkPoint::Describe(registry);
    StopLine::Describe(registry);
    TaskPanelSide::Describe(registry);
}

}  // namespace dd
