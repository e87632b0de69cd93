// The wheel rays find what Bullet's own ray test of the world finds, with the wheels' filter (not the car itself,
// not triggers): the same object, point and surface, ties between coplanar grounds settled the same way, over
// ground, a kerb, a trigger pad, another body, a dip between two grounds and nothing at all.
#include "platform/vehiclekit/VehicleRaycaster.h"

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PhysicsTag.h"

namespace dd {
namespace {

// Bullet's world ray test with the filter the wheels use.
const btCollisionObject* WorldRay(btCollisionWorld& world, const btCollisionObject& chassis, const btVector3& from,
                                  const btVector3& to, btVector3& point) {
    struct Filter : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return ClosestRayResultCallback::needsCollision(proxy) && object != self && object->hasContactResponse();
        }
        const btCollisionObject* self = nullptr;
    } ray(from, to);
    ray.self = &chassis;
    ray.m_collisionFilterGroup = CollisionGroup::kQuery;
    ray.m_collisionFilterMask = CollisionGroup::kStatic | CollisionGroup::kBody;
    world.rayTest(from, to, ray);
    point = ray.m_hitPointWorld;
    return ray.hasHit() ? ray.m_collisionObject : nullptr;
}

GameObject& Patch(PhysicsScene& scene, const char* name, float x0, float x1, float z0, float z1, float y,
                  GroundSurface surface) {
    GameObject& object = scene.Object(name, glm::vec3(0.0f));
    auto& mesh = object.AddComponent<MeshCollider>();
    mesh.vertices = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    mesh.surface = surface;
    return object;
}

TEST(VehicleRaycasterTest, WheelRaysFindWhatTheWorldsRayTestFinds) {
    PhysicsScene scene;
    Patch(scene, "Tarmac", -20, 20, -20, 20, 0.0f, GroundSurface::Tarmac);
    Patch(scene, "Grass", 0, 10, -20, 20, 0.0f, GroundSurface::Grass);  // on the tarmac: every ray there ties
    Patch(scene, "Snow", 10, 20, -20, 20, 0.0f, GroundSurface::Snow);
    Patch(scene, "Dip", -20, -10, -20, 20, -0.2f, GroundSurface::Dirt);  // under the tarmac
    scene.Box("Kerb", {-5, 0.075f, 0}, {1, 0.15f, 40}).GetComponent<Collider>()->surface = GroundSurface::Dirt;
    scene.Box("Pad", {6, 0.05f, 6}, {2, 0.1f, 2}, true);
    scene.Body("Crate", {3, 0.25f, -6}, {1, 0.5f, 1}, 50.0f);
    Rigidbody& chassis = scene.Body("Chassis", {0, 1.2f, 0}, {2, 0.4f, 2}, 1000.0f);
    scene.Run(PhysicsScene::kStep);
    btRigidBody& body = *chassis.body();
    btCollisionWorld& world = scene.physics.bullet();

    // Wheels hung from the chassis at (x, z), world coordinates: the chassis sits at the origin.
    const std::vector<btVector3> spots = {
        {-8, 0, 2},     // tarmac
        {4, 0, 2},      // grass lying on the tarmac
        {15, 0, -3},    // snow beside it
        {-5, 0, 1},     // the kerb
        {-4.5f, 0, 1},  // the kerb's edge
        {6, 0, 6},      // the trigger pad: the ground under it
        {3, 0, -6},     // the crate
        {-15, 0, 0},    // the dip under the tarmac: the tarmac
        {0, 0, 0},      // the chassis's own middle: the ground, not the chassis
        {30, 0, 0},     // off every ground
    };
    VehicleRaycaster caster(world, body, static_cast<int>(spots.size()));
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle vehicle(tuning, &body, &caster);
    caster.Serve(vehicle);
    vehicle.setCoordinateSystem(0, 1, 2);
    const btVector3 centre = body.getWorldTransform().getOrigin();
    for (const btVector3& spot : spots)
        vehicle.addWheel(spot - btVector3(centre.x(), 0, centre.z()), btVector3(0, -1, 0), btVector3(-1, 0, 0), 1.0f,
                         0.4f, tuning, false);
    for (int round = 0; round < 2; ++round) {  // twice: the second step gathers again
        for (int i = 0; i < vehicle.getNumWheels(); ++i) vehicle.updateWheelTransform(i, false);
        for (int i = 0; i < vehicle.getNumWheels(); ++i) vehicle.rayCast(vehicle.getWheelInfo(i));
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            SCOPED_TRACE(i);
            const btWheelInfo& wheel = vehicle.getWheelInfo(i);
            const btVector3& from = wheel.m_raycastInfo.m_hardPointWS;
            const btVector3 to = from + wheel.m_raycastInfo.m_wheelDirectionWS * 1.4f;
            btVector3 point;
            const btCollisionObject* expected = WorldRay(world, body, from, to, point);
            EXPECT_EQ(wheel.m_raycastInfo.m_isInContact, expected != nullptr);
            if (!expected) continue;
            const PhysicsTag& tag = TagOf(*expected);
            EXPECT_EQ(caster.surface(i), tag.collider ? tag.collider->surface : GroundSurface::Tarmac)
                << (tag.collider ? tag.collider->gameObject().name : "a body");
            // x, y and z: btVector3's == also compares its unused fourth float.
            EXPECT_EQ(ToGlm(wheel.m_raycastInfo.m_contactPointWS), ToGlm(point));
        }
    }
}

}  // namespace
}  // namespace dd
