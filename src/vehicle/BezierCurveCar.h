// BezierCurveCar: the steering guide line — a quadratic curve through three points that bends with the steering
// and flips behind the vehicle while it reverses, when the reversing beep plays. Uses LateUpdate, while the level
// runs (the beep stops while it does not), and OnDisable (stops the beep). Owned by the vehicle's guide line object,
// which the vehicle hides when its engine stops.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class LineRenderer;
class Transform;
class TypeRegistry;

// All point positions are local to each point's parent. The bend point moves along its parent's x with the
// steering; the end point's target moves along its parent's y, so the end point's parent is turned to make that
// axis sideways.
class BezierCurveCar : public Behaviour {
public:
    Ref<LineRenderer> lineRenderer;
    Ref<Transform> position1;     // start of the line, at the vehicle
    Ref<Transform> position2;     // the bend; moved here
    Ref<Transform> position3;     // the end; eased here
    Ref<Transform> pos2Original;  // rest pose of the bend (forward, no steering)
    Ref<Transform> pos3Original;  // rest pose of the end
    glm::vec3 newPos{0.0f};       // the end point's target
    float curveLenght3 = 0.0f;    // end target's travel per unit of steering
    float curveLenght2 = 0.0f;    // bend's travel per unit of steering
    int positionCounts = 10;      // points of the line
    int speed = 0;                // the end point's top easing speed, units per second
    int smoothTime = 0;           // easing time, in frame times
    float steeringInput = 0.0f;   // -1 full left .. 1 full right, the last read
    glm::vec3 velocity{0.0f};     // the end point's easing state

    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);

private:
    void Draw();
    void Aim();
    void StopBeep();
};

// Critically damped easing of `current` toward `target` over about `smoothTime` seconds, at most `maxSpeed` per
// second; `velocity` carries the state from call to call and it never overshoots the target.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float maxSpeed,
                     float deltaTime);

}  // namespace dd
