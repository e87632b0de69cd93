// Placing the camera after its car, and easing its top view onto new values.
#include "platform/vehiclekit/ChaseCamera.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

namespace {

// The top view keeps clear of walls along its line of sight to a point this high over the car's origin (above the
// kerbs and the ground it drives on), standing this far in front of the first one.
constexpr float kSightHeight = 2.0f;  // metres
constexpr float kWallMargin = 0.5f;   // metres: beyond the near clip plane
// Bodies and walkers a line of sight passes through before it gives up looking for a wall beyond them.
constexpr int kMostPassedThrough = 4;
constexpr float kStepPast = 0.05f;  // metres

ChaseCamera* ActivePlayerCamera() {
    VehicleSceneManager* manager = VehicleSceneManager::Instance;
    return manager ? manager->activePlayerCamera.Get() : nullptr;
}

}  // namespace

void ChaseCamera::SetTarget(CarController* car) { target = car; }

float ChaseCamera::ViewDistance() const {
    CarController* car = target.Get();
    Rigidbody* body = car ? car->rigidbody() : nullptr;
    btRigidBody* bullet = body ? body->body() : nullptr;
    if (!autoFocus || !bullet) return distance;
    btVector3 low, high;
    bullet->getAabb(low, high);
    const float radius = 0.5f * (high - low).length();
    // The car's bounding sphere fills at most 60% of the view's height.
    const float fit = radius / (0.6f * std::tan(glm::radians(std::clamp(fieldOfView, 5.0f, 170.0f)) * 0.5f));
    return std::max(distance, fit);
}

void ChaseCamera::Start() { _camera = gameObject().GetComponent<Camera>(); }

void ChaseCamera::OnDisable() {
    // A switched-off camera ends its distance change, so later changes are not dropped for good.
    if (_distanceChange) StopCoroutine(_distanceChange);
    _distanceChange = {};
    distanceChangeBusy = false;
}

Routine ChaseCamera::SetTopCameraView(float targetDistance, glm::vec3 targetAngle) {
    const Ref<ChaseCamera> self = this;  // runs on the caller's behaviour, which may outlive this camera
    float progress = 0.0f;
    while (true) {
        // Each frame blends from the already moved values, so the move starts gently and closes in fast.
        progress += Time::deltaTime * 0.5f;
        const float factor = std::clamp(progress, 0.0f, 1.0f);
        distance = glm::mix(distance, targetDistance, factor);
        topViewAngle = glm::mix(topViewAngle, targetAngle, factor);
        co_await NextFrame();
        if (!self) co_return;
        if (progress >= 1.0f) {
            distance = targetDistance;
            topViewAngle = targetAngle;
            co_return;
        }
    }
}

void ChaseCamera::SetCameraDistance(float targetValue) {
    if (distanceChangeBusy) return;
    _distanceChange = StartCoroutine(DelayToChangeCameraDistance(targetValue));
}

Routine ChaseCamera::DelayToChangeCameraDistance(float targetValue) {
    distanceChangeBusy = true;
    float progress = 0.0f;
    while (true) {
        progress += Time::deltaTime * 4.0f;
        if (ChaseCamera* camera = ActivePlayerCamera())
            camera->distance = glm::mix(camera->distance, targetValue, progress);
        co_await NextFrame();
        // Done once 1/16 s has passed: the factor never gets past about a quarter.
        if (progress >= 0.25f) {
            if (ChaseCamera* camera = ActivePlayerCamera()) camera->distance = targetValue;
            distanceChangeBusy = false;
            _distanceChange = {};
            co_return;
        }
    }
}

void ChaseCamera::Shake(float metres) {
    if (metres <= _shake) return;
    _shake = metres;
    _shakeTime = 0.0f;
}

void ChaseCamera::LateUpdate() {
    if (Camera* camera = _camera.Get()) camera->fieldOfView = fieldOfView;
    transform().SetPosition(transform().position() - _shakeOffset);
    _shakeOffset = glm::vec3(0.0f);
    CarController* car = target.Get();
    if (car) {
        const float blend = 1.0f - std::exp(-std::max(smoothing, 0.0f) * Time::deltaTime);
        if (mode == ChaseCameraMode::TopView) FollowTopView(*car, blend);
        else FollowChase(*car, blend);
    }
    ApplyShake();
}

