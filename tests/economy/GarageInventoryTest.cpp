// The garage catalogue as content gives it (stores by vehicle id, shops by position, prices, icons, unlock
// lists) and the refresh of its Colors and Tires unlock lists from the stored progress.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/PlayerPrefsHandler.h"
#include "economy/GarageInventory.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Sprite.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using json = nlohmann::json;

// Vehicle ids run from 0 to 4. The refresh test writes the last id as a plain 4 and expects a
// single Tires entry there, so changing this count means changing those cases too.
constexpr int kStores = 5;

// Every store: five colours, a body shop whose third item is marked unlocked in content, two wheel sets.
// The last store's Tires shop leaves out its list, so it keeps the one-entry default.
json Store(int id) {
    const json icons = {"UI/Icon", "UI/Icon"};
    // Built apart from the other shops so that one key can be removed before it goes into the
    // store. In every "locked" list true means unlocked, despite the name: a stored unlock turns
    // its entry true.
    json tires = {{"shopType", "Tires"}, {"price", {0, 150}}, {"sprite", icons}, {"locked", {false, false}}};
    if (id == kStores - 1) tires.erase("locked");
    // The JSON library turns a braced list into an object only when each element is a pair
    // starting with a string. So {{"asset", ...}} becomes an object, while the two plain strings
    // of "textures" stay an array.
    return {{"vehiclePrefab", {{"asset", "Garage/Preview" + std::to_string(id)}}},
            {"textures", {"Garage/Paint0", "Garage/Paint1"}},
            {"tirePrefabs", {{{"asset", "Garage/WheelA"}}, {{"asset", "Garage/WheelB"}}}},
            {"shop",
             {{{"shopType", "Colors"},
               {"price", {0, 100, 200, 300, 400}},
               {"sprite", {"UI/Icon", "UI/Icon", "UI/Icon", "UI/Icon", "UI/Icon"}},
               {"locked", {false, false, false, false, false}}},
              {{"shopType", "Body"}, {"price", {0, 50, 75}}, {"sprite", icons}, {"locked", {false, false, true}}},
              tires}}};
}

class GarageInventoryTest : public SdkWorldTest {
protected:
    // The files are written before a test body runs, so the first Load already finds the catalogue
    // and everything it refers to.
    GarageInventoryTest() {
        json stores = json::array();
        for (int id = 0; id < kStores; ++id) {
            // The position in this array is the vehicle id: Store(3) lands at index 3, where
            // GetVehicleStore(3) looks for it.
            stores.push_back(Store(id));
            WriteFile(content.Path(), "Garage/Preview" + std::to_string(id) + ".json",
                      R"({"name": "Preview)" + std::to_string(id) + R"("})");
        }
        WriteFile(content.Path(), "Garage/Inventory.json",
                  json{{"type", "GarageInventory"}, {"vehicleStores", stores}}.dump());
        for (const char* wheel : {"WheelA", "WheelB"})
            WriteFile(content.Path(), std::string("Garage/") + wheel + ".json",
                      R"({"name": ")" + std::string(wheel) + "\"}");
        for (const char* paint : {"Paint0", "Paint1"})
            WriteFile(content.Path(), std::string("Garage/") + paint + ".json", R"({"type": "TexturePattern"})");
        WriteFile(content.Path(), "UI/Icon.json", R"({"type": "Sprite", "shape": "Star"})");
    }

    GarageInventory& Load() {
        GarageInventory* inventory = Resources::LoadAsset<GarageInventory>("Garage/Inventory");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_NE(inventory, nullptr);
        return *inventory;
    }
};

