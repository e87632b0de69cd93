// Paint and wheels on a vehicle from the catalogue the level flow controller holds: wheel sets made once per
// mount point and switched after, the stored look (or the defaults) applied 0.1 s after a gameplay vehicle
// shows, never by a garage preview, and the paint operations reading the right store and item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/PlayerPrefsHandler.h"
#include "economy/GarageInventory.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"
#include "vehicle/VehicleCustomization.h"

namespace dd {
namespace {

using json = nlohmann::json;

// Checks paint and wheels against a small garage catalogue written as content files. Store and
// Vehicle build the JSON, the fixture's constructor writes the catalogue with its paints, wheels
// and material, and Load puts the flow controller and the vehicles into one scene. Tests then
// store choices in PlayerPrefsHandler, call the customization and read the outcome through Painted
// and Mounts. Paints are compared by pointer, which relies on Resources::LoadAsset returning the
// same object for the same path. The vehicles name one shared material, so Painted shows the last
// paint applied by whichever vehicle.
constexpr const char* kPoints[] = {"FL", "FR", "RL", "RR"};
// Indexed like kPoints, so FR is turned 180 degrees about y. The four differ, which lets a
// rotation given to the wrong mount point show up.
const glm::vec3 kRotations[] = {{0, 0, 0}, {0, 180, 0}, {0, 0, 90}, {0, 180, 90}};

// Two stores: store 0 paints Paint0..2 and wheels WheelA..C, store 1 paints Paint3..5 and wheels WheelC, A, B.
json Store(int first, std::vector<const char*> wheels) {
    // With first = 3 the list is Paint3, Paint4, Paint5, so item k of store s is paint 3 * s + k.
    // The expected numbers in the tests come from this.
    json textures = json::array();
    for (int i = first; i < first + 3; ++i) textures.push_back("Garage/Paint" + std::to_string(i));
    json tires = json::array();
    for (const char* wheel : wheels) tires.push_back({{"asset", std::string("Garage/") + wheel}});
    return {{"textures", textures}, {"tirePrefabs", tires}};
}

// A vehicle with four mount points; `stock` puts a built-in wheel model under each.
std::string Vehicle(const char* name, int id, bool isPlayer, bool active, bool stock = false) {
    json points = json::array();
    json mounts = json::array();
    json rotations = json::array();
    for (int i = 0; i < 4; ++i) {
        json mount = {{"name", kPoints[i]}};
        // The braces matter to the JSON library: the inner pair is key and value, the next makes
        // the object, and the outer one makes the array of children. Without stock the key is
        // absent and the mount starts empty.
        if (stock) mount["children"] = {{{"name", "Stock"}}};
        mounts.push_back(mount);
        // A path below the vehicle, such as "Wheels/FL"; it has to match the "Wheels" child and
        // the mount names built here.
        points.push_back(std::string("Wheels/") + kPoints[i]);
        rotations.push_back({kRotations[i].x, kRotations[i].y, kRotations[i].z});
    }
    // Gives one scene object without a comma around it; Load and the callers add the separators.
    return json{{"name", name},
                {"layer", 9},
                {"active", active},
                {"components",
                 {{{"type", "VehicleCustomization"},
                   {"defaultId", id},
                   {"isPlayer", isPlayer},
                   {"vehicleMaterial", "Materials/Paint"},
                   {"wheelsPoints", points},
                   {"wheelsRotation", rotations}}}},
                {"children", {{{"name", "Wheels"}, {"children", mounts}}}}}
        .dump();
}

// Holds the written catalogue and the helpers that read a vehicle's state back. The helpers
// dereference what they look up without a check, so the scene must be loaded and the vehicle
// present before they are called.
class VehicleCustomizationTest : public SdkWorldTest {
protected:
    VehicleCustomizationTest() {
        // The wheel order differs between the stores, so a wheel's name tells which store was
        // read: item 0 is WheelA in store 0 and WheelC in store 1.
        const json stores = {Store(0, {"WheelA", "WheelB", "WheelC"}), Store(3, {"WheelC", "WheelA", "WheelB"})};
        WriteFile(content.Path(), "Garage/Inventory.json",
                  json{{"type", "GarageInventory"}, {"vehicleStores", stores}}.dump());
        for (int i = 0; i < 6; ++i)
            WriteFile(content.Path(), "Garage/Paint" + std::to_string(i) + ".json",
                      R"({"type": "TexturePattern", "seed": )" + std::to_string(i) + "}");
        // A name is all a wheel needs here, because Mounts reports names.
        for (const char* wheel : {"WheelA", "WheelB", "WheelC"})
            WriteFile(content.Path(), std::string("Garage/") + wheel + ".json",
                      std::string(R"({"name": ")") + wheel + "\"}");
        WriteFile(content.Path(), "Materials/Paint.json", R"({"type": "Material"})");
    }

