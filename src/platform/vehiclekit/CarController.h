// CarController: drives a car on Bullet's raycast vehicle from VehicleInput: engine, gears, reverse, brakes, steering,
// the can-control and engine switches (see the class). Callbacks: Awake (finds or adds its Rigidbody), FixedUpdate
// (inputs, gears, forces), LateUpdate (wheel models), OnDisable. Owned by the vehicle's root object.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/physics/BodyLink.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "platform/vehiclekit/WheelRig.h"
#include "platform/vehiclekit/WheelSettings.h"

namespace dd {

class TypeRegistry;

// Engine torque follows a curve up to the top speed. Gears shift by speed and every change takes gearShiftTime
// without drive. Reverse and neutral are flags; in semi-automatic mode the direction comes from ChangeGear only
// (the dashboard gear button), otherwise holding the brake at rest backs up and the gas pedal then brakes.
// Off, can-control ignores all input and brakes to rest; a stopped engine gives no drive. The car's origin is on
// the ground midway between its wheels (x right, y up, z forward); its Rigidbody sits on the same object.
class CarController : public Behaviour, public BodyLink {
public:
    CarController();
    ~CarController() override;

    // Tuning, read when the vehicle is built (its first physics step).
    float mass = 1200.0f;                       // kg
    glm::vec3 centerOfMass{0.0f, 0.45f, 0.0f};  // metres from the origin; kept low so the car stays upright
    std::vector<WheelSettings> wheels;          // four or more
    float engineTorque = 2400.0f;               // N·m shared by the powered wheels at full throttle
    // Share of engineTorque at speeds from 0 to the top speed, evenly spaced; the last entry applies at the top.
    std::vector<float> torqueCurve{1.0f, 1.0f, 0.95f, 0.85f, 0.7f, 0.5f, 0.25f, 0.0f};
    float maxSpeed = 100.0f;            // km/h forward
    float reverseMaxSpeed = 30.0f;      // km/h backward
    float brakeForce = 12000.0f;        // N over all wheels at full brake
    float handbrakeForce = 8000.0f;     // N over the wheels that do not steer
    float engineBrakeForce = 1500.0f;   // N over all wheels while nothing drives or brakes (rolling, engine braking)
    float maxSteerAngle = 35.0f;        // degrees at standstill
    float highSpeedSteerAngle = 12.0f;  // degrees at the top speed: no spinning out at speed
    float steerSpeed = 4.0f;            // full steering locks per second the wheels turn
    KeySteering keySteering;            // how the keyboard's steering eases in and out
    float rollInfluence = 0.05f;        // 0..1: how much the tyres' side forces roll the body
    int gearCount = 5;                  // forward gears, each covering an equal share of the top speed
    float gearShiftTime = 0.2f;         // seconds without drive at a gear change
    Ref<GameObject> hitch;              // the tow hitch point a Trailer attaches at; may be empty

    // Switches and state.
    bool canControl = true;          // off: no input is applied and the car brakes to rest
    bool engineRunning = true;       // off: no drive
    bool semiAutomaticGear = false;  // the direction comes from ChangeGear only
    bool neutralGear = false;        // no drive, direction 0
    bool reverseGear = false;        // the reverse gear is selected (its index is 0, like the first gear)
    bool changingGear = false;       // a timed gear change is under way
    int currentGear = 0;             // 0 = first (or reverse), up to gearCount - 1
    float steerInput = 0.0f;         // this step's input, -1..1, right positive
    float throttleInput = 0.0f;      // 0..1
    float brakeInput = 0.0f;         // 0..1
    bool handbrakeInput = false;

    // 1 forward, -1 reverse, 0 neither (neutral): the direction of the selected gear.
    int direction() const { return neutralGear ? 0 : (reverseGear ? -1 : 1); }
    float speed() const;  // km/h along the car's forward axis, negative when rolling backward
    Rigidbody* rigidbody() const { return _rigidbody.Get(); }

    // Selects gear `gear` (-1 reverse, 0 first ..) over gearShiftTime; the direction changes at once.
    void ChangeGear(int gear);
    void StopEngine();
    void StartEngine();
    void ToggleEngine();

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void ReleaseBody(Rigidbody& body) override;

    static void Describe(TypeRegistry& registry);

private:
    bool BuildVehicle();
    void ShiftAutomatically(float kmh);
    void Steer(float dt, float kmh);
    void Drive(float dt, float kmh);
    float TorqueShare(float speedShare) const;
    Routine ShiftGear(int gear);

    Ref<Rigidbody> _rigidbody;
    WheelRig _rig;
    RoutineHandle _shift;
    float _steerAngle = 0.0f;  // degrees the steering wheels are turned now
    int _poweredCount = 0;
    int _unsteeredCount = 0;
    bool _reportedWheels = false;
};

}  // namespace dd
