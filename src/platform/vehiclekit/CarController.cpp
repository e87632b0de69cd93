// Building the raycast vehicle and turning inputs into steering, drive and brakes each physics step.
#include "platform/vehiclekit/CarController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/VehicleInput.h"

namespace dd {

namespace {

// Faster than brakes or tyres can change the car's speed, so only a hit does it (m/s per second, about 10 g).
constexpr float kImpactAcceleration = 100.0f;

// The contact of the chassis that pushed it hardest sideways in the last step: its normal, pointing away from the
// obstacle, level. False when no contact pushed it sideways.
bool HitNormal(const btRigidBody& chassis, glm::vec3& normal) {
    const PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return false;
    const btDispatcher& dispatcher = *const_cast<PhysicsWorld*>(physics)->bullet().getDispatcher();
    float strongest = 0.0f;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(m);
        const bool first = manifold.getBody0() == &chassis;
        if (!first && manifold.getBody1() != &chassis) continue;
        for (int c = 0; c < manifold.getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold.getContactPoint(c);
            // Bullet's normal points from the second body toward the first.
            glm::vec3 away = ToGlm(point.m_normalWorldOnB) * (first ? 1.0f : -1.0f);
            away.y = 0.0f;
            const float push = point.getAppliedImpulse() * glm::length(away);
            if (push <= strongest) continue;
            strongest = push;
            normal = glm::normalize(away);
        }
    }
    return strongest > 0.0f;
}

// How a ground surface takes a tyre: the share of the tyre's grip it gives, and the drag it puts on a rolling car.
struct SurfaceFeel {
    float grip;
    float drag;  // m/s² against the car's way
};

SurfaceFeel FeelOf(GroundSurface surface) {
    switch (surface) {
        case GroundSurface::Grass:
            return {0.7f, 1.8f};
        case GroundSurface::Dirt:
            return {0.8f, 1.2f};
        case GroundSurface::Snow:
            return {0.45f, 0.5f};
        case GroundSurface::Tarmac:
            break;
    }
    return {1.0f, 0.0f};
}

}  // namespace

CarController::CarController() = default;

CarController::~CarController() = default;

void CarController::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
    if (!_rigidbody) _rigidbody = &gameObject().AddComponent<Rigidbody>();
}

void CarController::OnDisable() {
    _rig.Drop();
    if (Rigidbody* body = _rigidbody.Get()) body->Unlink(*this);
}

void CarController::ReleaseBody(Rigidbody&) { _rig.Drop(); }

bool CarController::BuildVehicle() {
    Rigidbody* rigidbody = _rigidbody.Get();
    if (!rigidbody || !rigidbody->isActiveAndEnabled()) return false;
    if (wheels.size() < 4) {
        if (!_reportedWheels) Log::Write("car: \"" + gameObject().name + "\" needs four or more wheels; it stays put");
        _reportedWheels = true;
        return false;
    }
    rigidbody->SetMass(mass);
    rigidbody->SetCenterOfMass(centerOfMass);
    if (!_rig.Build(*rigidbody, wheels, rollInfluence)) return false;
    _poweredCount = 0;
    _unsteeredCount = 0;
    float radii = 0.0f;
    for (const WheelSettings& w : wheels) {
        _poweredCount += w.powered ? 1 : 0;
        _unsteeredCount += w.steering ? 0 : 1;
        radii += w.powered ? w.radius : 0.0f;
    }
    if (_poweredCount > 0) _poweredRadius = std::max(radii / static_cast<float>(_poweredCount), 0.05f);
    rigidbody->Link(*this);
    return true;
}

float CarController::speed() const { return _rig.ForwardSpeed(); }

void CarController::ChangeGear(int gear) {
    reverseGear = gear < 0;
    _nextGear = std::max(gear, 0);
    if (_shift) StopCoroutine(_shift);
    _shift = StartCoroutine(ShiftGear(gear));
}

Routine CarController::ShiftGear(int gear) {
    changingGear = true;
    co_await Seconds(gearShiftTime);
    currentGear = std::clamp(gear, 0, std::max(0, gearCount() - 1));
    changingGear = false;
    _shift = {};
}

