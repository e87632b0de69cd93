// Character: a figure that walks its route of waypoints (a pedestrian, a taxi passenger, a train or a road vehicle
// crossing the player's path) with its CharacterController, and reacts to the player's vehicle touching its trigger:
// with death allowed the level fails (a pedestrian falls as a ragdoll), a passenger boards the taxi instead.
// Uses Start (takes its controller and model's animator), Update (walking) and OnTriggerEnter. Owned by its object;
// the level's hooks start its movement.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Routine.h"

namespace dd {

class Animator;
class CharacterController;
class GameObject;
class Transform;
class TypeRegistry;

enum class CharacterType { Human = 0, Train = 1, Vehicle = 2 };

template <>
struct EnumNames<CharacterType> {
    static constexpr std::array<std::string_view, 3> names{"Human", "Train", "Vehicle"};
};

class Character : public Behaviour {
public:
    CharacterType characterType = CharacterType::Human;  // only a Human falls or boards a taxi
    bool allowMovement = false;
    bool loopMovement = false;   // at the route's end, back to the start and on again
    bool allowDeath = true;      // false for taxi passengers
    float moveSpeed = 3.0f;      // m/s on the ground
    float rotationSpeed = 3.0f;  // blend factor per second toward the walking direction
    float closeDistance = 1.0f;  // metres at which a target counts as reached
    float gravityForce = 1.0f;   // m/s of downward speed added every frame
    Ref<Transform> waypoints;    // the route: its children, in order
    EventHook onWaypointsEnds;   // once, when a route without looping ends
    EventHook onEnteringTaxi;    // 1 s after a passenger has boarded

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void AllowMovement(bool value) { allowMovement = value; }
    void PlayAnimation(const std::string& state);  // on the model's animator, if it has one
    void ResetMovement();
    void SetTaxiEntryPoint();
    // `killer`: what touched the character (the fall follows its forward direction); may be null.
    void Die(GameObject* killer);

    int waypointIndex() const { return _waypointIndex; }
    const glm::vec3& velocity() const { return _velocity; }

    static void Describe(TypeRegistry& registry);

private:
    Transform* Waypoint(int index) const;
    void TargetReached();
    void WalkToTarget(const glm::vec3& to);
    Routine Board();

    Ref<Transform> _target;
    Ref<CharacterController> _characterController;
    Ref<Animator> _animator;  // on the visible model, a child
    glm::vec3 _velocity{0.0f};
    glm::vec3 _startPos{0.0f};
    int _waypointIndex = 0;
    bool _waypointsEndFlag = false;
};

}  // namespace dd
