// PhysicsTag: what every Bullet user pointer points at, so a Bullet object found by a query or a
// contact leads back to our component. Also the broadphase groups that keep triggers off static
// geometry and spare the pairs that only kinematic objects would make.
#pragma once

#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace dd {

class Collider;
class Rigidbody;

struct PhysicsTag {
    enum class Kind : uint8_t { Collider, Rigidbody };
    Kind kind = Kind::Collider;
    Collider* collider = nullptr;    // kind Collider: the collider that owns the Bullet object
    Rigidbody* rigidbody = nullptr;  // kind Rigidbody: the body whose compound holds its colliders' shapes
    int layer = 0;                   // the object's layer when the Bullet object was built
};

inline const PhysicsTag& TagOf(const btCollisionObject& object) {
    return *static_cast<const PhysicsTag*>(object.getUserPointer());
}

namespace CollisionGroup {
constexpr int kStatic = 1;
constexpr int kBody = 2;  // dynamic and kinematic rigid bodies
constexpr int kTrigger = 4;
constexpr int kCharacter = 8;
constexpr int kQuery = 16;  // ray casts and sweeps; no object is in this group, every object accepts it
}  // namespace CollisionGroup

}  // namespace dd
