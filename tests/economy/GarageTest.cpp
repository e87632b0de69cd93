// The garage screen on a small catalogue of three vehicles: buying at the price and refusing below it, unlocking by a
// video, paging with no wrap-around, the pool of item buttons growing for a larger shop, the stat bars, and
// the stored look coming back on the gameplay vehicle when the garage closes after a locked item was previewed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/Callbacks.h"
#include "common/PlayerPrefsHandler.h"
#include "economy/Garage.h"
#include "level/GamePlayManager.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

using json = nlohmann::json;

constexpr int kStores = 3;
constexpr int kCar = 1;  // the gameplay vehicle's id

json Shop(const char* type, std::vector<int> prices) {
    return {{"shopType", type}, {"price", prices}, {"sprite", json::array()}};
}

// Every store: four paints, two wheel sets; colours 0, 300, 400; four body items; wheel sets 0, 150.
json Store(int id) {
    json shops = {Shop("Colors", {0, 300, 400}), Shop("Body", {0, 50, 75, 100}), Shop("Tires", {0, 150})};
    for (json& shop : shops)
        for (size_t i = 0; i < shop["price"].size(); ++i) shop["sprite"].push_back("UI/Icon");
    return {{"vehiclePrefab", {{"asset", "Garage/Preview" + std::to_string(id)}}},
            {"textures", {"Garage/Paint0", "Garage/Paint1", "Garage/Paint2", "Garage/Paint3"}},
            {"tirePrefabs", {{{"asset", "Garage/WheelA"}}, {{"asset", "Garage/WheelB"}}}},
            {"shop", shops}};
}

// A vehicle with two wheel mount points painted by the shared material of its id.
json Vehicle(const std::string& name, int id, bool isPlayer) {
    json components = {{{"type", "VehicleCustomization"},
                        {"defaultId", id},
                        {"isPlayer", isPlayer},
                        {"vehicleMaterial", "Materials/Paint" + std::to_string(id)},
                        {"wheelsPoints", {"Left", "Right"}},
                        {"wheelsRotation", {{0, 0, 0}, {0, 180, 0}}}}};
    if (isPlayer) components.insert(components.begin(), json::object({{"type", "VehicleControl"}}));
    return {{"name", name}, {"components", components}, {"children", {{{"name", "Left"}}, {{"name", "Right"}}}}};
}

// The garage menu, under the menu registry's object (references start there): tabs, an empty item container, the two
// buy buttons, the four popups and two bar rows of five segments, lighting segments 0 to 3 and none.
json GarageMenu() {
    json segments = json::array();
    for (int i = 0; i < 5; ++i) segments.push_back({{"name", "S" + std::to_string(i)}});
    json children = {{{"name", "Items"}}, {{"name", "Buy"}}, {{"name", "Video"}}};
    for (const char* tab : {"Colors", "Body", "Tires"})
        children.push_back({{"name", tab}, {"components", {{{"type", "Image"}}}}});
    for (const char* popup : {"NotEnough", "Bought", "Cash", "Unlocked"})
        children.push_back({{"name", popup}, {"active", false}});
    for (const char* row : {"Speed", "Brakes"}) children.push_back({{"name", row}, {"children", segments}});
    return {{"name", "Garage"},
            {"active", false},
            {"components",
             {{{"type", "Garage"},
               {"itemsContainer", "Garage/Items"},
               {"shopsButtons", {"Garage/Colors", "Garage/Body", "Garage/Tires"}},
               {"watchVideoButton", "Garage/Video"},
               {"coinsButton", "Garage/Buy"},
               {"playerSpawnPoint", "/Spawn"},
               {"statsUi", {"Garage/Speed", "Garage/Brakes"}},
               {"stats", {{{"statValue", 3}}, {{"statValue", -1}}}},
               {"itemBtnPrefab", {{"asset", "UI/Item"}}},
               {"notEnoughCoinsPopup", "Garage/NotEnough"},
               {"itemBoughtPopup", "Garage/Bought"},
               {"cashRewardPopup", "Garage/Cash"},
               {"itemRewardPopup", "Garage/Unlocked"}}}},
            {"children", children}};
}

