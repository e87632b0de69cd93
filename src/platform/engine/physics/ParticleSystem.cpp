// Emission, motion and collision of CPU particles.
#include "platform/engine/physics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/physics/Rigidbody.h"

namespace dd {

// Runs a pool of particles from emission to removal. Play and Stop only switch emission; Simulate
// turns elapsed time into a whole number of births for Emit, then ages, accelerates and moves the
// live particles, including those just born. Hits are gathered in _hits during that loop and
// handed to the object's behaviours after it. Removal fills the gap with the last particle, so the
// order of _particles means nothing.
void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
}

void ParticleSystem::OnDisable() {
    if (!_registered) return;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Remove(*this);
}

void ParticleSystem::Play() { _playing = true; }

void ParticleSystem::Stop() {
    _playing = false;
    // Drops the carried fraction, so the next Play starts counting from zero.
    _toEmit = 0.0f;
}

void ParticleSystem::Clear() { _particles.clear(); }

// Births beyond maxParticles are lost, not postponed: Simulate has already taken the whole count
// off _toEmit.
void ParticleSystem::Emit(int count) {
    const Pose pose = WorldPose(transform());
    // The cosine is the lower bound of the draw below: 0 degrees gives 1 and a straight jet, 90
    // gives 0 and a half sphere, 180 gives -1 and the full sphere.
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    const bool fromBox = emitterSize != glm::vec3(0.0f);
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // Uniform over the cone's cap: the cosine of the angle off the axis is uniform.
        const float cosTheta = Random::Range(cosSpread, 1.0f);
        // Rounding could push the difference just below zero, and the root would then be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random::Range(0.0f, glm::two_pi<float>());
        const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        // The colour and the turn come from the draws above, so emitting takes no more of the random sequence.
        const float turn = phi / glm::two_pi<float>();
        // The large factor makes neighbouring directions take different colours instead of one
        // colour per sector of the cone. With 4 colours, a turn of 0.5 gives 3959, and 3959 % 4
        // picks index 3.
        const Color color = colors.empty() ? startColor : colors[static_cast<size_t>(turn * 7919.0f) % colors.size()];
        // A point emitter draws no more, so its runs stay as they were.
        glm::vec3 start = pose.position;
        // Offsets run half the box each way along the object's axes: a width of 4 gives -2 to 2.
        // The object's scale plays no part.
        if (fromBox)
            start += pose.rotation * (emitterSize * glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f),
                                                              Random::Range(-0.5f, 0.5f)));
        _particles.push_back(
            Particle{start, pose.rotation * local * startSpeed, startSize, color, 0.0f, startLifetime, turn});
    }
}

void ParticleSystem::Simulate(PhysicsWorld& physics, float seconds) {
    if (_playing) {
        // The fraction carries over so that low rates still emit: at 20 per second and steps of
        // 0.02 s the sum goes 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2.
        _toEmit += emissionRate * seconds;
        const int count = static_cast<int>(_toEmit);
        _toEmit -= static_cast<float>(count);
        Emit(count);
    }

    const glm::vec3 gravity = physics.gravity() * gravityModifier;
    // Particles never hit the body that carries the emitter (the water cannon's own truck).
    const Rigidbody* carrier = nullptr;
    // Walks up from the emitter's own object and stops at the nearest Rigidbody; carrier stays
    // null when there is none.
    for (const Transform* t = &transform(); t && !carrier; t = t->parent()) carrier = t->GetComponent<Rigidbody>();
    _hits.clear();
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        // Velocity changes before the position, so this step's move, and the ray along it, already
        // include this step's gravity.
        p.velocity += gravity * seconds;
        const glm::vec3 step = p.velocity * seconds;
        RaycastHit hit;
        const float length = glm::length(step);
        // A particle that reaches its lifetime in this step casts no ray and so reports no hit.
        const bool dead = p.age >= p.lifetime;
        const bool struck =
            !dead && collides && length > 0.0f &&
            physics.Raycast(p.position, step, length, hit, static_cast<uint32_t>(collisionMask), false, carrier);
        if (dead || struck) {
            if (struck) _hits.emplace_back(&hit.collider->gameObject());
            // Overwrites the removed particle with the last one, and i stays put so that the one
            // moved in is simulated too. The hit has to be recorded before this.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.position += step;
        ++i;
    }

    for (const Ref<GameObject>& other : _hits) {
        GameObject* target = other.Get();
        // An earlier handler may have destroyed this target, in which case its Ref yields null.
        if (!target) continue;
        const auto& components = gameObject().Components();
        // An index checked against a fresh size() keeps the loop valid when a handler adds a
        // component, where an iterator might not survive.
        for (size_t c = 0; c < components.size(); ++c)
            if (auto* behaviour = ComponentAs<Behaviour>(components[c].get())) behaviour->OnParticleCollision(*target);
    }
}

void ParticleSystem::Describe(TypeRegistry& registry) {
    registry.Component<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("emitterSize", &ParticleSystem::emitterSize)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colors", &ParticleSystem::colors)
        .Field("shape", &ParticleSystem::shape)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("collides", &ParticleSystem::collides)
        .Field("collisionMask", &ParticleSystem::collisionMask)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace dd
