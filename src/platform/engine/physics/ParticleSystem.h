// ParticleSystem: CPU particles emitted along the object's forward axis and moved by the PhysicsWorld after each
// step; one that meets a collider is removed and reported as OnParticleCollision. particles() feeds the renderer.
// Callbacks: Awake (play on awake), OnEnable/OnDisable (simulated only while enabled). Owned by its GameObject.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class PhysicsWorld;
class TypeRegistry;

// How the renderer draws a particle: a round dot facing the camera, a paper square tumbling as it falls, a
// spark streaking along its flight, or a snowflake (a six-armed star facing the camera, turning slowly and
// swaying from side to side as it falls). Every shape has a sharp edge.
enum class ParticleShape { Dot, Confetti, Spark, Flake };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array<std::string_view, 4> names{"Dot", "Confetti", "Spark", "Flake"};
};

struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};  // m/s
    float size = 0.0f;         // metres across
    Color color;
    float age = 0.0f;       // seconds since it was emitted
    float lifetime = 0.0f;  // seconds it lives
    float turn = 0.0f;      // 0..1, its own: sets a tumbling square's axis and starting angle
};

// Each step it emits at its rate, from its position or from a random point of its emitter box, within a cone
// round the forward axis, pulls the particles down by gravity, ends
// them at their lifetime and casts each one's move against the solid colliders (never those of the body that
// carries the emitter): a hit removes the particle and is reported once to this object's behaviours. The
// renderer draws particles() in the system's shape (position, size, colour, turn; age over lifetime for a fade);
// the list is read-only outside.
class ParticleSystem : public Behaviour {
public:
    bool playOnAwake = true;
    float emissionRate = 20.0f;    // particles per second while playing
    float startSpeed = 5.0f;       // m/s along the object's forward axis
    float spreadAngle = 10.0f;     // degrees between the forward axis and the cone's edge
    glm::vec3 emitterSize{0.0f};   // metres: the box round the object, in its axes, that particles start in
    float startLifetime = 2.0f;    // seconds
    float gravityModifier = 1.0f;  // times the world's gravity
    float startSize = 0.2f;        // metres
    Color startColor;
    std::vector<Color> colors;  // when set, each particle takes one of these at random instead of startColor
    ParticleShape shape = ParticleShape::Dot;
    int maxParticles = 500;  // emission pauses while this many live
    bool collides = true;    // particles stop at solid colliders and report the hit
    int collisionMask = -1;  // layers whose colliders particles hit (bit per layer)

    void Play();   // starts emitting
    void Stop();   // stops emitting; live particles fly on until they die or hit something
    void Clear();  // removes the live particles
    bool isPlaying() const { return _playing; }
    const std::vector<Particle>& particles() const { return _particles; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);

private:
    friend class PhysicsWorld;

    void Simulate(PhysicsWorld& physics, float seconds);
    void Emit(int count);

    std::vector<Particle> _particles;
    std::vector<Ref<GameObject>> _hits;  // this step's hits, reported after the particles have moved
    float _toEmit = 0.0f;                // fraction of a particle carried to the next step
    bool _playing = false;
    bool _registered = false;
};

}  // namespace dd