    // The level flow controller first, holding the catalogue, then the given vehicles.
    void Load(const std::string& vehicles) {
        // The controller stands before the vehicles because a vehicle takes its catalogue from it
        // on waking.
        const std::string flow =
            R"({"name": "Flow", "components": [{"type": "GamePlayManager", "garageInventory": "Garage/Inventory"}]})";
        LoadScene("[" + flow + ", " + vehicles + "]");
    }
    VehicleCustomization& Customization(const char* vehicle) {
        return *world.Find(vehicle)->GetComponent<VehicleCustomization>();
    }
    static GarageInventory& Inventory() { return *Resources::LoadAsset<GarageInventory>("Garage/Inventory"); }
    static Texture* Paint(int i) { return Resources::LoadAsset<Texture>("Garage/Paint" + std::to_string(i)); }
    // Gives the catalogue's template, not a wheel on a vehicle. Store 0 item 2 and store 1 item 0
    // name the same asset, WheelC.
    static GameObject* Wheel(int store, int item) { return Inventory().GetVehicleStore(store).tirePrefabs[item].Get(); }
    // Null until something paints, since the material file names no texture.
    static Texture* Painted() { return Resources::LoadAsset<Material>("Materials/Paint")->mainTexture; }

    // The names of the children of each mount point, the active ones marked with "*".
    std::vector<std::string> Mounts(const char* vehicle) {
        // Two wheel sets with the second one showing read "WheelC (Clone) | WheelA (Clone)*" for a
        // mount; a mount without children gives an empty string. Hidden sets stay in the list, so
        // a set made twice would be seen.
        std::vector<std::string> out;
        for (const char* point : kPoints) {
            Transform& mount = world.Find(std::string(vehicle) + "/Wheels/" + point)->transform();
            std::string names;
            for (int i = 0; i < mount.childCount(); ++i) {
                const GameObject& child = mount.GetChild(i).gameObject();
                names += (i ? " | " : "") + child.name + (child.activeSelf() ? "*" : "");
            }
            out.push_back(names);
        }
        return out;
    }
    // Used where the four mounts should agree, so a set that reached only some of them fails.
    static std::vector<std::string> Everywhere(const std::string& names) { return {names, names, names, names}; }
};

TEST_F(VehicleCustomizationTest, EachWheelSetIsMadeOncePerMountPointAndSwitchedAfterwards) {
    Load(Vehicle("Truck", 0, false, true));
    VehicleCustomization& truck = Customization("Truck");

    truck.SetWheels(Wheel(0, 2));
    EXPECT_EQ(Mounts("Truck"), Everywhere("WheelC (Clone)*"));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kPoints[i]);
        const GameObject& wheel = truck.wheelsPoints[i]->GetChild(0).gameObject();
        EXPECT_EQ(wheel.layer, 9);  // the vehicle's layer, not the template's
        const glm::vec3 euler = wheel.transform().localEulerAngles();
        // One rotation can be written as different Euler angles, so the angles are not compared
        // directly. Both rotations turn the same vector, which lies on no axis, and the results
        // have to meet.
        EXPECT_LT(glm::length(Transform::Euler(euler) * glm::vec3(1, 2, 3) -
                              Transform::Euler(kRotations[i]) * glm::vec3(1, 2, 3)),
                  1e-4f);
    }

