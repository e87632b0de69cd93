// Walking a route, falling when run over and boarding a taxi.
#include "missions/Character.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "common/TriggerFilter.h"
#include "level/GamePlayManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Rigidbody.h"
#include "vehicle/TaxiControls.h"
#include "vehicle/VehicleControl.h"

namespace dd {

namespace {
// Moves a figure toward one target at a time and ends its walk when the player's vehicle touches
// it. Each frame Update compares the distance to _target with closeDistance and passes on to
// TargetReached, which picks the next target, or to WalkToTarget, which turns and moves the
// controller. allowMovement gates all of this: hooks switch it on, while the route's end and Die
// switch it off. Die then splits on allowDeath, into a failed level or the Board coroutine. Start
// must run first, since it finds the controller and animator the other methods use.
constexpr float kFallImpulse = 200.0f;  // N·s along the killer's forward direction
}

// _waypointIndex is a registered field, so the walk may begin at a later waypoint than the first;
// ResetMovement still goes back to index 0. The local position stored here is the one it returns
// to.
void Character::Start() {
    _characterController = GetComponent<CharacterController>();
    _animator = gameObject().GetComponentInChildren<Animator>(true);
    _target = Waypoint(_waypointIndex);
    _startPos = transform().localPosition();
}

// Null without a route or past its last child, which leaves _target empty and the character
// standing. A negative index is not checked, so callers must pass zero or more.
Transform* Character::Waypoint(int index) const {
    const Transform* route = waypoints.Get();
    return route && index < route->childCount() ? &route->GetChild(index) : nullptr;
}

void Character::Update() {
    if (!allowMovement) return;
    const Transform* target = _target.Get();
    if (!target) return;
    const glm::vec3 to = target->position();
    // The distance is measured in 3D, so a waypoint well above or below the figure may never come
    // within closeDistance.
    if (glm::distance(transform().position(), to) <= closeDistance) return TargetReached();
    WalkToTarget(to);
}

// The next waypoint, or at the last one the loop back to the start or the route's end, reported once.
void Character::TargetReached() {
    // Without a route this is -1, so a target reached then counts as the end. With three children
    // it is 2: the index goes 0, 1, 2 and the next arrival ends or loops the route.
    const int last = waypoints ? waypoints->childCount() - 1 : -1;
    if (_waypointIndex < last) {
        _target = Waypoint(++_waypointIndex);
    } else if (loopMovement) {
        ResetMovement();
    } else {
        PlayAnimation("Idle");
        // Only ResetMovement clears the flag. A character sent to a taxi after its route has ended
        // therefore plays Idle at the entry point without raising onWaypointsEnds again.
        if (_waypointsEndFlag) return;
        _waypointsEndFlag = true;
        // Cleared before the hook runs, so a listener that calls SetTaxiEntryPoint or
        // ResetMovement can switch movement on again and have it stay on.
        allowMovement = false;
        onWaypointsEnds.Invoke();
    }
}

// On the ground the character turns toward the target and takes its ground speed from the normalised direction
// (a target above or below it slows it down); in the air it keeps its speed; gravity adds up every frame.
void Character::WalkToTarget(const glm::vec3& to) {
    PlayAnimation("Walk");
    CharacterController* controller = _characterController.Get();
    if (!controller) return;
    if (controller->isGrounded()) {
        // Normalised before y is dropped: a target 3 m ahead and 4 m up gives 0.6 along the
        // ground, so a moveSpeed of 3 becomes 1.8 m/s.
        glm::vec3 d = glm::normalize(to - transform().position());
        d.y = 0.0f;
        // A target straight above or below gives no heading, so the rotation is left as it is.
        if (d.x != 0.0f || d.z != 0.0f) {
            const glm::quat look = Transform::Euler({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
            // At rotationSpeed 3 a 0.02 s frame turns 6% of the remaining way; the clamp keeps a
            // long frame from turning past the target.
            const float factor = std::clamp(Time::deltaTime * rotationSpeed, 0.0f, 1.0f);
            transform().SetRotation(glm::slerp(transform().rotation(), look, factor));
        }
        // Resetting y here drops the fall speed gathered in the air, so a grounded figure moves
        // down at just one gravityForce.
        _velocity = glm::vec3(d.x * moveSpeed, 0.0f, d.z * moveSpeed);
    }
    _velocity.y -= gravityForce;
    controller->Move(_velocity * Time::deltaTime);
}

void Character::OnTriggerEnter(Collider& other) {
    GameObject& subject = TriggerSubject(other);
    if (subject.tag == "Player" || subject.tag == "Trailer") Die(&subject);
}

void Character::PlayAnimation(const std::string& state) {
    if (Animator* animator = _animator.Get()) animator->Play(state);
}

void Character::ResetMovement() {
    Log::Write("ResetMovement");
    transform().SetLocalPosition(_startPos);
    _waypointIndex = 0;
    _target = Waypoint(0);
    _waypointsEndFlag = false;
    allowMovement = true;
}

// Replaces only the target; _waypointIndex stays where the route left it. If any link from the
// manager to the entry point is missing, target and movement stay unchanged.
void Character::SetTaxiEntryPoint() {
    const GamePlayManager* manager = GamePlayManager::Instance.Get();
    const VehicleControl* vehicle = manager ? manager->currentVehicle.Get() : nullptr;
    TaxiControls* taxi = vehicle ? vehicle->taxiControls.Get() : nullptr;
    Transform* entry = taxi ? taxi->GetPassengerEntryPoint() : nullptr;
    if (!entry) return Log::Write("Character: the driven vehicle has no passenger entry point");
    _target = Ref<Transform>(entry);
    allowMovement = true;
}

// Trains and vehicles skip the Human branch: they stop, and with allowDeath the level fails.
void Character::Die(GameObject* killer) {
    allowMovement = false;
    if (CharacterController* controller = _characterController.Get()) controller->SetEnabled(false);
    if (characterType == CharacterType::Human) {
        if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
        if (!allowDeath) {
            StartCoroutine(Board());
        } else {
            if (Animator* animator = _animator.Get()) animator->SetEnabled(false);
            if (Rigidbody* spine = gameObject().GetComponentInChildren<Rigidbody>()) {
                if (Collider* limbs = spine->GetComponent<Collider>()) limbs->SetEnabled(true);
                // The body must stop being kinematic before the impulse, because a kinematic body
                // does not respond to impulses.
                spine->SetKinematic(false);
                if (killer) spine->AddImpulse(killer->transform().forward() * kFallImpulse);
            }
        }
    }
    // A boarding passenger leaves here, so the level goes on.
    if (!allowDeath) return;
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) manager->GameOver(3.0f);
}

// The boarding effect shows, the figure is gone a frame later and the boarding is reported a second after that.
Routine Character::Board() {
    if (Transform* effect = transform().Find("TaxiEntryEffect")) effect->gameObject().SetActive(true);
    co_await NextFrame();
    if (Animator* animator = _animator.Get()) animator->gameObject().SetActive(false);
    co_await Seconds(1.0f);
    onEnteringTaxi.Invoke();
}

// _characterController and _animator are not registered; they come from Start alone.
void Character::Describe(TypeRegistry& registry) {
    registry.Component<Character>("Character")
        .Field("characterType", &Character::characterType)
        .Field("allowMovement", &Character::allowMovement)
        .Field("loopMovement", &Character::loopMovement)
        .Field("allowDeath", &Character::allowDeath)
        .Field("moveSpeed", &Character::moveSpeed)
        .Field("rotationSpeed", &Character::rotationSpeed)
        .Field("closeDistance", &Character::closeDistance)
        .Field("gravityForce", &Character::gravityForce)
        .Field("_target", &Character::_target)
        .Field("_velocity", &Character::_velocity)
        .Field("_startPos", &Character::_startPos)
        .Field("waypoints", &Character::waypoints)
        .Field("_waypointIndex", &Character::_waypointIndex)
        .Field("_waypointsEndFlag", &Character::_waypointsEndFlag)
        .Field("onWaypointsEnds", &Character::onWaypointsEnds)
        .Field("onEnteringTaxi", &Character::onEnteringTaxi)
        .Method("AllowMovement", &Character::AllowMovement)
        .Method("PlayAnimation", &Character::PlayAnimation)
        .Method("ResetMovement", &Character::ResetMovement)
        .Method("SetTaxiEntryPoint", &Character::SetTaxiEntryPoint)
        .Method("Die", &Character::Die);
}

}  // namespace dd
