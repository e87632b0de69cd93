// Test fixture: flat ground and a small car loaded from content through the registry, with its default
// tuning (only the wheels, body box, hitch and wheel models are given). Holds and clears the driving input.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/input/Input.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "platform/vehiclekit/VehicleKitTypes.h"

namespace dd {

inline const TypeRegistry& VehicleRegistry() {
    static const TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterPhysicsTypes(r);
        RegisterVehicleKitTypes(r);
        return r;
    }();
    return registry;
}

// 4.2 m long, 1.8 m wide, rear-wheel drive, a tow hitch behind the rear bumper, an empty body model.
inline const char* kTestCar = R"({
  "name": "TestCar", "tag": "Player",
  "components": [
    {"type": "Rigidbody"},
    {"type": "CarController", "hitch": "Hitch", "bodyModel": "Model", "wheels": [
      {"position": [-0.8, 0.35, 1.3], "steering": true, "model": "WheelFL"},
      {"position": [0.8, 0.35, 1.3], "steering": true, "model": "WheelFR"},
      {"position": [-0.8, 0.35, -1.3], "powered": true, "model": "WheelRL"},
      {"position": [0.8, 0.35, -1.3], "powered": true, "model": "WheelRR"}]}
  ],
  "children": [
    {"name": "Body", "position": [0, 0.9, 0], "components": [{"type": "BoxCollider", "size": [1.8, 0.9, 4.2]}]},
    {"name": "Hitch", "position": [0, 0.5, -2.25]},
    {"name": "Model", "position": [0, 0.4, 0]},
    {"name": "WheelFL", "position": [-0.8, 0.35, 1.3]},
    {"name": "WheelFR", "position": [0.8, 0.35, 1.3]},
    {"name": "WheelRL", "position": [-0.8, 0.35, -1.3]},
    {"name": "WheelRR", "position": [0.8, 0.35, -1.3]}
  ]
})";

struct CarRig {
    PhysicsScene scene;
    GameObject& ground;
    GameObject& car;
    CarController& controller;

    // Ground 200 m across, or a mesh `groundSize` metres across.
    explicit CarRig(float groundSize = 0.0f, const char* content = kTestCar)
        : ground(groundSize > 0.0f ? scene.MeshGround(groundSize) : scene.Ground()),
          car(Load(scene, content, glm::vec3(0))),
          controller(*car.GetComponent<CarController>()) {
        scene.Run(1.0f);  // settle on the springs
    }
    ~CarRig() {
        VehicleInput::Reset();
        Input::Reset();
    }

    static GameObject& Load(PhysicsScene& s, const char* content, const glm::vec3& at) {
        auto tree = ContentLoader(VehicleRegistry())
                        .BuildTree(nlohmann::json::parse(content), "TestCar.json", &s.world.activeScene());
        tree->transform().SetLocalPosition(at);
        return s.world.activeScene().AddRoot(std::move(tree));
    }

    void Hold(float throttle, float steer = 0.0f, float brake = 0.0f) {
        VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{steer, throttle, brake, false};
    }
    void Release() { VehicleInput::Of(VehicleInput::Source::Screen) = {}; }

    glm::vec3 At() const { return car.transform().position(); }
    float Yaw() const {  // degrees, positive turning +z toward +x
        const glm::vec3 f = car.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

}  // namespace dd
