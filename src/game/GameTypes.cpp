// The one list of registrations, so the program and what tests it cannot drift apart.
#include "game/GameTypes.h"

#include "ads/AdsTypes.h"
#include "common/CommonTypes.h"
#include "crane/CraneTypes.h"
#include "economy/EconomyTypes.h"
#include "fire/FireTypes.h"
#include "level/LevelTypes.h"
#include "menus/MenusTypes.h"
#include "missions/MissionsTypes.h"
#include "platform/engine/anim/AnimTypes.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/vehiclekit/VehicleKitTypes.h"
#include "services/ServicesTypes.h"
#include "settings/SettingsTypes.h"
#include "transitions/TransitionsTypes.h"
#include "vehicle/VehicleTypes.h"

namespace dd {

// Hands the caller's registry in turn to one registration function per module and keeps no state
// of its own. The engine's modules and the vehicle kit come first, then the common types, then the
// features built on them, so a call that moves up the list may run before the types it builds on
// are there. A new module needs both its include and its call here, or its types stay unknown to
// the registry.
void RegisterGameTypes(TypeRegistry& registry) {
    RegisterUiTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterVehicleKitTypes(registry);
    RegisterAudioTypes(registry);
    RegisterAnimTypes(registry);
    RegisterRenderTypes(registry);
    RegisterCommonTypes(registry);
    RegisterAdsTypes(registry);
    RegisterServicesTypes(registry);
    RegisterLevelTypes(registry);
    RegisterVehicleTypes(registry);
    RegisterMenusTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterSettingsTypes(registry);
    RegisterTransitionsTypes(registry);
    RegisterMissionsTypes(registry);
    RegisterCraneTypes(registry);
    RegisterFireTypes(registry);
}

}  // namespace dd