void CarController::StopEngine() { engineRunning = false; }
void CarController::StartEngine() { engineRunning = true; }
void CarController::ToggleEngine() { engineRunning = !engineRunning; }

void CarController::FixedUpdate() {
    if (!_rig.built() && !BuildVehicle()) return;
    _rig.KeepAwake();
    const glm::vec3 velocity = _rig.Velocity();
    const glm::vec3 change = velocity - _lastVelocity;
    _lastVelocity = velocity;
    RespondToImpact(change);
    LeanBody(change);
    tyreSlip = TyreSlip();
    FeelTheGround();

    if (!canControl && keySteering.value != 0.0f) {
        // Given back the controls, the keyboard starts from straight, and the on-screen wheel stops showing
        // the turn this car last read (a car that never steered leaves the driven car's reading alone).
        keySteering.value = 0.0f;
        VehicleInput::Of(VehicleInput::Source::Keyboard).steer = 0.0f;
    }
    const VehicleInputState input =
        canControl ? VehicleInput::Read(Time::fixedDeltaTime, keySteering) : VehicleInputState{};
    steerInput = input.steer;
    throttleInput = input.throttle;
    brakeInput = input.brake;
    handbrakeInput = input.handbrake;

    const float kmh = speed();
    ShiftAutomatically(kmh);
    Steer(Time::fixedDeltaTime, kmh);
    Drive(Time::fixedDeltaTime, kmh);
}

void CarController::RespondToImpact(const glm::vec3& change) {
    Rigidbody& body = *_rigidbody;
    const glm::vec3 before = _lastVelocity - change;
    glm::vec3 normal{0.0f};
    if (glm::length(glm::vec2(change.x, change.z)) < kImpactAcceleration * Time::fixedDeltaTime ||
        !HitNormal(*body.body(), normal))
        return;
    const float into = -glm::dot(before, normal);
    const glm::vec3 level(before.x, 0.0f, before.z);
    if (into <= 0.0f) return;
    const float headOn = into / std::max(glm::length(level), 0.1f);  // 1 straight at it, toward 0 for a glance
    const glm::vec3 along = level + into * normal;
    glm::vec3 after = along * (1.0f - impactSpeedLoss * headOn) + normal * (impactBounce * into);
    after.y = _lastVelocity.y;
    body.SetVelocity(after);
    _lastVelocity = after;
    onImpact.Emit(into);
}

void CarController::FeelTheGround() {
    const int count = _rig.wheelCount();
    float drag = 0.0f;
    for (int i = 0; i < count; ++i) {
        const SurfaceFeel feel = FeelOf(_rig.surface(i));
        const float grip = feel.grip + (1.0f - feel.grip) * softGroundHandling;
        _rig.vehicle().getWheelInfo(i).m_frictionSlip = wheels[static_cast<size_t>(i)].friction * grip;
        drag += feel.drag * (1.0f - softGroundHandling) / static_cast<float>(count);
    }
    const glm::vec3 level(_lastVelocity.x, 0.0f, _lastVelocity.z);
    const float speed = glm::length(level);
    // Fading in over the first metre per second, so a car at rest is not pushed about.
    if (drag > 0.0f && speed > 0.01f) _rigidbody->AddForce(-level / speed * mass * drag * std::min(speed, 1.0f));
}

float CarController::TyreSlip() const {
    const float sideways = (_rig.SideSlide() - 1.5f) / 3.0f;
    const float dragged = handbrakeInput ? (std::abs(speed()) - 10.0f) / 30.0f : 0.0f;
    return std::clamp(std::max(sideways, dragged), 0.0f, 1.0f);
}

void CarController::ShiftAutomatically(float kmh) {
    if (changingGear) return;
    if (canControl && !semiAutomaticGear && std::abs(kmh) < 1.0f) {
        // Without the gear button the brake pedal backs up from rest and the gas pedal drives off again.
        const bool backUp = !reverseGear && brakeInput > 0.0f && throttleInput == 0.0f;
        const bool driveOff = reverseGear && throttleInput > 0.0f && brakeInput == 0.0f;
        if (backUp || driveOff) {
            ChangeGear(backUp ? -1 : 0);
            return;
        }
    }
    if (reverseGear || gearCount() < 2) return;
    // A gear below must not land above upshiftRpm, or the two would take turns for ever.
    constexpr float kDownshiftMargin = 0.9f;
    const float wheelRpm = WheelRpm(kmh);
    const float rpm = wheelRpm * Ratio(currentGear);
    if (currentGear < gearCount() - 1 && rpm > upshiftRpm) ChangeGear(currentGear + 1);
    else if (currentGear > 0 && rpm < downshiftRpm && wheelRpm * Ratio(currentGear - 1) < upshiftRpm * kDownshiftMargin)
        ChangeGear(currentGear - 1);
}

