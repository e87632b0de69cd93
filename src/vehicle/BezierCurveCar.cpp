// The guide line: drawing the curve, bending it with the steering and flipping it in reverse.
#include "vehicle/BezierCurveCar.h"

#include <algorithm>

#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/VehicleControl.h"

namespace dd {

// Each frame of a running level samples the curve into the line renderer, then moves the bend and
// end points for the next drawing. The steering, the car's direction and the two rest poses decide
// where those points go; the rest poses are only read, so offsets never add up from frame to
// frame. The bend is placed at once, while the end is eased by SmoothDamp, whose velocity must
// persist between calls. The beep follows the same direction as the flip.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float maxSpeed,
                     float deltaTime) {
    // The floor keeps omega finite: a smoothTime of 0 becomes 0.0001, and omega 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial close to exp(-x): at x = 1 the divisor is 2.715, so decay is about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Shortens a long gap to cap the speed. With maxSpeed 10 and smoothTime 0.5 the limit is 5, so
    // a gap of 20 is scaled by 0.25 and the step eases toward a nearer goal.
    if (const float length = glm::length(change); length > maxChange && length > 0.0f) change *= maxChange / length;
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;
    // Going from 0 to 10 and landing on 10.5 gives 10 * 0.5, which is positive, so the target was
    // passed.
    if (glm::dot(target - current, output - target) > 0.0f) {  // went past: stop on the target
        output = target;
        // Output now equals target, so the velocity becomes zero; the test avoids dividing by a
        // zero deltaTime.
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

void BezierCurveCar::LateUpdate() {
    GamePlayManager* flow = GamePlayManager::Instance.Get();
    if (!flow || !flow->IsGameReadyToPlay()) {  // paused, over or complete: the line freezes and falls silent
        StopBeep();
        return;
    }
    Draw();
    Aim();
}

// A hidden line (engine stopped or paused) stops the beep it started.
void BezierCurveCar::OnDisable() { StopBeep(); }

void BezierCurveCar::StopBeep() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->StopReverseSound();
}

// Drawn from where the points were left last frame; the last point stops one step short of the end.
void BezierCurveCar::Draw() {
    LineRenderer* line = lineRenderer.Get();
    if (!line || !position1 || !position2 || !position3) return;
    const glm::vec3 p0 = position1->position(), p1 = position2->position(), p2 = position3->position();
    // At least one point, so the division by n below holds. With n = 10, t runs from 0 to 0.9.
    const int n = std::max(positionCounts, 1);
    line->SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        line->SetPosition(i, (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * p1 + t * t * p2);
    }
}

void BezierCurveCar::Aim() {
    // Without an active player vehicle, steeringInput keeps its last value.
    if (VehicleSceneManager* vehicles = VehicleSceneManager::Instance; vehicles && vehicles->activePlayerVehicle)
        steeringInput = vehicles->activePlayerVehicle->steerInput;
    if (!position2 || !position3 || !pos2Original || !pos3Original) return;
    const float s = steeringInput;
    const glm::vec3 r2 = pos2Original->localPosition(), r3 = pos3Original->localPosition();
    GamePlayManager* flow = GamePlayManager::Instance.Get();
    VehicleControl* driven = flow ? flow->currentVehicle.Get() : nullptr;
    CarController* car = driven ? driven->carController.Get() : nullptr;
    SoundController* sound = SoundController::Instance.Get();
    // Forward draws the line ahead; reversing (or neutral) mirrors both moving points behind the vehicle.
    const float side = car && car->direction() == 1 ? 1.0f : -1.0f;
    if (sound) {
        if (side > 0) sound->StopReverseSound();
        else sound->PlayReverseSound();
    }
    // With r3.z = 6, curveLenght3 = 2 and s = 0.5, the target is 1 above the rest y, at z 6 going
    // forward and -6 otherwise.
    newPos = {r3.x, r3.y + curveLenght3 * s, side * r3.z};
    position2->SetLocalPosition({r2.x + s * curveLenght2, r2.y, side * r2.z});
    // smoothTime counts frames: 10 at 0.02 s per frame eases over 0.2 s, and over fewer seconds at
    // a higher frame rate. A speed of 0 leaves a resting end point where it is.
    position3->SetLocalPosition(SmoothDamp(position3->localPosition(), newPos, velocity,
                                           Time::deltaTime * static_cast<float>(smoothTime), static_cast<float>(speed),
                                           Time::deltaTime));
}

void BezierCurveCar::Describe(TypeRegistry& registry) {
    registry.Component<BezierCurveCar>("BezierCurveCar")
        .Field("lineRenderer", &BezierCurveCar::lineRenderer)
        .Field("position1", &BezierCurveCar::position1)
        .Field("position2", &BezierCurveCar::position2)
        .Field("position3", &BezierCurveCar::position3)
        .Field("pos2Original", &BezierCurveCar::pos2Original)
        .Field("pos3Original", &BezierCurveCar::pos3Original)
        .Field("newPos", &BezierCurveCar::newPos)
        .Field("curveLenght3", &BezierCurveCar::curveLenght3)
        .Field("curveLenght2", &BezierCurveCar::curveLenght2)
        .Field("positionCounts", &BezierCurveCar::positionCounts)
        .Field("speed", &BezierCurveCar::speed)
        .Field("smoothTime", &BezierCurveCar::smoothTime)
        .Field("steeringInput", &BezierCurveCar::steeringInput)
        .Field("velocity", &BezierCurveCar::velocity);
}

}  // namespace dd
