// A car and a trigger pad on the road: enter once and exit once as the car drives through, an exit when
// the pad's object is switched off under the parked car, and the wheels rolling over the pad, not on it.
#include <gtest/gtest.h>

#include "platform/vehiclekit/CarRig.h"

namespace dd {
namespace {

TEST(VehicleTriggerTest, AGateReportsTheCarOnceInAndOnceOutAndWheelsRollThroughTriggers) {
    CarRig rig;
    // A checkpoint volume the car drives into, and a flat marking on the road its wheel rays meet first.
    GameObject& gate = rig.scene.Box("Gate", glm::vec3(0, 1.0f, 15), glm::vec3(4, 2.0f, 2), true);
    rig.scene.Box("Marking", glm::vec3(0, 0.1f, 8), glm::vec3(4, 0.2f, 3), true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    auto& carLog = rig.car.AddComponent<ContactLog>();
    const float rideHeight = rig.At().y;

    rig.Hold(0.5f);
    float highest = rideHeight;
    for (int i = 0; i < 300; ++i) {
        rig.scene.Run(0.02f);
        highest = std::max(highest, rig.At().y);
    }
    ASSERT_GT(rig.At().z, 25.0f);
    EXPECT_EQ(gateLog.events, (std::vector<std::string>{"enter Body", "exit Body"}));
    EXPECT_EQ(carLog.events, (std::vector<std::string>{"enter Gate", "exit Gate"}));
    EXPECT_LT(highest - rideHeight, 0.02f) << "the wheels roll on the road, not on the marking";
}

TEST(VehicleTriggerTest, SwitchingThePadOrTheCarOffRaisesTheExit) {
    using Events = std::vector<std::string>;
    CarRig rig;
    GameObject& pad = rig.scene.Box("Pad", glm::vec3(0, 0.5f, 0), glm::vec3(4, 1.0f, 6), true);
    auto& padLog = pad.AddComponent<ContactLog>();
    auto& carLog = rig.car.AddComponent<ContactLog>();
    rig.scene.Run(0.5f);
    ASSERT_EQ(padLog.events, Events{"enter Body"});
    pad.SetActive(false);
    EXPECT_EQ(padLog.events, (Events{"enter Body", "exit Body"}));
    EXPECT_EQ(carLog.events, (Events{"enter Pad", "exit Pad"}));

    pad.SetActive(true);
    rig.scene.Run(0.1f);
    EXPECT_EQ(padLog.events, (Events{"enter Body", "exit Body", "enter Body"}));
    // The car's root hears it too, though its collider sits on the child "Body".
    rig.car.SetActive(false);
    EXPECT_EQ(padLog.events, (Events{"enter Body", "exit Body", "enter Body", "exit Body"}));
    EXPECT_EQ(carLog.events, (Events{"enter Pad", "exit Pad", "enter Pad", "exit Pad"}));
    rig.scene.Run(0.5f);
    EXPECT_EQ(padLog.events.size(), 4u);
}

}  // namespace
}  // namespace dd
