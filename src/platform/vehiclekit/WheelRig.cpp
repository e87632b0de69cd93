// Building the raycast vehicle from wheel settings, and the wheel models' poses.
#include "platform/vehiclekit/WheelRig.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/VehicleRaycaster.h"

namespace dd {
namespace {

// Bullet's raycast vehicle, telling its body how much its wheels pushed it: they push after the step moved the
// body, so the push is not part of the velocity the body moved with.
class PushingVehicle : public btRaycastVehicle {
public:
    PushingVehicle(const btVehicleTuning& tuning, Rigidbody& body, btVehicleRaycaster& raycaster)
        : btRaycastVehicle(tuning, body.body(), &raycaster), _body(body) {}
    void updateAction(btCollisionWorld* world, btScalar step) override {
        const btVector3 before = getRigidBody()->getLinearVelocity();
        btRaycastVehicle::updateAction(world, step);
        _body.AddPushAfterStep(ToGlm(getRigidBody()->getLinearVelocity() - before));
    }

private:
    Rigidbody& _body;
};

}  // namespace

WheelRig::WheelRig() = default;

WheelRig::~WheelRig() { Drop(); }

bool WheelRig::Build(Rigidbody& body, const std::vector<WheelSettings>& wheels, float rollInfluence) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    btRigidBody* chassis = body.body();
    if (!physics || !chassis) return false;
    Drop();
    _raycaster = std::make_unique<VehicleRaycaster>(physics->bullet(), *chassis, static_cast<int>(wheels.size()));
    btRaycastVehicle::btVehicleTuning tuning;
    _vehicle = std::make_unique<PushingVehicle>(tuning, body, *_raycaster);
    _raycaster->Serve(*_vehicle);
    _vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelSettings& w : wheels) {
        // Bullet hangs each wheel below its connection point by the spring's rest length, in the body's
        // frame, which is centred on the centre of mass.
        const glm::vec3 connection = w.position - body.centerOfMass() + glm::vec3(0.0f, w.suspensionRestLength, 0.0f);
        btWheelInfo& info = _vehicle->addWheel(ToBullet(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               w.suspensionRestLength, w.radius, tuning, w.steering);
        info.m_suspensionStiffness = w.suspensionStiffness;
        info.m_wheelsDampingCompression = w.dampingCompression;
        info.m_wheelsDampingRelaxation = w.dampingRelaxation;
        info.m_maxSuspensionTravelCm = w.maxSuspensionTravel * 100.0f;
        info.m_maxSuspensionForce = body.mass() * 9.81f * 4.0f;  // no spring gives way under the body's weight
        info.m_frictionSlip = w.friction;
        info.m_rollInfluence = rollInfluence;
    }
    // The vehicle pushes its body every step, so the body must never sleep under it.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    physics->bullet().addAction(_vehicle.get());
    return true;
}

void WheelRig::KeepAwake() {
    btRigidBody& chassis = *_vehicle->getRigidBody();
    if (chassis.getActivationState() != DISABLE_DEACTIVATION) chassis.setActivationState(DISABLE_DEACTIVATION);
}

void WheelRig::Drop() {
    if (!_vehicle) return;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->bullet().removeAction(_vehicle.get());
    _vehicle.reset();
    _raycaster.reset();
}

GroundSurface WheelRig::surface(int wheel) const { return _raycaster->surface(wheel); }

int WheelRig::wheelCount() const { return _vehicle ? _vehicle->getNumWheels() : 0; }

glm::vec3 WheelRig::Velocity() const {
    return _vehicle ? ToGlm(_vehicle->getRigidBody()->getLinearVelocity()) : glm::vec3(0.0f);
}

float WheelRig::ForwardSpeed() const {
    if (!_vehicle) return 0.0f;
    const btRigidBody& chassis = *_vehicle->getRigidBody();
    return 3.6f * chassis.getLinearVelocity().dot(chassis.getWorldTransform().getBasis().getColumn(2));
}

float WheelRig::SideSlide() const {
    if (!_vehicle) return 0.0f;
    const btRigidBody& chassis = *_vehicle->getRigidBody();
    float fastest = 0.0f;
    for (int i = 0; i < _vehicle->getNumWheels(); ++i) {
        const btWheelInfo& wheel = _vehicle->getWheelInfo(i);
        if (!wheel.m_raycastInfo.m_isInContact) continue;
        const btVector3 at = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
        const btVector3 axle = wheel.m_worldTransform.getBasis().getColumn(0);
        fastest = std::max(fastest, static_cast<float>(std::abs(chassis.getVelocityInLocalPoint(at).dot(axle))));
    }
    return fastest;
}

namespace {

// A world pose given to a model as its local pose under its parent, from the parent's world pose (no matrix
// inverse: a wheel model is placed every frame).
void PlaceAt(Transform& model, const btTransform& world) {
    const Pose frame = model.parent() ? WorldPose(*model.parent()) : Pose{};
    const glm::quat back = glm::inverse(frame.rotation);
    model.SetLocalPosition(back * (ToGlm(world.getOrigin()) - frame.position) / frame.scale);
    model.SetLocalRotation(glm::normalize(back * ToGlm(world.getRotation())));
}

}  // namespace

void WheelRig::PlaceModels(const std::vector<WheelSettings>& wheels) {
    if (!_vehicle) return;
    const int count = std::min(static_cast<int>(wheels.size()), wheelCount());
    for (int i = 0; i < count; ++i) {
        GameObject* model = wheels[i].model.Get();
        if (!model) continue;
        _vehicle->updateWheelTransform(i, true);
        PlaceAt(model->transform(), _vehicle->getWheelInfo(i).m_worldTransform);
    }
}

}  // namespace dd
