// The Bullet world, the registration of colliders and bodies, and the fixed step.
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/physics/Rigidbody.h"

namespace dd {
namespace {

// Broadphase pairs need the groups to accept each other and the two layers to collide.
struct LayerFilter : btOverlapFilterCallback {
    // Keeps a reference to the masks, not a copy, so a later SetLayerCollision is seen by the next
    // pair tested.
    explicit LayerFilter(const std::array<uint32_t, 32>& masks) : layerMasks(masks) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // One direction is enough for the layer test, because SetLayerCollision writes both masks.
        // With layers 2 and 5, bit 5 of layerMasks[2] decides.
        const int a = TagOf(*static_cast<const btCollisionObject*>(p0->m_clientObject)).layer;
        const int b = TagOf(*static_cast<const btCollisionObject*>(p1->m_clientObject)).layer;
        return (layerMasks[a] >> b) & 1u;
    }
    const std::array<uint32_t, 32>& layerMasks;
};

// Closest hit that remembers which compound part it struck and skips filtered colliders.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t layers, const Rigidbody* skip)
        : ClosestRayResultCallback(from, to), layerMask(layers), ignore(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const PhysicsTag& tag = TagOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!((layerMask >> tag.layer) & 1u)) return false;
        // The ignored body can turn up in two ways: as its own Bullet body, or as a collider with
        // a separate Bullet object that is attached to it. Both are skipped.
        const Rigidbody* body = tag.kind == PhysicsTag::Kind::Rigidbody ? tag.rigidbody : nullptr;
        return !ignore || (body != ignore && (!tag.collider || tag.collider->attachedRigidbody() != ignore));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child index in m_triangleIndex. Bullet reports a hit
        // here only when it is nearer than the last, so the index kept belongs to the closest one.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    uint32_t layerMask;
    const Rigidbody* ignore;
    int childIndex = -1;
};

// Overwrites the item with the last one and shortens the list, so order is lost: erasing B from A
// B C D leaves A D C. An item that isn't in the list changes nothing.
template <class T>
void EraseItem(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

}  // namespace

// Each Bullet part takes raw pointers to those made before it, so the members must be declared in
// this order. They are then destroyed in reverse, the world before what it uses.
PhysicsWorld::PhysicsWorld(World& world)
    : _host(world),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _layerMasks.fill(kAllLayers);
    _filter = std::make_unique<LayerFilter>(_layerMasks);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static geometry sleeps and moves only through Collider::Follow, which updates its bounds itself.
    _world->setForceUpdateAllAabbs(false);
    // The hook captures this, which is why the destructor has to clear it.
    _host.hooks.physicsStep = [this](float seconds) { Step(seconds); };
}

PhysicsWorld::~PhysicsWorld() {
    // Links (vehicles, joints) first, then bodies, then the colliders' own objects; no events on the way.
    for (Rigidbody* body : _bodies) {
        body->Release(*_world);
        // With the flag off, the body's own destructor or OnDisable no longer calls Remove on a
        // world that is gone.
        body->_registered = false;
    }
    for (Collider* collider : _colliders) {
        // Release has already emptied the body's list of parts, so the collider must not reach
        // back to it while it is unbuilt.
        collider->_rigidbody = nullptr;
        collider->Unbuild(*_world);
        collider->_state = Collider::State::Off;
    }
    for (ParticleSystem* system : _particleSystems) system->_registered = false;
    _triggers.Clear();
    _host.hooks.physicsStep = nullptr;
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(_world->getGravity()); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // The range matters: shifting a 32-bit value by 32 or more is undefined.
    assert(a >= 0 && a < 32 && b >= 0 && b < 32);
    // Both directions are written to keep the table symmetric. Switching off 2 and 5 clears bit 5
    // (32) in _layerMasks[2] and bit 2 (4) in _layerMasks[5].
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    _layerMasks[a] = collide ? (_layerMasks[a] | bitB) : (_layerMasks[a] & ~bitB);
    _layerMasks[b] = collide ? (_layerMasks[b] | bitA) : (_layerMasks[b] & ~bitA);
}

// Only queues the collider. Its Bullet side is made in Flush, when the bodies enabled alongside it
// are known too. The serial comes from the counter that bodies also use, so a collider and a body
// don't share a number.
void PhysicsWorld::Add(Collider& collider) {
    assert(collider._state == Collider::State::Off);
    collider._state = Collider::State::Pending;
    collider._serial = ++_nextSerial;
    _colliders.push_back(&collider);
    _pendingColliders.push_back(&collider);
}

