// Rigidbody: puts its object under Bullet, as a compound of the solid colliders on and below it. Dynamic bodies
// write their pose back after each step; kinematic ones, and any body moved by game code, follow the transform.
// Callbacks: OnEnable/OnDisable add and remove the body. Owned by its GameObject.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/PhysicsTag.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace dd {

class BodyLink;
class Collider;
class TypeRegistry;

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Settings; a change on a built body takes effect at once.
    float mass() const { return _mass; }  // kg
    void SetMass(float kg);
    float drag() const { return _drag; }  // fraction of the velocity lost per second, 0..1
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }  // the same for the spin
    void SetAngularDrag(float value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return _isKinematic; }  // moved by its transform only, pushes dynamic bodies
    void SetKinematic(bool value);
    glm::vec3 centerOfMass() const { return _centerOfMass; }  // metres along the object's axes from its origin
    void SetCenterOfMass(const glm::vec3& local);

    glm::vec3 velocity() const;  // m/s, world space: the one the body moved with in the last step
    void SetVelocity(const glm::vec3& value);
    glm::vec3 angularVelocity() const;  // rad/s about world axes
    void SetAngularVelocity(const glm::vec3& value);

    // Forces act during the next step; impulses change the velocity at once. Points are in world space.
    void AddForce(const glm::vec3& force);      // N
    void AddImpulse(const glm::vec3& impulse);  // N·s
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point);
    void AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& point);

    // A link's push after the step moved the body (Bullet runs a vehicle's wheels then): it goes into the next
    // step, where gravity takes back the springs' share, but not into velocity(), or a car standing on its springs
    // would read g times the step upward. Forgotten at the next step and by SetVelocity.
    void AddPushAfterStep(const glm::vec3& velocityChange) { _pushAfterStep += velocityChange; }

    // The Bullet body, built first if it is pending; null outside a physics world or while disabled.
    btRigidBody* body();
    // The collider of compound part `index` (Bullet's child index), or null.
    Collider* ColliderAt(int index) const;
    // Users of the body (a vehicle, a joint) are told before it leaves the world.
    void Link(BodyLink& link);
    void Unlink(BodyLink& link);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class TriggerTracker;

    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider, btDiscreteDynamicsWorld& world);
    // Makes the body, or remakes its shape and settings, and (re)adds it to the world.
    void Rebuild(btDiscreteDynamicsWorld& world);
    // Tells the links, then removes and frees the body; the colliders' shapes stay with them.
    void Release(btDiscreteDynamicsWorld& world);
    void RebuildIfBuilt();
    void FollowTransform();  // before a step
    void WriteBack();        // after a step
    btTransform BodyPose(const Pose& objectPose) const;
    btTransform PartPose(const Collider& collider, const Pose& objectPose) const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    glm::vec3 _centerOfMass{0.0f};
    glm::vec3 _velocity{0.0f};  // kept while there is no body
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _pushAfterStep{0.0f};  // in the Bullet body's velocity, not in the one it moved with

    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCollisionShape> _shape;  // compound of the parts, or an empty shape without any
    std::vector<Collider*> _colliders;         // the parts, in compound child order
    std::vector<BodyLink*> _links;
    PhysicsTag _tag;
    Pose _pose;            // the object's world pose last given to or taken from Bullet
    uint32_t _serial = 0;  // registration order, shared with colliders: a body is one side of a trigger pair
    bool _registered = false;
    bool _shapeDirty = false;
};

}  // namespace dd
