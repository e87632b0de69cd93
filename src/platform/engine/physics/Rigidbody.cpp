// The Bullet body of a Rigidbody: compound shape, settings, and the pose sync around each step.
#include "platform/engine/physics/Rigidbody.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/BodyLink.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace dd {

Rigidbody::Rigidbody() = default;

// Covers a body destroyed while still enabled. After OnDisable, or once the physics world has
// gone, _registered is already false and nothing happens.
Rigidbody::~Rigidbody() {
    if (_registered)
        if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Remove(*this);
}

void Rigidbody::OnEnable() {
    // Without a physics world the body stays unregistered, and the force methods do nothing.
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
}

void Rigidbody::OnDisable() {
    if (!_registered) return;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Remove(*this);
}

// Before the first build the setters only store their value, and Rebuild reads it later. A Bullet
// body exists only between a Rebuild and a Release by the world, so Current() is used without a
// test.
void Rigidbody::RebuildIfBuilt() {
    if (_body) Rebuild(PhysicsWorld::Current()->bullet());
}

void Rigidbody::SetMass(float kg) {
    // Bullet takes a mass of 0 to mean an immovable body, so 0 and negative values become 0.001.
    _mass = std::max(kg, 0.001f);
    RebuildIfBuilt();
}

void Rigidbody::SetDrag(float value) {
    _drag = std::clamp(value, 0.0f, 1.0f);
    // Damping can be changed in place, unlike the settings that go through a rebuild.
    if (_body) _body->setDamping(_drag, _angularDrag);
}

void Rigidbody::SetAngularDrag(float value) {
    _angularDrag = std::clamp(value, 0.0f, 1.0f);
    if (_body) _body->setDamping(_drag, _angularDrag);
}

void Rigidbody::SetUseGravity(bool value) {
    _useGravity = value;
    RebuildIfBuilt();
}

void Rigidbody::SetKinematic(bool value) {
    // Kinematic and dynamic bodies differ in collision mask, and Bullet takes the mask when a body
    // is added, so the body has to be taken out and added again.
    _isKinematic = value;
    RebuildIfBuilt();
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    // Bullet's body origin is the centre of mass, so moving it shifts each part's place in the
    // compound.
    _centerOfMass = local;
    RebuildIfBuilt();
}

// If a link has pushed a standing car up by 0.16 after the step, Bullet holds 0.16 and this
// returns 0.
glm::vec3 Rigidbody::velocity() const { return _body ? ToGlm(_body->getLinearVelocity()) - _pushAfterStep : _velocity; }

void Rigidbody::SetVelocity(const glm::vec3& value) {
    _velocity = value;
    // The new value replaces the whole velocity, push included. A push left here would be
    // subtracted from it in velocity().
    _pushAfterStep = glm::vec3(0.0f);
    if (!_body) return;
    _body->setLinearVelocity(ToBullet(value));
    // Bullet does not move a sleeping body, so it has to be woken for the new velocity to show.
    _body->activate();
}

glm::vec3 Rigidbody::angularVelocity() const { return _body ? ToGlm(_body->getAngularVelocity()) : _angularVelocity; }

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    _angularVelocity = value;
    if (!_body) return;
    _body->setAngularVelocity(ToBullet(value));
    _body->activate();
}

void Rigidbody::AddForce(const glm::vec3& force) {
    // Going through body() builds a pending body first, so a force given right after enabling is
    // not lost.
    if (btRigidBody* b = body()) {
        b->applyCentralForce(ToBullet(force));
        b->activate();
    }
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    if (btRigidBody* b = body()) {
        b->applyCentralImpulse(ToBullet(impulse));
        b->activate();
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& point) {
    if (btRigidBody* b = body()) {
        // Bullet wants the arm from the centre of mass, not a world point: a push at x = 2 on a
        // body centred at x = 0.5 has an arm of 1.5.
        b->applyForce(ToBullet(force), ToBullet(point) - b->getCenterOfMassPosition());
        b->activate();
    }
}

void Rigidbody::AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& point) {
    if (btRigidBody* b = body()) {
        b->applyImpulse(ToBullet(impulse), ToBullet(point) - b->getCenterOfMassPosition());
        b->activate();
    }
}