TEST_F(GarageInventoryTest, TheCatalogueIsReadFromContentWithEveryShopInPlace) {
    GarageInventory& inventory = Load();
    // Loading logs nothing, not even for the last store's missing "locked" key.
    EXPECT_THAT(log.Lines(), IsEmpty());
    ASSERT_EQ(inventory.GetTotalNoOfVehicleStores(), kStores);
    // Comparing addresses shows that the accessor hands out the stored element and not a copy.
    EXPECT_EQ(&inventory.GetVehicleStore(3), &inventory.vehicleStores[3]);

    GarageInventory::VehicleStore& store = inventory.GetVehicleStore(2);
    ASSERT_NE(store.GetVehiclePrefab(), nullptr);
    EXPECT_EQ(store.GetVehiclePrefab()->name, "Preview2");
    ASSERT_EQ(store.textures.size(), 2u);
    // Equal pointers mean that the catalogue and a later load share one texture object.
    EXPECT_EQ(store.textures[1], Resources::LoadAsset<Texture>("Garage/Paint1"));
    EXPECT_NE(store.textures[0], store.textures[1]);
    ASSERT_EQ(store.tirePrefabs.size(), 2u);
    EXPECT_EQ(store.tirePrefabs[1].Get(), Resources::Load("Garage/WheelB"));

    std::vector<GarageInventory::Shop>& shops = store.GetShop();
    ASSERT_EQ(shops.size(), 3u);
    EXPECT_EQ(shops[0].shopType, ShopType::Colors);
    EXPECT_EQ(shops[1].shopType, ShopType::Body);
    EXPECT_EQ(shops[2].shopType, ShopType::Tires);
    EXPECT_THAT(shops[0].price, ElementsAre(0, 100, 200, 300, 400));
    EXPECT_EQ(shops[0].sprite.size(), 5u);
    EXPECT_EQ(shops[0].sprite[4], Resources::LoadAsset<Sprite>("UI/Icon"));
    EXPECT_THAT(shops[1].locked, ElementsAre(false, false, true));
    // The default keeps its single entry although this shop has two prices.
    EXPECT_THAT(inventory.GetVehicleStore(kStores - 1).shop[2].locked, ElementsAre(false));
}

TEST_F(GarageInventoryTest, SetLockedDataRefreshesColorsAndTiresFromTheStoreAndLeavesBodyAlone) {
    GarageInventory& inventory = Load();
    PlayerPrefsHandler::UnlockVehicleColor(4, 0);
    PlayerPrefsHandler::UnlockVehicleColor(4, 3);
    PlayerPrefsHandler::UnlockVehicleColor(4, 7);  // beyond the list: not considered
    PlayerPrefsHandler::UnlockVehicleTire(4, 0);
    PlayerPrefsHandler::UnlockVehicleTire(1, 1);
    // Body item 1 is unlocked in the stored progress, yet the expected Body lists stay as content
    // gave them.
    PlayerPrefsHandler::UnlockVehicleBody(4, 1);
    inventory.vehicleStores[0].shop[0].locked[2] = true;  // a stale entry the store does not back

    inventory.SetLockedData();

    struct Case {
        int vehicle;
        std::vector<bool> colors, body, tires;
    };
    // Vehicle 0 loses its stale entry, 1 gains only wheel set 1, and 3 has nothing stored and
    // stays locked. Vehicle 4 gets colours 0 and 3 plus wheel set 0.
    const Case cases[] = {
        {0, {false, false, false, false, false}, {false, false, true}, {false, false}},
        {1, {false, false, false, false, false}, {false, false, true}, {false, true}},
        {3, {false, false, false, false, false}, {false, false, true}, {false, false}},
        {4, {true, false, false, true, false}, {false, false, true}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        const std::vector<GarageInventory::Shop>& shops = inventory.GetVehicleStore(c.vehicle).shop;
        // Vector equality compares length too, so this also shows that the stored colour 7 did not
        // make vehicle 4's list of five grow.
        EXPECT_EQ(shops[0].locked, c.colors);
        EXPECT_EQ(shops[1].locked, c.body);
        EXPECT_EQ(shops[2].locked, c.tires);
    }

    PlayerPrefsHandler::UnlockVehicleColor(0, 4);  // a later unlock shows at the next refresh
    // The stored unlock reaches the list only through this call. Colour 4 is the last valid index,
    // so the refresh covers the whole list.
    inventory.SetLockedData();
    EXPECT_THAT(inventory.GetVehicleStore(0).shop[0].locked, ElementsAre(false, false, false, false, true));
}

}  // namespace
}  // namespace dd
