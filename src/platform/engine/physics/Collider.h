// Collider: an object's shape for physics: a part of the nearest Rigidbody's compound when solid, otherwise a Bullet
// object of its own following the transform (static geometry, a trigger without contact response, a character).
// Callbacks: OnEnable adds it (built at the next step or query), OnDisable removes it. Owned by its GameObject.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/PhysicsTag.h"

class btCollisionShape;
class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace dd {

class PhysicsWorld;
class Rigidbody;
class TypeRegistry;

// What the ground of a collider is made of, for the wheels that roll on it.
enum class GroundSurface { Tarmac, Grass, Dirt, Snow };
template <>
struct EnumNames<GroundSurface> {
    static constexpr std::array<std::string_view, 4> names{"Tarmac", "Grass", "Dirt", "Snow"};
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    // Read when the collider is built (the first step or query after it is enabled), like the shape's
    // measures and the object's layer and scale: to change them later, switch the collider off and on.
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // centre of the shape in the object's local space (scaled with the object)
    GroundSurface surface = GroundSurface::Tarmac;  // read by every wheel ray that finds this collider

    // The body this collider moves with: the nearest Rigidbody on its object or above it. Null for
    // static geometry and before the collider is built.
    Rigidbody* attachedRigidbody() const { return _rigidbody; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);

protected:
    Collider();  // out of line, like the destructor: Bullet's types stay out of this header
    // The shape at the object's world scale (absolute values), centred on the origin; null, after a
    // log line, when the settings make no shape. The shape may keep data of its own in the subclass.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) = 0;

    // Set by CharacterController: a kinematic capsule of its own, never a part of a body.
    bool _character = false;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // the standalone Bullet object; null for a compound part
    Pose _pose;                                  // the object's world pose last given to Bullet

    btTransform ShapePose(const Pose& objectPose) const;
    void TransformMoved() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class TriggerTracker;

    enum class State : uint8_t { Off, Pending, Built };

    // Makes the shape and either joins `body` or adds a standalone object to the world.
    void Build(btDiscreteDynamicsWorld& world, Rigidbody* body);
    // Takes the collider out of the world (a compound part leaves its body) and frees its shape.
    void Unbuild(btDiscreteDynamicsWorld& world);
    // Standalone colliders: puts the Bullet object where the object now is, if that is a new place.
    void MoveTo(btDiscreteDynamicsWorld& world, const Pose& objectPose);
    bool IsPart() const { return _state == State::Built && !_object && _rigidbody; }

    Rigidbody* _rigidbody = nullptr;
    PhysicsTag _tag;
    State _state = State::Off;
    bool _moveQueued = false;             // in _followedBy's list of colliders to place again
    PhysicsWorld* _followedBy = nullptr;  // a standalone collider's world, told of its object's moves
    uint32_t _serial = 0;                 // registration order, so trigger events go out in a fixed order
};

}  // namespace dd