btRigidBody* Rigidbody::body() {
    if (!_registered) return nullptr;
    if (!_body) PhysicsWorld::Current()->Flush();
    return _body.get();
}

// Works because Rebuild adds the compound's children in the order of _colliders. An index of -1,
// for a hit without a part, gives null.
Collider* Rigidbody::ColliderAt(int index) const {
    return index >= 0 && index < static_cast<int>(_colliders.size()) ? _colliders[index] : nullptr;
}

void Rigidbody::Link(BodyLink& link) {
    // A second Link of the same user is ignored, so it is told once on release.
    if (std::find(_links.begin(), _links.end(), &link) == _links.end()) _links.push_back(&link);
}

void Rigidbody::Unlink(BodyLink& link) { std::erase(_links, &link); }

void Rigidbody::AttachCollider(Collider& collider) {
    _colliders.push_back(&collider);
    // Only marked, as more parts may follow; Flush rebuilds after the last one.
    _shapeDirty = true;
}

void Rigidbody::DetachCollider(Collider& collider, btDiscreteDynamicsWorld& world) {
    std::erase(_colliders, &collider);
    // The compound points at the collider's shape, which goes now: remake it before anything steps.
    if (_body) Rebuild(world);
}

// With the object at y = 1, unrotated, and a centre of mass at y = -0.5, Bullet's body sits at y =
// 0.5. WriteBack does the reverse.
btTransform Rigidbody::BodyPose(const Pose& objectPose) const {
    return ToBullet(objectPose.position + objectPose.rotation * _centerOfMass, objectPose.rotation);
}

btTransform Rigidbody::PartPose(const Collider& collider, const Pose& objectPose) const {
    const Pose part = WorldPose(collider.transform());
    const glm::quat toLocal = glm::inverse(objectPose.rotation);
    // The collider's centre is scaled and turned by its own object first, then brought into the
    // body's axes and measured from the centre of mass. A part centred at x = 3, on an unrotated
    // body at x = 1 with its centre of mass at 0.5, ends up at 3 - 1 - 0.5 = 1.5.
    const glm::vec3 center = part.position + part.rotation * (collider.center * part.scale);
    return ToBullet(toLocal * (center - objectPose.position) - _centerOfMass, toLocal * part.rotation);
}

