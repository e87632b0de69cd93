// VehicleRaycaster: the wheel rays of a CarController's btRaycastVehicle. Wheels stand on static
// geometry and on other bodies only: never on the car itself, on triggers (objects without contact
// response, or a car would sink through every trigger pad) or on characters. It keeps the ground surface each
// wheel's ray found (Bullet casts them in wheel order every step). Owned by its WheelRig.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <vector>

#include "platform/engine/physics/Collider.h"

class btCollisionObject;
class btCollisionWorld;

namespace dd {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, int wheels)
        : _world(world), _chassis(chassis), _surfaces(static_cast<size_t>(wheels), GroundSurface::Tarmac) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    // The surface under wheel `wheel` at its last ray (tarmac without ground).
    GroundSurface surface(int wheel) const { return _surfaces[static_cast<size_t>(wheel)]; }

private:
    btCollisionWorld& _world;
    const btCollisionObject& _chassis;
    std::vector<GroundSurface> _surfaces;
    size_t _next = 0;  // the wheel whose ray comes next
};

}  // namespace dd
