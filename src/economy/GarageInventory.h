// GarageInventory: the catalogue data asset — per vehicle id its garage preview, paint textures, wheel models and
// its three shops (Colors, Body, Tires) with prices, icons and unlock lists. Loaded from content, held by the level
// flow controller; only the shops' `locked` lists change at run time (SetLockedData).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/object/Asset.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Sprite;
class Texture;
class TypeRegistry;

enum class ShopType : int32_t { None = 0, Colors = 1, Body = 2, Tires = 3 };
template <>
struct EnumNames<ShopType> {
    static constexpr std::array<std::string_view, 4> names{"None", "Colors", "Body", "Tires"};
};

class GarageInventory : public Asset {
public:
    struct Shop {
        ShopType shopType = ShopType::None;
        std::vector<int32_t> price;       // coins per item index
        std::vector<Sprite*> sprite;      // icon per item index; its length is the item count
        std::vector<bool> locked{false};  // true = unlocked in the store (despite the name)

        static void Describe(TypeRegistry& registry);
    };

    struct VehicleStore {
        Ref<GameObject> vehiclePrefab;             // the garage preview template
        std::vector<Texture*> textures;            // paint texture per colour item
        std::vector<Ref<GameObject>> tirePrefabs;  // wheel model per wheel-set item
        std::vector<Shop> shop;                    // 0 Colors, 1 Body, 2 Tires

        std::vector<Shop>& GetShop() { return shop; }
        GameObject* GetVehiclePrefab() { return vehiclePrefab.Get(); }

        static void Describe(TypeRegistry& registry);
    };

    std::vector<VehicleStore> vehicleStores;  // index = vehicle id

    VehicleStore& GetVehicleStore(int vehicleStoreIndex) { return vehicleStores[vehicleStoreIndex]; }
    int GetTotalNoOfVehicleStores() { return static_cast<int>(vehicleStores.size()); }
    void SetLockedData();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