    truck.SetWheels(Wheel(0, 0));
    EXPECT_EQ(Mounts("Truck"), Everywhere("WheelC (Clone) | WheelA (Clone)*"));
    // Going back to WheelC shows the copy made first; the list keeps two entries and gains no
    // third.
    truck.SetWheels(Wheel(0, 2));
    EXPECT_EQ(Mounts("Truck"), Everywhere("WheelC (Clone)* | WheelA (Clone)"));

    // More than a question: when the set is already mounted, IsSameWheel also shows it and hides
    // the others.
    EXPECT_TRUE(truck.IsSameWheel(Wheel(0, 0)));
    EXPECT_EQ(Mounts("Truck"), Everywhere("WheelC (Clone) | WheelA (Clone)*"));
    // WheelB was never made here, so the answer is false, yet the wheels that were showing are now
    // hidden. A caller has to follow up with SetWheels or the vehicle stands without visible
    // wheels.
    EXPECT_FALSE(truck.IsSameWheel(Wheel(0, 1)));
    EXPECT_EQ(Mounts("Truck"), Everywhere("WheelC (Clone) | WheelA (Clone)"));
}

TEST_F(VehicleCustomizationTest, WheelsTheVehicleIsBuiltWithAreHiddenLikeAnyOther) {
    Load(Vehicle("Truck", 0, false, true, true));
    // The built-in model was not made by SetWheels but is a child of the mount, and that is enough
    // for it to be hidden.
    Customization("Truck").SetWheels(Wheel(0, 1));
    EXPECT_EQ(Mounts("Truck"), Everywhere("Stock | WheelB (Clone)*"));
    Customization("Truck").HideAllWheels();
    EXPECT_EQ(Mounts("Truck"), Everywhere("Stock | WheelB (Clone)"));
}

TEST_F(VehicleCustomizationTest, AGameplayVehicleWearsItsStoredLookATenthOfASecondAfterEachActivation) {
    // Loaded inactive, so the delay starts at the SetActive below and not at some point during
    // loading.
    Load(Vehicle("Bus", 1, true, false));
    GameObject& bus = *world.Find("Bus");
    bus.SetActive(true);
    EXPECT_EQ(Customization("Bus").garageInventory, &Inventory());  // taken from the flow controller on waking
    // 0.05 s is before the delay of 0.1 s, and the further 0.06 s brings the total to 0.11 s, just
    // past it.
    RunFor(0.05);
    EXPECT_EQ(Painted(), nullptr);
    EXPECT_EQ(Mounts("Bus"), Everywhere(""));
    RunFor(0.06);
    // Nothing stored for vehicle 1: colour 0 and wheel set 0 of its own store.
    EXPECT_EQ(Painted(), Paint(3));
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelC (Clone)*"));

    // In store 1 colour 2 is paint 3 + 2 = 5, and wheel item 1 is WheelA.
    PlayerPrefsHandler::SetCurrentVehicleColorNo(1, 2);
    PlayerPrefsHandler::SetCurrentVehicleTireNo(1, 1);
    bus.SetActive(false);
    // Activating again starts a new delay, so at 0.05 s the old paint is still on.
    bus.SetActive(true);
    RunFor(0.05);
    EXPECT_EQ(Painted(), Paint(3));
    RunFor(0.06);
    EXPECT_EQ(Painted(), Paint(5));
    // WheelC from the first activation is kept hidden beside the new set.
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelC (Clone) | WheelA (Clone)*"));
}

