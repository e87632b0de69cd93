// The fire-fighting subsystem's component names for content.
#include "fire/FireTypes.h"

#include "fire/FireFighter.h"
#include "fire/FireHandler.h"
#include "fire/FirePoint.h"
#include "fire/WaterEffect.h"

namespace dd {

void RegisterFireTypes(TypeRegistry& registry) {
    FireFighter::Describe(registry);
    FirePoint::Describe(registry);
    FireHandler::Describe(registry);
    WaterEffect::Describe(registry);
}

}  // namespace dd