void Rigidbody::Rebuild(btDiscreteDynamicsWorld& world) {
    _pose = WorldPose(transform());
    std::unique_ptr<btCollisionShape> shape;
    if (_colliders.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else {
        // False leaves out the compound's inner bounding tree; the number only reserves room for
        // the children.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(_colliders.size()));
        for (Collider* c : _colliders) compound->addChildShape(PartPose(*c, _pose), c->_shape.get());
        shape = std::move(compound);
    }

    if (_body) {
        // Read back before the changes below, so a moving body keeps its speed through a change of
        // mass or shape.
        _velocity = ToGlm(_body->getLinearVelocity());
        _angularVelocity = ToGlm(_body->getAngularVelocity());
        world.removeRigidBody(_body.get());
        _body->setCollisionShape(shape.get());
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, shape.get());
        _body = std::make_unique<btRigidBody>(info);
        _tag = PhysicsTag{PhysicsTag::Kind::Rigidbody, nullptr, this, gameObject().layer};
        _body->setUserPointer(&_tag);
    }
    _body->setUserIndex(static_cast<int>(_serial));  // its side in trigger pairs, read without reaching this body
    _shape = std::move(shape);                       // the old shape is freed only now that no body uses it
    _shapeDirty = false;

    const btTransform pose = BodyPose(_pose);
    _body->setWorldTransform(pose);
    // Set along with the world transform, so Bullet does not see the jump to this pose as motion.
    _body->setInterpolationWorldTransform(pose);
    _body->setDamping(_drag, _angularDrag);
    // Read before setMassProps, which marks a body of zero mass as static. Writing these flags
    // back further down removes that mark, so a kinematic body is added as kinematic and not as
    // static.
    int flags = _body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    int group = CollisionGroup::kBody;
    int mask = CollisionGroup::kStatic | CollisionGroup::kBody | CollisionGroup::kTrigger | CollisionGroup::kCharacter |
               CollisionGroup::kQuery;
    if (_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        mask &= ~CollisionGroup::kStatic;
        _body->setMassProps(0.0f, btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, as its transform may start moving at any time.
        _body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet's empty shape cannot compute an inertia. It stays zero then, which Bullet treats
        // as a body that torque does not turn.
        if (!_colliders.empty()) _shape->calculateLocalInertia(_mass, inertia);
        _body->setMassProps(_mass, inertia);
        // Forced, because plain setActivationState is ignored in the DISABLE_DEACTIVATION state
        // that a formerly kinematic body is still in.
        _body->forceActivationState(ACTIVE_TAG);
        _body->activate(true);  // also restarts the sleep timer: a changed body must not nod off at once
        _body->setLinearVelocity(ToBullet(_velocity));
        _body->setAngularVelocity(ToBullet(_angularVelocity));
    }
    if (_colliders.empty()) mask = 0;  // nothing to touch with
    _body->setCollisionFlags(flags);
    _body->updateInertiaTensor();
    // Without this flag, addRigidBody would give the world's gravity to a body that has it
    // switched off.
    _body->setFlags((_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (_useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
    world.addRigidBody(_body.get(), group, mask);
    // Set explicitly, since a body that had gravity before would otherwise keep the old value. It
    // comes after setMassProps because Bullet turns the acceleration into a force using the mass.
    _body->setGravity(_useGravity ? world.getGravity() : btVector3(0, 0, 0));
}

void Rigidbody::Release(btDiscreteDynamicsWorld& world) {
    std::vector<BodyLink*> links;
    // Swapped out first, so a link that calls Unlink from ReleaseBody does not change the list
    // being walked.
    links.swap(_links);
    for (BodyLink* link : links) link->ReleaseBody(*this);
    if (_body) {
        // Kept for the next build, so a body that is disabled and enabled again goes on with the
        // same motion.
        _velocity = ToGlm(_body->getLinearVelocity());
        _angularVelocity = ToGlm(_body->getAngularVelocity());
        world.removeRigidBody(_body.get());
        _body.reset();
    }
    _shape.reset();
    _colliders.clear();
}

void Rigidbody::FollowTransform() {
    _pushAfterStep = glm::vec3(0.0f);
    const Pose now = WorldPose(transform());
    // WriteBack stores the pose it wrote, so a difference here means something else moved the
    // object. An unmoved body is left untouched and can stay asleep.
    if (now.SamePlace(_pose)) return;
    _pose = now;
    if (_isKinematic) {
        // Only the world transform: Bullet derives the kinematic velocity from the previous pose.
        _body->setWorldTransform(BodyPose(now));
        return;
    }
    _body->setWorldTransform(BodyPose(now));
    // Both transforms are set, so the body is placed there without gaining speed from the jump;
    // its own velocity carries on.
    _body->setInterpolationWorldTransform(BodyPose(now));
    _body->activate();
}

void Rigidbody::WriteBack() {
    // A sleeping body has not moved, and a kinematic one takes its pose from the transform, not
    // the other way round.
    if (_isKinematic || !_body->isActive()) return;
    const btTransform& pose = _body->getWorldTransform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    transform().SetPosition(ToGlm(pose.getOrigin()) - rotation * _centerOfMass);
    transform().SetRotation(rotation);
    // Read back from the transform rather than copied from Bullet, so rounding on the way through
    // a parent is not taken for a move at the next step.
    _pose = WorldPose(transform());
}

void Rigidbody::Describe(TypeRegistry& registry) {
    // The properties go through the setters, so loaded values get the same limits as those set in
    // code: a mass of 0 becomes 0.001.
    registry.Component<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Method("SetMass", &Rigidbody::SetMass)
        .Method("SetDrag", &Rigidbody::SetDrag)
        .Method("SetAngularDrag", &Rigidbody::SetAngularDrag)
        .Method("SetUseGravity", &Rigidbody::SetUseGravity)
        .Method("SetKinematic", &Rigidbody::SetKinematic)
        .Method("SetCenterOfMass", &Rigidbody::SetCenterOfMass)
        .Method("SetVelocity", &Rigidbody::SetVelocity)
        .Method("SetAngularVelocity", &Rigidbody::SetAngularVelocity)
        .Method("AddForce", &Rigidbody::AddForce)
        .Method("AddImpulse", &Rigidbody::AddImpulse);
}

}  // namespace dd
