// Trailer: a towed body on free-rolling wheels that joins a truck when the truck's hitch point enters its attach
// trigger; OnAttached ends every attach, for game code to extend. Callbacks: Awake, OnTriggerEnter/Exit, FixedUpdate,
// LateUpdate (wheel models), OnDisable (detaches). Owned by the trailer's root object, with its Rigidbody.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/physics/BodyLink.h"
#include "platform/vehiclekit/WheelRig.h"
#include "platform/vehiclekit/WheelSettings.h"

class btTypedConstraint;

namespace dd {

class CarController;
class Collider;
class Rigidbody;
class TypeRegistry;

// A truck (a CarController with a hitch) whose body is in the attach trigger is watched each step until its hitch
// point is inside the trigger; then a joint at the hitch lets the trailer swing and pitch but hardly roll.
// Detached, the trailer's wheels are braked; towed, they roll free.
class Trailer : public Behaviour, public BodyLink {
public:
    Trailer();
    ~Trailer() override;

    Ref<Collider> attachTrigger;        // a trigger on the trailer's tongue
    std::vector<WheelSettings> wheels;  // none steer or drive; may be empty (the body slides)
    Ref<CarController> truck;           // the truck it is attached to; empty while detached
    float maxSwingAngle = 80.0f;        // degrees the trailer may turn against the truck either way
    float maxPitchAngle = 25.0f;        // degrees it may pitch against the truck (hills)

    bool isAttached() const { return _joint != nullptr; }
    // Joins the trailer to the truck at the truck's hitch, where the two stand now.
    void Attach(CarController* car);
    void Detach();

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void ReleaseBody(Rigidbody& body) override;

    static void Describe(TypeRegistry& registry);

protected:
    // The end of an attach: the trailer is joined to `truck`. Game code extends this.
    virtual void OnAttached() {}

private:
    CarController* TruckAtTrigger(Collider& other) const;

    Ref<Rigidbody> _rigidbody;
    Ref<Rigidbody> _truckBody;
    Ref<CarController> _arriving;  // a truck with a hitch whose body is in the attach trigger
    std::unique_ptr<btTypedConstraint> _joint;
    WheelRig _rig;
};

}  // namespace dd
