// CarController: drives a car on Bullet's raycast vehicle from VehicleInput: engine, gears, reverse, brakes, steering,
// the can-control and engine switches (see the class). Callbacks: Awake (finds or adds its Rigidbody), FixedUpdate
// (inputs, gears, forces), LateUpdate (wheel models), OnDisable. Owned by the vehicle's root object.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/base/Signal.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/physics/BodyLink.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "platform/vehiclekit/WheelRig.h"
#include "platform/vehiclekit/WheelSettings.h"

namespace dd {

class Trailer;
class TypeRegistry;

// The engine turns with the driven wheels through the selected gear's ratio (never below idle: the clutch slips
// when pulling away); its torque follows a curve over its speed and reaches the wheels multiplied by the ratio.
// Forward gears shift up at upshiftRpm and down at downshiftRpm, never down into a gear that would shift straight
// back up, and every change takes gearShiftTime without drive. Drive fades out just below the top speed of the
// direction. Soft ground (the surface of the collider under each wheel) grips less and drags the car, the less so
// the better the car takes it (softGroundHandling). Reverse and neutral are flags; in semi-automatic mode the
// direction comes from ChangeGear only (the dashboard gear button), otherwise holding the brake at rest backs up
// and the gas pedal then brakes. Off, can-control ignores all input and brakes to rest; a stopped engine gives no
// drive. The car's origin is on the ground midway between its wheels (x right, y up, z forward); its Rigidbody sits
// on the same object.
class CarController : public Behaviour, public BodyLink {
public:
    CarController();
    ~CarController() override;

    // Tuning, read when the vehicle is built (its first physics step).
    float mass = 1200.0f;                       // kg
    glm::vec3 centerOfMass{0.0f, 0.45f, 0.0f};  // metres from the origin; kept low so the car stays upright
    std::vector<WheelSettings> wheels;          // four or more
    float engineTorque = 120.0f;                // N·m of the engine at its strongest, before the gear's ratio
    // Share of engineTorque at engine speeds from 0 to maxRpm, evenly spaced; the last entry applies at maxRpm.
    std::vector<float> torqueCurve{0.55f, 0.8f, 0.95f, 1.0f, 1.0f, 0.95f, 0.8f, 0.0f};
    float idleRpm = 900.0f;        // the engine's slowest turn while running
    float maxRpm = 6500.0f;        // the rev limit, where torqueCurve ends
    float upshiftRpm = 5500.0f;    // the automatic gearbox shifts up here
    float downshiftRpm = 2500.0f;  // and down here
    // Overall ratios (gearbox times final drive) of the forward gears, first first: engine turns per wheel turn.
    std::vector<float> gearRatios{24.0f, 14.5f, 10.5f, 8.5f, 7.0f};
    float reverseRatio = 24.0f;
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
    // 0..1: how well tyres and drive take soft ground (grass, dirt, snow): 0 a road car, which grips less and is
    // dragged there, 1 as if it were tarmac.
    float softGroundHandling = 0.0f;
    float gearShiftTime = 0.2f;  // seconds without drive at a gear change
    Ref<GameObject> hitch;       // the tow hitch point a Trailer attaches at; may be empty
    Ref<Trailer> towed;          // the trailer attached at the hitch now, kept by the trailer; empty while none is
    // The visible body (not its colliders), leaned on its springs: out of a turn by bodyRoll degrees per g of
    // cornering, nose down by bodyPitch degrees per g of braking (tail down pulling away). May be empty.
    Ref<GameObject> bodyModel;
    float bodyRoll = 3.0f;
    float bodyPitch = 2.0f;
    // A hit on something solid: the car bounces off with impactBounce of its speed into it, and keeps its speed
    // along it less impactSpeedLoss of it head-on (less the more glancing the hit).
    float impactBounce = 0.2f;
    float impactSpeedLoss = 0.3f;
    Signal<float> onImpact;  // each hit, after the car's response, with the speed it had into the obstacle (m/s)

    // Switches and state.
    bool canControl = true;          // off: no input is applied and the car brakes to rest
    bool engineRunning = true;       // off: no drive
    bool semiAutomaticGear = false;  // the direction comes from ChangeGear only
    bool neutralGear = false;        // no drive, direction 0
    bool reverseGear = false;        // the reverse gear is selected (its index is 0, like the first gear)
    bool changingGear = false;       // a timed gear change is under way
    int currentGear = 0;             // 0 = first (or reverse), up to the last of gearRatios
    float engineRpm = 0.0f;          // the engine's speed at this step (0 while stopped)
    // 0 all tyres gripping .. 1 sliding hard: sideways (from 1.5 m/s, full at 4.5 m/s) or dragged by the handbrake
    // (from 10 km/h, full at 40 km/h), as of the last step.
    float tyreSlip = 0.0f;
    float steerInput = 0.0f;     // this step's input, -1..1, right positive
    float throttleInput = 0.0f;  // 0..1
    float brakeInput = 0.0f;     // 0..1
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
    void RespondToImpact(const glm::vec3& change);  // change: of the body's velocity over the last step
    void LeanBody(const glm::vec3& change);
    float TyreSlip() const;
    // Each wheel's grip from the surface under it, and the drag of soft ground on the car.
    void FeelTheGround();
    void ShiftAutomatically(float kmh);
    void Steer(float dt, float kmh);
    void Drive(float dt, float kmh);
    int gearCount() const { return static_cast<int>(gearRatios.size()); }
    float Ratio(int gear) const;      // of forward gear `gear` (clamped to those there are), or reverse when selected
    float WheelRpm(float kmh) const;  // turns per minute of the driven wheels at that speed
    float TorqueShare(float rpm) const;
    Routine ShiftGear(int gear);

    Ref<Rigidbody> _rigidbody;
    WheelRig _rig;
    RoutineHandle _shift;
    int _nextGear = 0;              // the forward gear (or first, for reverse) a change under way goes into
    float _steerAngle = 0.0f;       // degrees the steering wheels are turned now
    glm::vec3 _lastVelocity{0.0f};  // the body's velocity going into the last physics step
    glm::vec2 _lean{0.0f};          // degrees the body leans now: roll (right side up), pitch (nose down)
    int _poweredCount = 0;
    float _poweredRadius = 0.35f;  // mean radius of the driven wheels, metres
    int _unsteeredCount = 0;
    bool _reportedWheels = false;
};

}  // namespace dd
