// GearButton: its first frame finds the press button and the "Handle" child; a press runs the listeners
// in order, content's before code's.
#include "platform/vehiclekit/GearButton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/object/ContentLoader.h"
#include "platform/shell/RunServices.h"
#include "platform/vehiclekit/CarRig.h"

namespace dd {
namespace {

TEST(GearButtonTest, FindsItsPartsAndRunsItsPressListenersInOrder) {
    RunServices run{RunDescription::WorldOnly(nullptr)};
    World& world = run.world();
    // Content wires the press to the car's engine toggle; code adds its listener on top.
    const char* content = R"({"name": "Dash", "children": [
      {"name": "Car", "components": [{"type": "CarController"}]},
      {"name": "Gear", "components": [
        {"type": "GearButton", "onPress": [{"target": "Car", "type": "CarController", "method": "ToggleEngine"}]}],
       "children": [{"name": "Handle"}]}]})";
    auto tree =
        ContentLoader(VehicleRegistry()).BuildTree(nlohmann::json::parse(content), "Dash.json", &world.activeScene());
    GameObject& dash = world.activeScene().AddRoot(std::move(tree));
    auto& car = *dash.transform().Find("Car")->gameObject().GetComponent<CarController>();
    GameObject& gear = dash.transform().Find("Gear")->gameObject();
    auto& button = *gear.GetComponent<GearButton>();
    world.Frame(0.02);
    EXPECT_EQ(button.gearButton.Get(), &gear);
    EXPECT_EQ(button.gearHandle.Get(), gear.transform().Find("Handle"));
    EXPECT_EQ(button.gearDirection, 0);

    std::vector<std::string> order;
    button.onPress.AddListener(
        [&] { order.push_back(car.engineRunning ? "after the toggle: running" : "after the toggle: stopped"); });
    button.Press();
    EXPECT_EQ(order, std::vector<std::string>{"after the toggle: stopped"});
    button.Press();
    EXPECT_EQ(order, (std::vector<std::string>{"after the toggle: stopped", "after the toggle: running"}));
}

}  // namespace
}  // namespace dd
