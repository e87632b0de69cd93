// VehicleRaycaster: the wheel rays of a CarController's btRaycastVehicle. Wheels stand on static
// geometry and on other bodies only: never on the car itself, on triggers (objects without contact
// response, or a car would sink through every trigger pad) or on characters. Owned by its CarController.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace dd {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : _world(world), _chassis(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& _world;
    const btCollisionObject& _chassis;
};

}  // namespace dd
