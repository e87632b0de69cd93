// WheelRig: the Bullet raycast vehicle under a car's or a trailer's body: the wheels as content gives
// them, rays that ignore triggers, and the wheel models moved each frame. No callbacks of its own: its
// owner (CarController or Trailer) builds it on a physics step, links itself to the body, and drops it.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/vehiclekit/WheelSettings.h"

class btRaycastVehicle;

namespace dd {

class Rigidbody;
class VehicleRaycaster;

class WheelRig {
public:
    WheelRig();
    ~WheelRig();

    // Hangs the wheels under the body (whose mass and centre of mass are set) and adds the vehicle to
    // the current physics world. False when there is no Bullet body.
    bool Build(Rigidbody& body, const std::vector<WheelSettings>& wheels, float rollInfluence);
    void Drop();  // out of the world and freed; safe when not built
    // Once per step: a body remade since (a collider changed) may have been allowed to sleep again.
    void KeepAwake();
    bool built() const { return _vehicle != nullptr; }
    int wheelCount() const;  // as built; a `wheels` list changed since has no effect until the next build
    btRaycastVehicle& vehicle() { return *_vehicle; }
    GroundSurface surface(int wheel) const;  // under the wheel after the last step

    // The body's velocity going into the next step, the wheels' last push in it (the one the wheels work with; the
    // Rigidbody's velocity() is the one the body moved with). Zero while not built.
    glm::vec3 Velocity() const;
    float ForwardSpeed() const;  // km/h along the body's forward axis, of Velocity()
    // The fastest sideways slide of a tyre on the ground across its rolling direction, m/s, after the last step.
    float SideSlide() const;
    void PlaceModels(const std::vector<WheelSettings>& wheels);

private:
    std::unique_ptr<VehicleRaycaster> _raycaster;
    std::unique_ptr<btRaycastVehicle> _vehicle;
};

}  // namespace dd