class GarageTest : public SdkWorldTest {
protected:
    GarageTest() {
        json stores = json::array();
        for (int id = 0; id < kStores; ++id) {
            stores.push_back(Store(id));
            WriteFile(content.Path(), "Garage/Preview" + std::to_string(id) + ".json",
                      Vehicle("Preview" + std::to_string(id), id, false).dump());
            WriteFile(content.Path(), "Materials/Paint" + std::to_string(id) + ".json", R"({"type": "Material"})");
        }
        WriteFile(content.Path(), "Garage/Inventory.json",
                  json{{"type", "GarageInventory"}, {"vehicleStores", stores}}.dump());
        for (int i = 0; i < 4; ++i)
            WriteFile(content.Path(), "Garage/Paint" + std::to_string(i) + ".json",
                      R"({"type": "TexturePattern", "seed": )" + std::to_string(i) + "}");
        for (const char* wheel : {"WheelA", "WheelB"})
            WriteFile(content.Path(), std::string("Garage/") + wheel + ".json",
                      std::string(R"({"name": ")") + wheel + "\"}");
        WriteFile(content.Path(), "UI/Icon.json", R"({"type": "Sprite", "shape": "Star"})");
        WriteFile(content.Path(), "UI/Item.json",
                  R"({"name": "Item", "components": [{"type": "Image"}, {"type": "Button"}],
            "children": [{"name": "Render", "components": [{"type": "Image"}]}, {"name": "Lock"},
                         {"name": "PriceBg", "children": [{"name": "PriceText", "components": [{"type": "Text"}]}]}]})");
    }

    // The level flow controller with the catalogue, the coin counter, the gameplay car (id 1) and the garage,
    // opened on the stored vehicle `vehicle`.
    Garage& Open(int vehicle, int coins = 1000) {
        PlayerPrefsHandler::coins(coins);
        PlayerPrefsHandler::currentVehicleNo(vehicle);
        const json flow = {{"name", "Flow"},
                           {"components", {{{"type", "GamePlayManager"}, {"garageInventory", "Garage/Inventory"}}}}};
        const json counter = {{"name", "Counter"}, {"components", {{{"type", "CurrencyCounter"}}}}};
        const json menus = {
            {"name", "Menus"},
            {"components",
             {{{"type", "GamePlayUIManager"},
               {"allMenus", {{{"name", "HUD"}, {"menu", "HUD"}}, {{"name", "Garage"}, {"menu", "Garage"}}}}}}},
            {"children", {{{"name", "HUD"}}, GarageMenu()}}};
        const json shared = {{"name", "SharedUI"}, {"components", {{{"type", "SharedUI"}}}}};
        LoadScene(json{shared, flow, counter, Vehicle("Car", kCar, true), {{"name", "Spawn"}}, menus}.dump());
        Step();
        GamePlayManager::Instance->currentVehicle = world.Find("Car")->GetComponent<VehicleControl>();
        RunFor(0.2);  // the car has put on its stored look
        world.Find("Menus/Garage")->SetActive(true);
        return *world.Find("Menus/Garage")->GetComponent<Garage>();
    }
    bool Active(const std::string& path) { return world.Find(path)->activeSelf(); }
    void Press(const std::string& path) { world.Find(path)->GetComponent<Button>()->Click(); }
    static Texture* Paint(int i) { return Resources::LoadAsset<Texture>("Garage/Paint" + std::to_string(i)); }
    static Texture* Painted(int id) {
        return Resources::LoadAsset<Material>("Materials/Paint" + std::to_string(id))->mainTexture;
    }
    // The wheel set the car wears: the name of the active child of its first mount point.
    std::string CarWheels() {
        const Transform& mount = world.Find("Car/Left")->transform();
        for (int i = 0; i < mount.childCount(); ++i)
            if (mount.GetChild(i).gameObject().activeSelf()) return mount.GetChild(i).gameObject().name;
        return "";
    }
    // The names of the active preview copies and how many copies there are.
    std::string Previews() {
        const Transform& spawn = world.Find("Spawn")->transform();
        std::string shown;
        for (int i = 0; i < spawn.childCount(); ++i)
            if (spawn.GetChild(i).gameObject().activeSelf()) shown += spawn.GetChild(i).gameObject().name;
        return shown + " of " + std::to_string(spawn.childCount());
    }
    int ShownItems() {
        int shown = 0;
        for (const Ref<GameObject>& button : world.Find("Menus/Garage")->GetComponent<Garage>()->itemsButtons)
            shown += button->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(GarageTest, AnItemIsBoughtWithExactlyItsPriceAndBelowItNothingIsStored) {
    struct Case {
        int coins;
        int vehicle;  // each case on its own vehicle, so no case sees another's purchase
        bool bought;
    };
    for (const Case c : {Case{300, 0, true}, Case{299, 2, false}}) {
        SCOPED_TRACE(c.coins);
        Garage& garage = Open(c.vehicle, c.coins);
        Press("Menus/Garage/Items/Item1");  // colour 1, $300, locked
        EXPECT_TRUE(Active("Menus/Garage/Buy"));
        EXPECT_EQ(world.Find("Menus/Garage/Items/Item1/PriceBg/PriceText")->GetComponent<Text>()->text(), "$300");
        garage.OnBuyButtonPressCoins();
        EXPECT_EQ(PlayerPrefsHandler::coins(), c.bought ? 0 : 299);
        EXPECT_EQ(PlayerPrefsHandler::IsVehicleColorUnlocked(c.vehicle, 1), c.bought);
        EXPECT_EQ(PlayerPrefs::HasKey("currentVehicleColorNo_" + std::to_string(c.vehicle)), c.bought);
        EXPECT_EQ(PlayerPrefsHandler::GetCurrentVehicleColorNo(c.vehicle), c.bought ? 1 : 0);
        EXPECT_EQ(Active("Menus/Garage/Bought"), c.bought);
        EXPECT_EQ(Active("Menus/Garage/NotEnough"), !c.bought);
        EXPECT_EQ(Active("Menus/Garage/Items/Item1/PriceBg"), !c.bought);
        EXPECT_EQ(Active("Menus/Garage/Items/Item1/Lock"), !c.bought);
        EXPECT_EQ(Active("Menus/Garage/Buy"), !c.bought);
    }
}

TEST_F(GarageTest, AVideoUnlocksTheSelectedItemForNothingAndAnotherPaysCoinsOnlyWhileTheGarageIsOpen) {
    Garage& garage = Open(kCar);
    garage.OnMainButtonClick(2);
    Press("Menus/Garage/Items/Item1");  // wheel set 1, $150, locked
    Callbacks::adType = Callbacks::kRewardItem;
    Callbacks::RewardedAdWatched();
    EXPECT_EQ(PlayerPrefsHandler::coins(), 1000);
    EXPECT_TRUE(PlayerPrefsHandler::IsVehicleTireUnlocked(kCar, 1));
    EXPECT_EQ(PlayerPrefsHandler::GetCurrentVehicleTireNo(kCar), 1);
    EXPECT_TRUE(Active("Menus/Garage/Unlocked"));
    EXPECT_FALSE(Active("Menus/Garage/Items/Item1/Lock"));

    Callbacks::adType = Callbacks::kCoins500;
    Callbacks::RewardedAdWatched();
    EXPECT_EQ(PlayerPrefsHandler::coins(), 1500);
    EXPECT_TRUE(Active("Menus/Garage/Cash"));

    garage.CloseGarage();
    EXPECT_EQ(CarWheels(), "WheelB (Clone)");  // the unlocked set is on the gameplay vehicle
    Callbacks::RewardedAdWatched();            // a late reward reaches no closed garage
    EXPECT_EQ(PlayerPrefsHandler::coins(), 1500);
}

TEST_F(GarageTest, PagingStopsAtBothEndsResetsTheTabAndKeepsOneCopyPerVehicle) {
    Garage& garage = Open(0);
    EXPECT_EQ(Previews(), "Preview0 (Clone) of 1");
    garage.OnMainButtonClick(2);
    garage.LeftBtnClicked();
    EXPECT_EQ(garage.currentVehicleStoreIndex, 0);
    EXPECT_EQ(garage.currentShopTypeIndex, 0);
    EXPECT_EQ(world.Find("Menus/Garage/Colors")->GetComponent<Image>()->color, (Color{0, 1, 1, 1}));
    EXPECT_EQ(world.Find("Menus/Garage/Tires")->GetComponent<Image>()->color, (Color{1, 1, 1, 1}));

    garage.RightBtnClicked();
    garage.RightBtnClicked();
    garage.OnMainButtonClick(1);
    garage.RightBtnClicked();
    EXPECT_EQ(garage.currentVehicleStoreIndex, kStores - 1);
    EXPECT_EQ(garage.currentShopTypeIndex, 0);
    EXPECT_EQ(Previews(), "Preview2 (Clone) of 3");
    garage.LeftBtnClicked();
    EXPECT_EQ(Previews(), "Preview1 (Clone) of 3");  // the copy made on the way is shown again
}

TEST_F(GarageTest, ThePoolOfItemButtonsGrowsForAShopWithMoreItemsThanButtons) {
    Garage& garage = Open(0);
    EXPECT_EQ(ShownItems(), 3);  // the colours
    garage.OnMainButtonClick(1);
    EXPECT_EQ(ShownItems(), 4);  // the body textures need a fourth button
    Press("Menus/Garage/Items/Item3");
    EXPECT_EQ(garage.currentItemIndex, 3);
    EXPECT_EQ(Painted(0), Paint(3));  // the body shop previews the paint of the same index
    garage.OnMainButtonClick(2);
    EXPECT_EQ(ShownItems(), 2);
    EXPECT_EQ(garage.itemsButtons.size(), 4u);
}

TEST_F(GarageTest, ALockedPreviewIsTakenBackWhenTheGarageCloses) {
    PlayerPrefsHandler::UnlockVehicleColor(kCar, 1);
    PlayerPrefsHandler::SetCurrentVehicleColorNo(kCar, 1);
    Garage& garage = Open(kCar);
    EXPECT_EQ(Painted(kCar), Paint(1));
    Press("Menus/Garage/Items/Item2");  // colour 2, locked: previewed on the shared paint, not stored
    EXPECT_EQ(Painted(kCar), Paint(2));
    EXPECT_EQ(PlayerPrefsHandler::GetCurrentVehicleColorNo(kCar), 1);
    garage.CloseGarage();
    EXPECT_EQ(Painted(kCar), Paint(1));
    EXPECT_FALSE(Active("Menus/Garage"));
    EXPECT_TRUE(Active("Menus/HUD"));
}

TEST_F(GarageTest, EachStatBarLightsUpToItsValueOneSegmentATenthOfASecondApart) {
    Open(0);
    const auto lit = [this](const char* row) {
        int count = 0;
        for (int i = 0; i < 5; ++i)
            count += Active(std::string("Menus/Garage/") + row + "/S" + std::to_string(i)) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(lit("Speed"), 1);
    RunFor(0.1);
    EXPECT_EQ(lit("Speed"), 2);
    RunFor(0.5);
    EXPECT_EQ(lit("Speed"), 4);  // segments 0 to 3
    EXPECT_EQ(lit("Brakes"), 0);
}

}  // namespace
}  // namespace dd
