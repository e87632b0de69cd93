// Building and moving the Bullet objects of colliders.
#include "platform/engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace dd {

// Turns a collider's settings into Bullet state and keeps that state in step with the transform.
// OnEnable only registers; Build later makes the shape and takes one of two routes, a part of a
// Rigidbody's compound or a standalone object, and Unbuild undoes whichever was taken, telling
// them apart by _object. For standalone objects TransformMoved queues the collider and MoveTo
// later applies the new pose. Both Build and MoveTo record that pose in _pose.
Collider::Collider() = default;

Collider::~Collider() {
    // Normally removed by OnDisable; this covers objects freed without going through destruction, whose
    // neighbours may be half gone: no callbacks then.
    if (_state != State::Off)
        if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Remove(*this, false);
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
}

void Collider::OnDisable() {
    if (_state == State::Off) return;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Remove(*this);
}

// The offset uses the signed scale although the shape was made with absolute values: center
// (1,0,0) under scale (-2,1,1) lands at -2 on the object's x axis. The scale itself is left out of
// the result because a btTransform here carries only place and rotation.
btTransform Collider::ShapePose(const Pose& objectPose) const {
    return ToBullet(objectPose.position + objectPose.rotation * (center * objectPose.scale), objectPose.rotation);
}

void Collider::Build(btDiscreteDynamicsWorld& world, Rigidbody* body) {
    _pose = WorldPose(transform());
    _shape = MakeShape(glm::abs(_pose.scale));
    _state = State::Built;
    _tag = PhysicsTag{PhysicsTag::Kind::Collider, this, nullptr, gameObject().layer};
    _rigidbody = body;
    if (!_shape) return;
    if (body && !isTrigger && !_character) {
        if (!_shape->isConcave()) {
            body->AttachCollider(*this);
            return;
        }
        Log::Write("physics: a mesh collider cannot move with a Rigidbody; \"" + gameObject().name +
                   "\" stays where it is built");
        // Cleared so that attachedRigidbody() reports null, as for other static geometry.
        _rigidbody = nullptr;
    }

    int group = CollisionGroup::kStatic;
    // Bullet pairs two objects only when each one's mask holds the other's group, so a change here
    // needs its counterpart in the branches below.
    int mask = CollisionGroup::kBody | CollisionGroup::kQuery;
    if (isTrigger) {
        // No ghost object: the dispatcher's manifolds already pair a trigger with what it touches.
        _object = std::make_unique<btCollisionObject>();
        _object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        group = CollisionGroup::kTrigger;
        mask = CollisionGroup::kBody | CollisionGroup::kTrigger | CollisionGroup::kCharacter | CollisionGroup::kQuery;
    } else if (_character) {
        _object = std::make_unique<btCollisionObject>();
        _object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps the capsule active while it stands still; Bullet skips contacts between two
        // inactive objects.
        _object->setActivationState(DISABLE_DEACTIVATION);
        group = CollisionGroup::kCharacter;
        mask = CollisionGroup::kBody | CollisionGroup::kTrigger | CollisionGroup::kQuery;
    } else {
        _object = std::make_unique<btCollisionObject>();
        _object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Static geometry sleeps: Bullet then skips its bounds every step; MoveTo updates them on a move.
        _object->setActivationState(ISLAND_SLEEPING);
    }
    _object->setCollisionShape(_shape.get());
    _object->setUserPointer(&_tag);
    _object->setUserIndex(static_cast<int>(_serial));  // its side in trigger pairs, read without reaching this
    _object->setWorldTransform(ShapePose(_pose));
    world.addCollisionObject(_object.get(), group, mask);
}

void Collider::Unbuild(btDiscreteDynamicsWorld& world) {
    if (_object) {
        // The world holds a raw pointer, so the object leaves it before being freed. The shape
        // goes last, after the object or compound that refers to it.
        world.removeCollisionObject(_object.get());
        _object.reset();
        if (_followedBy) transform().Unwatch();
        _followedBy = nullptr;
    } else if (IsPart()) {
        _rigidbody->DetachCollider(*this, world);
    }
    _shape.reset();
}

void Collider::TransformMoved() {
    // Several moves before the queue is worked off leave one entry, since _moveQueued stays set
    // meanwhile.
    if (!_followedBy || _moveQueued) return;
    _moveQueued = true;
    _followedBy->_moved.push_back(this);
}

void Collider::MoveTo(btDiscreteDynamicsWorld& world, const Pose& objectPose) {
    // Only for standalone colliders: a compound part has no _object to move.
    if (objectPose.SamePlace(_pose)) return;
    _pose = objectPose;
    _object->setWorldTransform(ShapePose(objectPose));
    world.updateSingleAabb(_object.get());
}

void Collider::Describe(TypeRegistry& registry) {
    registry.Component<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("surface", &Collider::surface);
}

}  // namespace dd