void PhysicsWorld::Unbuild(Collider& collider) {
    // _moved holds plain pointers, and FollowTransforms would otherwise move a collider that has
    // just lost its Bullet object.
    if (collider._moveQueued) EraseItem(_moved, &collider);
    collider._moveQueued = false;
    collider.Unbuild(*_world);
}

void PhysicsWorld::Remove(Collider& collider, bool raiseExits) {
    if (collider._state == Collider::State::Off) return;
    EraseItem(_colliders, &collider);
    EraseItem(_pendingColliders, &collider);
    // A pending collider has not been built yet, so leaving the queue is enough for it.
    if (collider._state == Collider::State::Built) Unbuild(collider);
    collider._state = Collider::State::Off;
    _triggers.Remove(collider, raiseExits);  // callbacks run here, with the lists already consistent
    collider._rigidbody = nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
    assert(!body._registered);
    body._registered = true;
    body._serial = ++_nextSerial;
    _bodies.push_back(&body);
    _pendingBodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body._registered) return;
    // Cleared first, so that during the callbacks below BodyFor passes over this body, body()
    // returns null and a nested Remove returns at once.
    body._registered = false;
    // The pairs of what moves with the body end while the body can still hear of it (a whole vehicle
    // switched off inside a trigger): the colliders that stay are found again at the next build.
    std::vector<Collider*> riders;
    // Collected into a separate list because the exit callbacks may enable or disable colliders
    // and so change _colliders during the walk.
    for (Collider* collider : _colliders)
        if (collider->_rigidbody == &body) riders.push_back(collider);
    // The state is looked at again for each rider, since the callback of an earlier one may have
    // switched it off.
    for (Collider* collider : riders)
        if (collider->_state != Collider::State::Off) _triggers.Remove(*collider, true);
    EraseItem(_bodies, &body);
    EraseItem(_pendingBodies, &body);
    body.Release(*_world);
    // Walks the registered colliders afresh, after the callbacks. Those that stay go back to
    // pending, and the next Flush gives them to a body further up or lets them stand alone.
    for (Collider* collider : _colliders) {
        if (collider->_rigidbody != &body) continue;
        if (collider->_state == Collider::State::Built) Unbuild(*collider);
        collider->_rigidbody = nullptr;
        // One that is already pending is in the queue, and a second entry would build it twice.
        if (collider->_state != Collider::State::Pending) {
            collider->_state = Collider::State::Pending;
            _pendingColliders.push_back(collider);
        }
    }
}

void PhysicsWorld::Add(ParticleSystem& system) {
    system._registered = true;
    _particleSystems.push_back(&system);
}

void PhysicsWorld::Remove(ParticleSystem& system) {
    system._registered = false;
    // Unlike EraseItem this keeps the order, which particleSystems() promises to the renderer.
    std::erase(_particleSystems, &system);
}

// Starts at the collider's own object and climbs, so the nearest registered body wins. A disabled
// body is passed over: a collider below it goes to the next enabled body above, or to none.
Rigidbody* PhysicsWorld::BodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->_registered) return body;
    return nullptr;
}

