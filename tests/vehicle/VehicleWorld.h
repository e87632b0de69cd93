// VehicleWorldTest: the game's world with physics beside it, flat ground, the global sound player, a level flow
// controller whose level file is missing (the test sets its fields), the vehicle scene manager and a chase camera,
// plus small vehicle templates "Players/<name>" written on demand.
#pragma once

#include <string>

#include "platform/engine/physics/PhysicsWorld.h"
#include "support/game/SdkWorld.h"

namespace dd {

class ChaseCamera;
class GamePlayManager;
class VehicleControl;
class VehicleSceneManager;

// What a test vehicle carries beside its car controller, VehicleControl and guide line child "DirectionalLine".
struct VehicleParts {
    bool sound = true;           // an AudioSource with a looping engine hum
    bool customization = false;  // a VehicleCustomization (not a garage preview, so it changes nothing)
    bool taxi = false;           // TaxiControls and the child "PassengerEntryPoint"
    bool feedback = false;       // DrivingFeedback: the hum's pitch, a squeal on "SkidSound", a crash on "CrashSound"
    bool hitch = false;          // a tow hitch "Hitch" behind the rear bumper, 0.5 m up
};

class VehicleWorldTest : public SdkWorldTest {
protected:
    VehicleWorldTest();

    // Writes "Players/<name>.json": a 4.2 m car on four wheels.
    void WriteVehicle(const std::string& name, VehicleParts parts = {});
    // Loads the base scene with `extraObjects` (more entries of its object list, comma first) and runs one frame.
    void Open(const std::string& extraObjects = "");
    // A copy of "Players/<name>" in the scene; its first frame has not run yet.
    VehicleControl& Place(const std::string& name);

    GamePlayManager& Flow();
    VehicleSceneManager& Vehicles();
    ChaseCamera& Camera();

    PhysicsWorld physics{world};  // made after the world and gone before it
};

}  // namespace dd
