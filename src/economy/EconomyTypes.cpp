// The economy subsystem's component and record names for content.
#include "economy/EconomyTypes.h"

#include "economy/Card.h"
#include "economy/CardReward.h"
#include "economy/CurrencyCounter.h"
#include "economy/Garage.h"
#include "economy/GarageInventory.h"
#include "economy/PopUpUI.h"

namespace dd {

// Collects the economy types' own Describe functions behind one call on the given registry.
// Records are registered ahead of the types whose fields hold them: Shop, VehicleStore, then
// GarageInventory, and Stat before Garage.
void RegisterEconomyTypes(TypeRegistry& registry) {
    GarageInventory::Shop::Describe(registry);
    GarageInventory::VehicleStore::Describe(registry);
    GarageInventory::Describe(registry);
    CurrencyCounter::Describe(registry);
    PopUpUI::Describe(registry);
    Garage::Stat::Describe(registry);
    Garage::Describe(registry);
    Card::Describe(registry);
    CardReward::Describe(registry);
}

}  // namespace dd