void CarController::Steer(float dt, float kmh) {
    const float share = std::clamp(std::abs(kmh) / std::max(maxSpeed, 1.0f), 0.0f, 1.0f);
    const float target = steerInput * (maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * share);
    const float step = steerSpeed * maxSteerAngle * dt;
    _steerAngle += std::clamp(target - _steerAngle, -step, step);
    for (int i = 0; i < _rig.wheelCount(); ++i)
        if (wheels[i].steering) _rig.vehicle().setSteeringValue(glm::radians(_steerAngle), i);
}

float CarController::Ratio(int gear) const {
    if (reverseGear) return reverseRatio;
    if (gearRatios.empty()) return 1.0f;
    return gearRatios[static_cast<size_t>(std::clamp(gear, 0, gearCount() - 1))];
}

float CarController::WheelRpm(float kmh) const {
    constexpr float kTwoPi = 6.2831853f;
    return std::abs(kmh) / 3.6f / _poweredRadius * 60.0f / kTwoPi;
}

float CarController::TorqueShare(float rpm) const {
    if (torqueCurve.empty() || maxRpm <= 0.0f) return rpm < maxRpm ? 1.0f : 0.0f;
    const float at = std::clamp(rpm / maxRpm, 0.0f, 1.0f) * static_cast<float>(torqueCurve.size() - 1);
    const size_t i = std::min(static_cast<size_t>(at), torqueCurve.size() - 1);
    const size_t j = std::min(i + 1, torqueCurve.size() - 1);
    return torqueCurve[i] + (torqueCurve[j] - torqueCurve[i]) * (at - static_cast<float>(i));
}

void CarController::Drive(float dt, float kmh) {
    float pedal = 0.0f;  // engine demand in the gear's direction
    float brake = 1.0f;
    if (canControl) {
        // In automatic reverse the pedals swap roles: the brake pedal backs up, the gas pedal stops.
        const bool swapped = reverseGear && !semiAutomaticGear;
        pedal = swapped ? brakeInput : throttleInput;
        brake = swapped ? throttleInput : brakeInput;
    }
    if (brake > 0.0f) pedal = 0.0f;
    const bool engaged = engineRunning && !neutralGear && !changingGear;
    const float ratio = Ratio(currentGear);
    // Out of gear the engine idles; in gear it turns with the wheels, the clutch slipping below idle; during a
    // change it settles to the speed of the gear it is going into.
    const float turning = std::max(idleRpm, WheelRpm(kmh) * (changingGear ? Ratio(_nextGear) : ratio));
    engineRpm = !engineRunning ? 0.0f : (engaged || changingGear) && !neutralGear ? turning : idleRpm;
    const float sign = reverseGear ? -1.0f : 1.0f;
    const float top = std::max(reverseGear ? reverseMaxSpeed : maxSpeed, 1.0f);
    // Over the last tenth below the top speed the drive fades out.
    const float governor = std::clamp((top - sign * kmh) / (0.1f * top), 0.0f, 1.0f);
    const float torque = engaged ? pedal * engineTorque * TorqueShare(engineRpm) * ratio * governor : 0.0f;

    const float count = static_cast<float>(_rig.wheelCount());
    // Rolling resistance and engine braking whenever nothing drives or brakes.
    const float coasting = torque == 0.0f && brake == 0.0f ? engineBrakeForce / count : 0.0f;
    for (int i = 0; i < _rig.wheelCount(); ++i) {
        const WheelSettings& w = wheels[i];
        // Bullet ignores the brake of a driven wheel, so the handbrake takes the drive off its wheels.
        const bool handbraked = handbrakeInput && !w.steering;
        const float force =
            w.powered && !handbraked ? sign * torque / (static_cast<float>(_poweredCount) * w.radius) : 0.0f;
        float stopping = brake * brakeForce / count + coasting;
        if (handbraked) stopping += handbrakeForce / static_cast<float>(_unsteeredCount);
        _rig.vehicle().applyEngineForce(force, i);
        // Bullet's brake is the largest impulse a wheel may take per step.
        _rig.vehicle().setBrake(stopping * dt, i);
    }
}

