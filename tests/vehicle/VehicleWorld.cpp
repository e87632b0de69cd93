// The vehicle fixture's scene and vehicle templates.
#include "vehicle/VehicleWorld.h"

#include <nlohmann/json.hpp>

#include "level/GamePlayManager.h"
#include "platform/engine/object/Resources.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/GameSounds.h"
#include "vehicle/VehicleControl.h"

namespace dd {

using nlohmann::json;

// Builds a small driving world from JSON written at run time. The constructor puts the sound clips
// into the content folder first, WriteVehicle adds templates beside them, Open loads the base
// scene, and Place copies a template into it. Flow, Vehicles and Camera look their objects up by
// name in the shared world on each call, so they work only once Open has loaded the scene.
VehicleWorldTest::VehicleWorldTest() { WriteSoundClips(content.Path()); }

void VehicleWorldTest::WriteVehicle(const std::string& name, VehicleParts parts) {
    // The front wheels (z 1.3) steer and the rear ones drive. The body box spans y 0.45 to 1.35
    // and z -2.1 to 2.1. Keep CarController second, because the hitch step finds it by index.
    json vehicle = json::parse(R"({"tag": "Player", "components": [
      {"type": "Rigidbody"},
      {"type": "CarController", "wheels": [
        {"position": [-0.8, 0.35, 1.3], "steering": true}, {"position": [0.8, 0.35, 1.3], "steering": true},
        {"position": [-0.8, 0.35, -1.3], "powered": true}, {"position": [0.8, 0.35, -1.3], "powered": true}]},
      {"type": "VehicleControl", "carController": ".", "directionalLine": "DirectionalLine"}],
     "children": [
      {"name": "Body", "tag": "Player", "position": [0, 0.9, 0],
       "components": [{"type": "BoxCollider", "size": [1.8, 0.9, 4.2]}]},
      {"name": "DirectionalLine"}]})");
    vehicle["name"] = name;
    json& components = vehicle["components"];
    if (parts.sound) components.push_back({{"type", "AudioSource"}, {"clip", "Audio/Hum"}, {"loop", true}});
    if (parts.customization) components.push_back({{"type", "VehicleCustomization"}});
    // The engine source is the vehicle itself, whose AudioSource comes from the sound part, so
    // feedback relies on sound being on too.
    if (parts.feedback) {
        components.push_back({{"type", "DrivingFeedback"},
                              {"carController", "."},
                              {"engineSource", "."},
                              {"skidSource", "SkidSound"},
                              {"crashSource", "CrashSound"}});
        // The extra braces make the components value an array holding one object, not the object
        // itself.
        vehicle["children"].push_back(
            {{"name", "SkidSound"},
             {"components", {{{"type", "AudioSource"}, {"clip", "Audio/Squeal"}, {"loop", true}}}}});
        vehicle["children"].push_back(
            {{"name", "CrashSound"}, {"components", {{{"type", "AudioSource"}, {"clip", "Audio/Crash"}}}}});
    }
    if (parts.hitch) {
        // Index 1 is still CarController, as the optional parts are only appended.
        components[1]["hitch"] = "Hitch";
        // 0.15 m behind the body's rear face at z -2.1.
        vehicle["children"].push_back({{"name", "Hitch"}, {"position", {0.0, 0.5, -2.25}}});
    }
    if (parts.taxi) {
        components.push_back({{"type", "TaxiControls"}});
        // 0.3 m out from the body's side, which is at x 0.9.
        vehicle["children"].push_back({{"name", "PassengerEntryPoint"}, {"position", {1.2, 0.0, 0.5}}});
    }
    WriteFile(content.Path(), "Players/" + name + ".json", vehicle.dump());
}

void VehicleWorldTest::Open(const std::string& extraObjects) {
    // The ground box is 1 m thick and centred at y -0.5, so its top lies at y 0, the level from
    // which the template's heights count.
    LoadScene(std::string("[") + kSoundObjects + R"(,
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
      {"name": "VehicleSceneManager", "components": [{"type": "VehicleSceneManager"}]},
      {"name": "PlayerCamera", "components": [{"type": "ChaseCamera"}]},
      {"name": "GamePlayManager", "components": [{"type": "GamePlayManager", "playerCamera": "/PlayerCamera"}]})" +
              extraObjects + "]");
    // Set before the step, so that the first frame already has the camera.
    Vehicles().SetPlayerCamera(&Camera());
    Step(1);
}

VehicleControl& VehicleWorldTest::Place(const std::string& name) {
    GameObject* original = Resources::Load("Players/" + name);
    EXPECT_NE(original, nullptr) << name;
    return *Instantiate(*original).GetComponent<VehicleControl>();
}

GamePlayManager& VehicleWorldTest::Flow() { return *world.Find("GamePlayManager")->GetComponent<GamePlayManager>(); }

VehicleSceneManager& VehicleWorldTest::Vehicles() {
    return *world.Find("VehicleSceneManager")->GetComponent<VehicleSceneManager>();
}

ChaseCamera& VehicleWorldTest::Camera() { return *world.Find("PlayerCamera")->GetComponent<ChaseCamera>(); }

}  // namespace dd