TEST_F(VehicleCustomizationTest, AGaragePreviewNeverAppliesItsStoredLookByItself) {
    // Stored before loading, so there is a look that could be applied and its absence means
    // something.
    PlayerPrefsHandler::SetCurrentVehicleColorNo(1, 2);
    Load(Vehicle("Preview", 1, false, true));
    GameObject& preview = *world.Find("Preview");
    // Five times the delay of a gameplay vehicle. The wait is repeated after a new activation,
    // since that is what would start the delay.
    RunFor(0.5);
    preview.SetActive(false);
    preview.SetActive(true);
    RunFor(0.5);
    EXPECT_EQ(Painted(), nullptr);
    EXPECT_EQ(Mounts("Preview"), Everywhere(""));
}

TEST_F(VehicleCustomizationTest, PaintComesFromTheStoreAndItemEachOperationNames) {
    Load(Vehicle("Bus", 1, false, true));
    VehicleCustomization& bus = Customization("Bus");
    // The current vehicle is 0 while the bus has default id 1, and their stored colours differ. An
    // operation that took the wrong id would therefore end on another paint.
    PlayerPrefsHandler::currentVehicleNo(0);
    PlayerPrefsHandler::SetCurrentVehicleColorNo(0, 1);
    PlayerPrefsHandler::SetCurrentVehicleColorNo(1, 2);
    struct Case {
        const char* operation;
        void (*apply)(VehicleCustomization&);
        int paint;
    };
    // The plain forms use the current vehicle: stored colour 1 of store 0 is Paint1, and a passed
    // 2 is Paint2. SetTexture(1, 1) takes item first and vehicle second, giving 3 + 1 = Paint4.
    // The default id reads vehicle 1's stored colour 2, giving Paint5. Neighbouring rows expect
    // different paints, so a call that does nothing fails.
    const Case cases[] = {
        {"SetTexture()", [](VehicleCustomization& v) { v.SetTexture(); }, 1},
        {"SetTexture(2)", [](VehicleCustomization& v) { v.SetTexture(2); }, 2},
        {"SetTexture(1, 1)", [](VehicleCustomization& v) { v.SetTexture(1, 1); }, 4},
        {"SetTextureOnSpecificVehicle(1)", [](VehicleCustomization& v) { v.SetTextureOnSpecificVehicle(1); }, 5},
        {"SetTextureOnSpecificVehicle(0)", [](VehicleCustomization& v) { v.SetTextureOnSpecificVehicle(0); }, 1},
        {"SetTextureAgainstDefaultId()", [](VehicleCustomization& v) { v.SetTextureAgainstDefaultId(); }, 5},
        {"SetTexture(texture)", [](VehicleCustomization& v) { v.SetTexture(Paint(0)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        c.apply(bus);
        EXPECT_EQ(Painted(), Paint(c.paint));
    }
}

TEST_F(VehicleCustomizationTest, WheelOperationsReadTheStoredWheelSetOfTheVehicleTheyName) {
    Load(Vehicle("Bus", 1, false, true));
    VehicleCustomization& bus = Customization("Bus");
    PlayerPrefsHandler::currentVehicleNo(0);
    PlayerPrefsHandler::SetCurrentVehicleTireNo(0, 1);  // WheelB in store 0
    PlayerPrefsHandler::SetCurrentVehicleTireNo(1, 2);  // WheelB in store 1 too; store 1's item 0 is WheelC
    // Uses the current vehicle 0 and its stored item 1, although the bus itself has default id 1.
    bus.SetWheels();
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelB (Clone)*"));
    // Item 2 of store 1 is the WheelB already mounted, so no second copy appears. Reading item 2
    // from store 0 would have added WheelC.
    bus.SetWheelsOnSpecificVehicle(1);
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelB (Clone)*"));
    PlayerPrefsHandler::SetCurrentVehicleTireNo(1, 0);
    // The stored item is now 0, which is WheelC in store 1 and WheelA in store 0; the result shows
    // that the default id chose the store.
    bus.SetWheelsAgainstDefaultId();
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelB (Clone) | WheelC (Clone)*"));
}

// Hooks pick an overload by whether they pass an argument.
TEST_F(VehicleCustomizationTest, HooksReachBothFormsOfSetTextureAndSetWheels) {
    // The first button passes 2 to SetTexture and nothing to SetWheels; the second calls
    // SetTexture without an argument.
    Load(Vehicle("Bus", 1, false, true) + R"(, {"name": "Paint", "components": [{"type": "Button", "onClick": [
        {"target": "/Bus", "type": "VehicleCustomization", "method": "SetTexture", "arg": 2},
        {"target": "/Bus", "type": "VehicleCustomization", "method": "SetWheels"}]}]},
        {"name": "Reset", "components": [{"type": "Button", "onClick": [
        {"target": "/Bus", "type": "VehicleCustomization", "method": "SetTexture"}]}]})");
    PlayerPrefsHandler::currentVehicleNo(1);
    PlayerPrefsHandler::SetCurrentVehicleColorNo(1, 1);
    world.Find("Paint")->GetComponent<Button>()->onClick.Invoke();
    // The argument wins over the stored colour 1: item 2 of store 1 is Paint5. Reset then goes
    // back to the stored one, Paint4.
    EXPECT_EQ(Painted(), Paint(5));
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelC (Clone)*"));
    world.Find("Reset")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Painted(), Paint(4));
}