void CarController::LeanBody(const glm::vec3& change) {
    constexpr float kG = 9.81f;
    const glm::vec3 local = glm::inverse(transform().rotation()) * change / Time::fixedDeltaTime;
    // Cornering leans the body out of the turn; braking dips the nose, pulling away squats the tail. A hit's jolt
    // counts as no more than one and a half g.
    const glm::vec2 target(std::clamp(local.x / kG, -1.5f, 1.5f) * bodyRoll,
                           std::clamp(-local.z / kG, -1.5f, 1.5f) * bodyPitch);
    _lean += (target - _lean) * (1.0f - std::exp(-6.0f * Time::fixedDeltaTime));
}

void CarController::LateUpdate() {
    _rig.PlaceModels(wheels);
    if (GameObject* body = bodyModel.Get())
        body->transform().SetLocalRotation(glm::angleAxis(glm::radians(_lean.x), glm::vec3(0.0f, 0.0f, 1.0f)) *
                                           glm::angleAxis(glm::radians(_lean.y), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void CarController::Describe(TypeRegistry& registry) {
    registry.Component<CarController>("CarController")
        .Field("mass", &CarController::mass)
        .Field("centerOfMass", &CarController::centerOfMass)
        .Field("wheels", &CarController::wheels)
        .Field("engineTorque", &CarController::engineTorque)
        .Field("torqueCurve", &CarController::torqueCurve)
        .Field("idleRpm", &CarController::idleRpm)
        .Field("maxRpm", &CarController::maxRpm)
        .Field("upshiftRpm", &CarController::upshiftRpm)
        .Field("downshiftRpm", &CarController::downshiftRpm)
        .Field("gearRatios", &CarController::gearRatios)
        .Field("reverseRatio", &CarController::reverseRatio)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("reverseMaxSpeed", &CarController::reverseMaxSpeed)
        .Field("brakeForce", &CarController::brakeForce)
        .Field("handbrakeForce", &CarController::handbrakeForce)
        .Field("engineBrakeForce", &CarController::engineBrakeForce)
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle)
        .Field("steerSpeed", &CarController::steerSpeed)
        .Field("keySteering", &CarController::keySteering)
        .Field("rollInfluence", &CarController::rollInfluence)
        .Field("softGroundHandling", &CarController::softGroundHandling)
        .Field("gearShiftTime", &CarController::gearShiftTime)
        .Field("hitch", &CarController::hitch)
        .Field("bodyModel", &CarController::bodyModel)
        .Field("bodyRoll", &CarController::bodyRoll)
        .Field("bodyPitch", &CarController::bodyPitch)
        .Field("impactBounce", &CarController::impactBounce)
        .Field("impactSpeedLoss", &CarController::impactSpeedLoss)
        .Field("canControl", &CarController::canControl)
        .Field("engineRunning", &CarController::engineRunning)
        .Field("semiAutomaticGear", &CarController::semiAutomaticGear)
        .Field("neutralGear", &CarController::neutralGear)
        .Field("reverseGear", &CarController::reverseGear)
        .Field("changingGear", &CarController::changingGear)
        .Field("currentGear", &CarController::currentGear)
        .Field("engineRpm", &CarController::engineRpm)
        .Field("tyreSlip", &CarController::tyreSlip)
        .Field("steerInput", &CarController::steerInput)
        .Field("throttleInput", &CarController::throttleInput)
        .Field("brakeInput", &CarController::brakeInput)
        .Field("handbrakeInput", &CarController::handbrakeInput)
        .Method("ChangeGear", &CarController::ChangeGear)
        .Method("StopEngine", &CarController::StopEngine)
        .Method("StartEngine", &CarController::StartEngine)
        .Method("ToggleEngine", &CarController::ToggleEngine);
}

}  // namespace dd
