// Wheel rays that skip the chassis, triggers and characters.
#include "platform/vehiclekit/VehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/PhysicsTag.h"

namespace dd {
namespace {

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), self(chassis) {
        m_collisionFilterGroup = CollisionGroup::kQuery;
        m_collisionFilterMask = CollisionGroup::kStatic | CollisionGroup::kBody;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return ClosestRayResultCallback::needsCollision(proxy) && object != &self && object->hasContactResponse();
    }
    const btCollisionObject& self;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, _chassis);
    _world.rayTest(from, to, ray);
    GroundSurface& surface = _surfaces[_next];
    _next = (_next + 1) % _surfaces.size();
    surface = GroundSurface::Tarmac;
    if (!ray.hasHit()) return nullptr;
    const PhysicsTag& tag = TagOf(*ray.m_collisionObject);
    if (tag.kind == PhysicsTag::Kind::Collider && tag.collider) surface = tag.collider->surface;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet only tests the pointer for null; it brakes against its own fixed body.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace dd