// A stored choice or a passed item beyond the store is item 0 with one log line; a vehicle id beyond the catalogue
// changes nothing, with one log line.
TEST_F(VehicleCustomizationTest, ItemsOutsideTheCatalogueFallBackToItemZeroWithOneLogLine) {
    Load(Vehicle("Bus", 1, false, true));
    VehicleCustomization& bus = Customization("Bus");
    PlayerPrefsHandler::currentVehicleNo(1);
    // The stores hold items 0 to 2, so 7 is well outside and the wheel set 3 below is the first
    // index past the end.
    PlayerPrefsHandler::SetCurrentVehicleColorNo(1, 7);
    PlayerPrefsHandler::SetCurrentVehicleTireNo(1, 3);
    struct Case {
        const char* operation;
        void (*apply)(VehicleCustomization&);
        const char* line;
    };
    const Case cases[] = {
        {"stored colour", [](VehicleCustomization& v) { v.SetTextureAgainstDefaultId(); },
         R"(VehicleCustomization on "Bus": vehicle 1 has no paint 7; item 0 is used)"},
        {"stored wheel set", [](VehicleCustomization& v) { v.SetWheelsAgainstDefaultId(); },
         R"(VehicleCustomization on "Bus": vehicle 1 has no wheel set 3; item 0 is used)"},
        {"passed colour", [](VehicleCustomization& v) { v.SetTexture(100000000); },
         R"(VehicleCustomization on "Bus": vehicle 1 has no paint 100000000; item 0 is used)"},
        {"passed negative colour", [](VehicleCustomization& v) { v.SetTexture(-1, 1); },
         R"(VehicleCustomization on "Bus": vehicle 1 has no paint -1; item 0 is used)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Cleared so that comparing the whole log proves one line and no more for this operation.
        log.Clear();
        c.apply(bus);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
    // Item 0 is taken from the vehicle's own store, so the fallback is Paint3 and WheelC, not
    // store 0's Paint0 and WheelA.
    EXPECT_EQ(Painted(), Paint(3));
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelC (Clone)*"));

    log.Clear();
    // An unknown vehicle has no store to fall back on, so paint and wheels both stay. The two
    // calls log the same text, hence the vector of two equal lines.
    bus.SetTextureOnSpecificVehicle(100000000);
    bus.SetWheelsOnSpecificVehicle(100000000);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>(
                  2, R"(VehicleCustomization on "Bus": vehicle 100000000 is not a store of the garage catalogue)"));
    EXPECT_EQ(Painted(), Paint(3));
    EXPECT_EQ(Mounts("Bus"), Everywhere("WheelC (Clone)*"));
}

}  // namespace
}  // namespace dd