// A body that appears takes over the colliders below it that were built without it.
void PhysicsWorld::RepartSubtree(Rigidbody& body) {
    // Walks the subtree with an explicit stack. Comparing with BodyFor leaves alone the colliders
    // that have a nearer body of their own, and pending ones are skipped because Flush is about to
    // look up their body anyway.
    std::vector<Transform*> open{&body.transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (auto& component : t->gameObject().Components())
            if (auto* collider = dynamic_cast<Collider*>(component.get());
                collider && collider->_state == Collider::State::Built && BodyFor(*collider) == &body) {
                Unbuild(*collider);
                collider->_state = Collider::State::Pending;
                _pendingColliders.push_back(collider);
            }
        for (int i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
    }
}

void PhysicsWorld::Flush() {
    if (_pendingBodies.empty() && _pendingColliders.empty()) return;
    std::vector<Rigidbody*> bodies;
    // Bodies come before colliders, as RepartSubtree adds to the collider queue that is swapped
    // out below. Swapping also lets anything queued during the build land in a fresh list.
    bodies.swap(_pendingBodies);
    for (Rigidbody* body : bodies) {
        // Marked here so that a body without colliders is built too; otherwise only AttachCollider
        // would set the flag.
        body->_shapeDirty = true;
        RepartSubtree(*body);
    }
    std::vector<Collider*> colliders;
    colliders.swap(_pendingColliders);
    for (Collider* collider : colliders) {
        collider->Build(*_world, BodyFor(*collider));
        // Without a Bullet object of its own there is nothing to move separately; a part of a body
        // moves with the compound.
        if (!collider->_object) continue;
        // Told of every move from here on: a move is told when the world matrix was made since the last one.
        collider->_followedBy = this;
        collider->transform().Watch();
        collider->transform().localToWorldMatrix();
    }
    // Done once after the attachments, so a body that gains five colliders is rebuilt once, not
    // five times.
    for (Rigidbody* body : _bodies)
        if (body->_shapeDirty) body->Rebuild(*_world);
}

void PhysicsWorld::Step(float seconds) {
    // Must come first: FollowTransform and WriteBack use each body's Bullet body without a null
    // check.
    Flush();
    FollowTransforms();
    for (Rigidbody* body : _bodies) body->FollowTransform();
    // Zero substeps makes Bullet advance once by exactly `seconds`, with no clock of its own and
    // no interpolation.
    _world->stepSimulation(seconds, 0);
    for (Rigidbody* body : _bodies) body->WriteBack();
    // After WriteBack, so trigger callbacks see the transforms this step produced.
    UpdateTriggers();

    // A copy, because callbacks may add or remove systems. One that leaves has its flag cleared
    // and is skipped; one that joins waits for the next step.
    _stepping = _particleSystems;
    for (ParticleSystem* system : _stepping)
        if (system->_registered) system->Simulate(*this, seconds);
}

// Only the colliders whose objects moved since they were placed: hundreds of static ones cost nothing.
void PhysicsWorld::FollowTransforms() {
    for (Collider* collider : _moved) {
        collider->_moveQueued = false;
        const Transform& t = collider->transform();
        t.localToWorldMatrix();  // made again, so the next move is told again
        // The pose is put together from the parent's world pose and the object's own transform; a
        // root object composes with the identity.
        collider->MoveTo(*_world, Compose(t.parent() ? WorldPose(*t.parent()) : Pose{}, t));
    }
    _moved.clear();
}

void PhysicsWorld::UpdateTriggers() { _triggers.Update(*_dispatcher); }

bool PhysicsWorld::Contains(const Collider& collider, const glm::vec3& point) {
    Flush();
    // No shape after the flush means the collider is not built, and it contains nothing.
    if (!collider._shape) return false;
    // The collider's shape where it is now, against a speck at the point.
    btCollisionObject target;
    target.setCollisionShape(collider._shape.get());
    // A collider that is part of a body has no object to ask, so its pose is worked out from its
    // transform.
    target.setWorldTransform(collider._object ? collider._object->getWorldTransform()
                                              : collider.ShapePose(WorldPose(collider.transform())));
    // The speck has a size, so the border is soft by about a centimetre: a point 0.005 outside
    // gives a distance of 0.005 - 0.01 = -0.005 and counts as inside.
    btSphereShape speck(0.01f);
    btCollisionObject probe;
    probe.setCollisionShape(&speck);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(point)));
    struct Overlap : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Called once per contact point. Bullet also reports near misses with a positive
            // distance, hence the sign test, and one overlap is enough.
            inside = inside || p.getDistance() < 0.0f;
            return 0.0f;
        }
        bool inside = false;
    } overlap;
    _world->contactPairTest(&probe, &target, overlap);
    return overlap.inside;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore) {
    Flush();
    const float length = glm::length(direction);
    // Also keeps the division by length below from dividing by zero.
    if (length <= 0.0f || maxDistance <= 0.0f) return false;
    const btVector3 from = ToBullet(origin);
    // The direction need not be a unit vector: with length 2 and maxDistance 10 it is scaled by 5,
    // and the ray ends 10 from the origin.
    const btVector3 to = ToBullet(origin + direction * (maxDistance / length));
    RayCallback callback(from, to, layerMask, ignore);
    // Filtering works both ways, so an object is hit only if its own mask includes kQuery. A body
    // without colliders has mask 0 and is not found.
    callback.m_collisionFilterGroup = CollisionGroup::kQuery;
    callback.m_collisionFilterMask = CollisionGroup::kStatic | CollisionGroup::kBody | CollisionGroup::kCharacter |
                                     (hitTriggers ? CollisionGroup::kTrigger : 0);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const PhysicsTag& tag = TagOf(*callback.m_collisionObject);
    // A body is one Bullet object for several colliders, so the child index picks the part. An
    // index outside its parts gives null, and the call then returns false.
    hit.collider =
        tag.kind == PhysicsTag::Kind::Collider ? tag.collider : tag.rigidbody->ColliderAt(callback.childIndex);
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 long ray is 10.
    hit.distance = maxDistance * callback.m_closestHitFraction;
    return hit.collider != nullptr;
}

}  // namespace dd