void ChaseCamera::ApplyShake() {
    if (_shake <= 0.0f) return;
    // Two uneven wobbles across the view, fading out fast.
    _shakeTime += Time::deltaTime;
    _shake *= std::exp(-8.0f * Time::deltaTime);
    if (_shake < 0.01f) _shake = 0.0f;
    const glm::vec3 across(std::sin(_shakeTime * 71.0f), std::sin(_shakeTime * 53.0f + 1.3f), 0.0f);
    _shakeOffset = transform().rotation() * (across * _shake);
    transform().SetPosition(transform().position() + _shakeOffset);
}

void ChaseCamera::FollowTopView(CarController& car, float blend) {
    const Rigidbody* body = car.rigidbody();
    glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
    velocity.y = 0.0f;
    glm::vec3 lead = velocity * lookAheadTime;
    if (const float length = glm::length(lead); length > maxLookAhead) lead *= maxLookAhead / length;
    _lookAhead += (lead - _lookAhead) * blend;

    // The lead shifts the view across, never along it: the road ahead comes to the middle of the screen while the
    // car stays at the view's distance, as large at speed as at rest, however hard it brakes.
    const glm::quat rotation = Transform::Euler(topViewAngle);
    const glm::vec3 axis = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 across = _lookAhead - axis * glm::dot(_lookAhead, axis);
    transform().SetRotation(rotation);
    const glm::vec3 sight = car.transform().position() + glm::vec3(0.0f, kSightHeight, 0.0f);
    const glm::vec3 wanted = car.transform().position() + across - axis * ViewDistance();
    transform().SetPosition(ClearOfWalls(car, sight, wanted, blend));
}

glm::vec3 ChaseCamera::ClearOfWalls(const CarController& car, const glm::vec3& sight, const glm::vec3& wanted,
                                    float blend) {
    const glm::vec3 way = wanted - sight;
    const float reach = glm::length(way);
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (reach <= kWallMargin || !physics) return wanted;
    const float wall = NearestWall(*physics, sight, way / reach, reach, car.rigidbody());
    const float needed = wall < reach ? std::min(reach - wall + kWallMargin, reach) : 0.0f;
    _pull = needed >= _pull ? needed : _pull + (needed - _pull) * blend;
    return sight + way * ((reach - std::min(_pull, reach)) / reach);
}

float ChaseCamera::NearestWall(PhysicsWorld& physics, glm::vec3 from, const glm::vec3& direction, float reach,
                               const Rigidbody* car) {
    // Bodies (a trailer, traffic, a load) and walkers are passed through: only the world's own walls count.
    float travelled = 0.0f;
    RaycastHit hit;
    for (int i = 0; i < kMostPassedThrough && travelled < reach; ++i) {
        if (!physics.Raycast(from, direction, reach - travelled, hit, PhysicsWorld::kAllLayers, false, car))
            return reach;
        if (!hit.collider->attachedRigidbody() && !ComponentAs<CharacterController>(hit.collider))
            return travelled + hit.distance;
        travelled += hit.distance + kStepPast;
        from = hit.point + direction * kStepPast;
    }
    return reach;
}

void ChaseCamera::FollowChase(CarController& car, float blend) {
    const glm::vec3 at = car.transform().position();
    glm::vec3 back = car.transform().forward();
    back.y = 0.0f;
    back = glm::dot(back, back) > 1e-6f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 wanted = at - back * ViewDistance() + glm::vec3(0.0f, height, 0.0f);
    const glm::vec3 position = transform().position() + (wanted - transform().position()) * blend;
    transform().SetPosition(position);
    const glm::vec3 look = at + glm::vec3(0.0f, 1.0f, 0.0f) - position;
    if (glm::dot(look, look) > 1e-6f)
        transform().SetRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

void ChaseCamera::Describe(TypeRegistry& registry) {
    registry.Component<ChaseCamera>("ChaseCamera")
        .Field("target", &ChaseCamera::target)
        .Field("mode", &ChaseCamera::mode)
        .Field("distance", &ChaseCamera::distance)
        .Field("topViewAngle", &ChaseCamera::topViewAngle)
        .Field("height", &ChaseCamera::height)
        .Field("lookAheadTime", &ChaseCamera::lookAheadTime)
        .Field("maxLookAhead", &ChaseCamera::maxLookAhead)
        .Field("smoothing", &ChaseCamera::smoothing)
        .Field("fieldOfView", &ChaseCamera::fieldOfView)
        .Field("autoFocus", &ChaseCamera::autoFocus)
        .Field("distanceChangeBusy", &ChaseCamera::distanceChangeBusy)
        .Method("SetTarget", &ChaseCamera::SetTarget)
        .Method("SetCameraDistance", &ChaseCamera::SetCameraDistance)
        .Method("Shake", &ChaseCamera::Shake);
}

}  // namespace dd
