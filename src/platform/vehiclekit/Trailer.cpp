// Hitch detection and the joint between truck and trailer.
#include "platform/vehiclekit/Trailer.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"

namespace dd {

namespace {

// Couples a trailer to a truck in two stages: the trigger callbacks remember a truck that touches
// the attach trigger, and FixedUpdate attaches it once its hitch point lies inside. FixedUpdate
// also builds the wheel rig as soon as the body allows it and sets the brakes by whether a joint
// exists. The joint is what marks the trailer as attached; Attach sets it together with the body
// links and the references on both sides, and Detach undoes them. Disabling, destruction and the
// release of a body all pass through Detach.
constexpr float kParkingBrake = 8000.0f;  // N over all wheels while detached
constexpr float kRolling = 200.0f;        // N over all wheels while towed

}  // namespace

Trailer::Trailer() = default;

Trailer::~Trailer() { Detach(); }

void Trailer::Awake() { _rigidbody = GetComponent<Rigidbody>(); }

void Trailer::OnDisable() {
    Detach();
    _rig.Drop();
    // Detach keeps the own body's link while a rig is built, so it is given up here, once the rig
    // is gone too.
    if (Rigidbody* body = _rigidbody.Get()) body->Unlink(*this);
}

// The joint needs both bodies, so it goes whichever one is released; the rig stands on the
// trailer's own body alone and outlasts the truck's.
void Trailer::ReleaseBody(Rigidbody& body) {
    Detach();
    if (&body == _rigidbody.Get()) _rig.Drop();
}

void Trailer::LateUpdate() { _rig.PlaceModels(wheels); }

CarController* Trailer::TruckAtTrigger(Collider& other) const {
    Rigidbody* carrier = other.attachedRigidbody();
    CarController* car = carrier ? carrier->GetComponent<CarController>() : nullptr;
    return car && car->hitch ? car : nullptr;
}

void Trailer::OnTriggerEnter(Collider& other) {
    // The trailer hears the pairs of all its colliders: only those of the attach trigger count.
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!attachTrigger || !physics || !physics->IsTouching(*attachTrigger, other)) return;
    if (CarController* car = TruckAtTrigger(other)) _arriving = car;
}

void Trailer::OnTriggerExit(Collider& other) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (attachTrigger && physics && physics->IsTouching(*attachTrigger, other)) return;  // another trigger's pair
    if (CarController* car = TruckAtTrigger(other); car && _arriving == car) _arriving = nullptr;
}

void Trailer::FixedUpdate() {
    Rigidbody* own = _rigidbody.Get();
    // Tried again each step until the rig is built, which also rebuilds it after OnDisable has
    // dropped it.
    if (!_rig.built() && !wheels.empty() && own && own->isActiveAndEnabled() && _rig.Build(*own, wheels, 0.05f))
        own->Link(*this);
    if (_rig.built()) {
        _rig.KeepAwake();
        const float brake = (isAttached() ? kRolling : kParkingBrake) / static_cast<float>(_rig.wheelCount());
        // Bullet takes the brake as an impulse per step, hence force times time: detached on four
        // wheels, 8000 / 4 = 2000 N, and over a 0.02 s step 40 N s per wheel.
        for (int i = 0; i < _rig.wheelCount(); ++i) _rig.vehicle().setBrake(brake * Time::fixedDeltaTime, i);
    }

    CarController* car = _arriving.Get();
    if (!car || isAttached() || !attachTrigger) return;
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (physics && physics->Contains(*attachTrigger, car->hitch->transform().position())) {
        // Forgotten before the attempt, so a failed attach is not repeated and logged every step;
        // only a new trigger entry sets it again.
        _arriving = nullptr;
        Attach(car);
    }
}

void Trailer::Attach(CarController* car) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    Rigidbody* own = _rigidbody.Get();
    Rigidbody* towing = car ? car->rigidbody() : nullptr;
    GameObject* hitch = car ? car->hitch.Get() : nullptr;
    if (!physics || !own || !towing || !hitch || isAttached()) {
        Log::Write("trailer: \"" + gameObject().name +
                   "\" cannot attach: it needs a Rigidbody and a truck with a hitch");
        return;
    }
    btRigidBody* a = towing->body();
    btRigidBody* b = own->body();
    if (!a || !b) return;

    // One frame at the hitch, lined up with the truck: x pitches, y swings, z rolls.
    const btTransform joint = ToBullet(hitch->transform().position(), towing->transform().rotation());
    // Multiplying by each body's inverse transform puts the same world frame into both bodies'
    // local space. The two frames coincide at this moment, so the joint starts without a jerk and
    // its angles count from the present pose.
    auto constraint = std::make_unique<btGeneric6DofConstraint>(*a, *b, a->getWorldTransform().inverse() * joint,
                                                                b->getWorldTransform().inverse() * joint, true);
    // Equal lower and upper limits lock an axis: the bodies may turn at the hitch but not pull
    // apart.
    constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Bullet's middle angular axis is only good within 90 degrees either way, so the swing stops
    // short of it: 80 stays 80, 120 becomes 85.
    const float pitch = glm::radians(maxPitchAngle), swing = glm::radians(glm::clamp(maxSwingAngle, 0.0f, 85.0f));
    constexpr float kRoll = 0.1f;  // radians: enough give for uneven ground, never a roll-over
    constraint->setAngularLowerLimit(btVector3(-pitch, -swing, -kRoll));
    constraint->setAngularUpperLimit(btVector3(pitch, swing, kRoll));
    // The true turns off collisions between the two joined bodies, which would otherwise push each
    // other apart where they meet at the hitch.
    physics->bullet().addConstraint(constraint.get(), true);
    _joint = std::move(constraint);
    _truckBody = towing;
    truck = car;
    car->towed = this;
    towing->Link(*this);
    own->Link(*this);
    // Called last, so that an override finds the joint, truck and the truck's towed already set.
    OnAttached();
}

void Trailer::Detach() {
    if (!_joint) return;
    // The world keeps a plain pointer to the joint, so it must be taken out before the joint is
    // destroyed.
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->bullet().removeConstraint(_joint.get());
    _joint.reset();
    // The own body's link stays while the wheels use it.
    if (Rigidbody* body = _rigidbody.Get(); body && !_rig.built()) body->Unlink(*this);
    if (Rigidbody* body = _truckBody.Get()) body->Unlink(*this);
    _truckBody = nullptr;
    // The truck's reference is cleared only if it still names this trailer.
    if (CarController* car = truck.Get(); car && car->towed == this) car->towed = nullptr;
    truck = nullptr;
}

void Trailer::Describe(TypeRegistry& registry) {
    registry.Component<Trailer>("Trailer")
        .Field("attachTrigger", &Trailer::attachTrigger)
        .Field("wheels", &Trailer::wheels)
        .Field("truck", &Trailer::truck)
        .Field("maxSwingAngle", &Trailer::maxSwingAngle)
        .Field("maxPitchAngle", &Trailer::maxPitchAngle)
        .Method("Attach", &Trailer::Attach)
        .Method("Detach", &Trailer::Detach);
}

}  // namespace dd
