// Wheel rays that skip the chassis, triggers and characters, tested against the objects found around the
// wheels once per step.
#include "platform/vehiclekit/VehicleRaycaster.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "platform/engine/physics/PhysicsTag.h"

namespace dd {
namespace {

// The closest hit of a wheel's ray among what it may stand on.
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

// How far the box around the wheels' rays reaches past their ends: what the ray may touch lies well inside it.
constexpr btScalar kSlack = 0.05f;

}  // namespace

VehicleRaycaster::VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, int wheels)
    : _world(world), _chassis(chassis), _surfaces(static_cast<size_t>(wheels), GroundSurface::Tarmac) {
    assert(dynamic_cast<btDbvtBroadphase*>(world.getBroadphase()));
    // Room enough that a step never grows them: a few dozen objects around a car, a tree dozens deep.
    _around.reserve(64);
    _open.reserve(128);
}

// Bullet's ray test walks the dynamic tree, then the static one, depth first with the second child first; the
// same walk here, bounded by the box around every wheel's ray instead of by one ray, keeps that order.
void VehicleRaycaster::GatherAroundTheWheels() {
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int i = 0; i < _vehicle->getNumWheels(); ++i) {
        const btWheelInfo& wheel = _vehicle->getWheelInfo(i);
        const btVector3& from = wheel.m_raycastInfo.m_hardPointWS;
        const btVector3 to =
            from + wheel.m_raycastInfo.m_wheelDirectionWS * (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
        low.setMin(from);
        low.setMin(to);
        high.setMax(from);
        high.setMax(to);
    }
    const btVector3 slack(kSlack, kSlack, kSlack);
    const btDbvtVolume box = btDbvtVolume::FromMM(low - slack, high + slack);
    _around.clear();
    for (const btDbvt& tree : static_cast<btDbvtBroadphase*>(_world.getBroadphase())->m_sets) {
        if (!tree.m_root) continue;
        _open.assign(1, tree.m_root);
        while (!_open.empty()) {
            const btDbvtNode* node = _open.back();
            _open.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isleaf()) {
                _around.push_back(node);
                continue;
            }
            _open.push_back(node->childs[0]);
            _open.push_back(node->childs[1]);
        }
    }
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    if (_next == 0) GatherAroundTheWheels();
    GroundSurface& surface = _surfaces[_next];
    _next = (_next + 1) % _surfaces.size();
    surface = GroundSurface::Tarmac;

    // The ray's numbers as Bullet's ray walk works them out, so a leaf is tested exactly as it would be there.
    const btVector3 direction = (to - from).normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
        signs[axis] = inverse[axis] < 0.0f;
    }
    const btScalar length = direction.dot(to - from);
    const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
    WheelRay ray(from, to, _chassis);
    for (const btDbvtNode* leaf : _around) {
        if (ray.m_closestHitFraction == 0.0f) break;
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar entry = 1.0f;
        if (!btRayAabb2(from, inverse, signs, bounds, entry, 0.0f, length)) continue;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (ray.needsCollision(object->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, object->getCollisionShape(),
                                            object->getWorldTransform(), ray);
    }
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
