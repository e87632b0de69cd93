// VehicleRaycaster: the wheel rays of a CarController's btRaycastVehicle. Wheels stand on static
// geometry and on other bodies only: never on the car itself, on triggers (objects without contact
// response, or a car would sink through every trigger pad) or on characters. It keeps the ground surface each
// wheel's ray found (Bullet casts them in wheel order every step). At the first wheel's ray of a step it walks the
// broadphase once for what lies around all the wheels' rays; each ray then tests those objects in the order
// Bullet's own ray test visits them, so it finds what that would. Owned by its WheelRig, which tells it its vehicle.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <vector>

#include "platform/engine/physics/Collider.h"

class btCollisionObject;
class btCollisionWorld;
class btRaycastVehicle;
struct btDbvtNode;

namespace dd {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, int wheels);

    // The vehicle whose wheels' rays these are, set once it is made (its rays are cast only after that).
    void Serve(const btRaycastVehicle& vehicle) { _vehicle = &vehicle; }
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    // The surface under wheel `wheel` at its last ray (tarmac without ground).
    GroundSurface surface(int wheel) const { return _surfaces[static_cast<size_t>(wheel)]; }

private:
    void GatherAroundTheWheels();

    btCollisionWorld& _world;
    const btCollisionObject& _chassis;
    const btRaycastVehicle* _vehicle = nullptr;
    std::vector<GroundSurface> _surfaces;
    size_t _next = 0;  // the wheel whose ray comes next
    // The broadphase leaves around this step's rays, in the order of Bullet's ray walk; the walk's own stack.
    std::vector<const btDbvtNode*> _around, _open;
};

}  // namespace dd
