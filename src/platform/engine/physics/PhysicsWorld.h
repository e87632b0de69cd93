// PhysicsWorld: the game's Bullet world, stepped once per fixed step through the World's physics-step hook.
// Made right after the World by whoever makes one (the program, a test), and gone before it; components reach it
// through Current(). Calls the trigger and particle callbacks after each step (docs/ARCHITECTURE.md, "A frame").
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/base/Current.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/physics/TriggerTracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace dd {

class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
class World;

class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();  // takes every Bullet object out of the Bullet world first
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current() { return dd::Current<PhysicsWorld>::Get(); }  // null when none is running

    // One fixed step of `seconds`; the World's hook calls it.
    void Step(float seconds);
    // Builds the colliders and bodies enabled since the last step; queries call it first.
    void Flush();
    // The trigger part of Step: this step's pairs, diffed and delivered. Public for the benchmarks.
    void UpdateTriggers();

    // The nearest collider along the ray within maxDistance, among the layers in layerMask; triggers
    // only when asked, and never the colliders of `ignore`.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, bool hitTriggers = false, const Rigidbody* ignore = nullptr);
    // The two colliders formed a trigger pair in the last step (one of them a trigger; a collider of a
    // body stands for the whole body).
    bool IsTouching(const Collider& a, const Collider& b) const { return _triggers.IsTouching(a, b); }
    // The point (world space) lies inside the collider, trigger or not.
    bool Contains(const Collider& collider, const glm::vec3& point);
    int triggerPairCount() const { return _triggers.pairCount(); }

    // Objects on layers a and b pass through each other when off (and a character of one walks through
    // the other). Applies to pairs that form from then on: set it up before the level is built.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (_layerMasks[a] >> b) & 1u; }

    glm::vec3 gravity() const;
    btDiscreteDynamicsWorld& bullet() { return *_world; }

    // Registration, by the components' OnEnable and OnDisable.
    void Add(Collider& collider);
    // `raiseExits` is off only for a collider freed without being switched off first.
    void Remove(Collider& collider, bool raiseExits = true);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    // The enabled particle systems, in the order they were enabled (the renderer draws their particles).
    const std::vector<ParticleSystem*>& particleSystems() const { return _particleSystems; }

private:
    friend class Collider;  // queues itself in _moved
    Rigidbody* BodyFor(const Collider& collider) const;
    void RepartSubtree(Rigidbody& body);
    void Unbuild(Collider& collider);

    World& _host;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::array<uint32_t, 32> _layerMasks;

    std::vector<Collider*> _colliders;  // every registered collider
    void FollowTransforms();

    std::vector<Collider*> _moved;  // colliders with a Bullet object of their own whose object moved since placed
    std::vector<Collider*> _pendingColliders;
    std::vector<Rigidbody*> _bodies;  // every registered body; built ones have a Bullet body
    std::vector<Rigidbody*> _pendingBodies;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<ParticleSystem*> _stepping;  // the systems of this step; some may leave during callbacks
    TriggerTracker _triggers;
    uint32_t _nextSerial = 0;
    dd::Current<PhysicsWorld>::Scope _current{*this};
};

}  // namespace dd
