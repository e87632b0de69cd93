// The catalogue's content names and the refresh of its unlock lists from the stored progress.
// Only the Colors and Tires lists are refreshed: they are what the card reward game offers from.
// The lists keep the length the content gave them.
#include "economy/GarageInventory.h"

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Sprite.h"

namespace dd {
namespace {

constexpr size_t kColorsShop = 0;
constexpr size_t kTiresShop = 2;

}  // namespace

void GarageInventory::SetLockedData() {
    for (int v = 0; v < GetTotalNoOfVehicleStores(); ++v) {
        std::vector<Shop>& shops = vehicleStores[v].shop;
        if (shops.size() <= kTiresShop) continue;  // content fault: the content check reports it
        std::vector<bool>& colors = shops[kColorsShop].locked;
        for (size_t i = 0; i < colors.size(); ++i)
            colors[i] = PlayerPrefsHandler::IsVehicleColorUnlocked(v, static_cast<int>(i));
        std::vector<bool>& tires = shops[kTiresShop].locked;
        for (size_t i = 0; i < tires.size(); ++i)
            tires[i] = PlayerPrefsHandler::IsVehicleTireUnlocked(v, static_cast<int>(i));
    }
}

void GarageInventory::Shop::Describe(TypeRegistry& registry) {
    registry.Record<Shop>("Shop")
        .Field("shopType", &Shop::shopType)
        .Field("price", &Shop::price)
        .Field("sprite", &Shop::sprite)
        .Field("locked", &Shop::locked);
}

void GarageInventory::VehicleStore::Describe(TypeRegistry& registry) {
    registry.Record<VehicleStore>("VehicleStore")
        .Field("vehiclePrefab", &VehicleStore::vehiclePrefab)
        .Field("textures", &VehicleStore::textures)
        .Field("tirePrefabs", &VehicleStore::tirePrefabs)
        .Field("shop", &VehicleStore::shop);
}

void GarageInventory::Describe(TypeRegistry& registry) {
    registry.Record<GarageInventory>("GarageInventory").Field("vehicleStores", &GarageInventory::vehicleStores);
}

}  // namespace dd
