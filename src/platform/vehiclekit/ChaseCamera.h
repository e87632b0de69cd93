// ChaseCamera: moves its object, the camera, after the target car: behind it in chase mode, or at `distance` along a
// fixed world rotation in top-view mode, looking ahead with speed. Game code may write its fields every frame, or
// ease them with the view routines below. Callbacks: LateUpdate, after the cars have moved; OnDisable. Owned by the
// camera object.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Camera;
class TypeRegistry;

class CarController;
class PhysicsWorld;
class Rigidbody;

enum class ChaseCameraMode { Chase, TopView };
template <>
struct EnumNames<ChaseCameraMode> {
    static constexpr std::array<std::string_view, 2> names{"Chase", "TopView"};
};

// Top view: the camera sits `distance` metres from the car along the world rotation topViewAngle (Euler degrees),
// shifted across its view so that it centres a point leading the car by lookAheadTime seconds of travel (at most
// maxLookAhead); the car itself stays `distance` deep in the view at any speed. A wall of the world between the car
// and that place brings the camera in front of it at once; it eases back out as the wall passes.
// Chase: behind and above the car, swinging round with it. A Camera on the same object draws with fieldOfView.
class ChaseCamera : public Behaviour {
public:
    Ref<CarController> target;  // may be empty: the camera then stays where it is
    ChaseCameraMode mode = ChaseCameraMode::TopView;
    float distance = 20.0f;                     // metres from the car (behind it in chase mode)
    glm::vec3 topViewAngle{45.0f, 0.0f, 0.0f};  // world rotation of the top view, Euler degrees
    float height = 3.0f;                        // chase mode: metres above the car
    float lookAheadTime = 0.6f;                 // top view: the focus leads the car by this many seconds of travel
    float maxLookAhead = 8.0f;                  // metres
    float smoothing = 4.0f;                     // how fast (per second) the camera closes on where it should be
    float fieldOfView = 60.0f;                  // vertical, degrees
    bool autoFocus = false;                     // moves out when needed so the whole car fits in the view
    bool distanceChangeBusy = false;            // a SetCameraDistance change is running

    void SetTarget(CarController* car);
    // The distance in use now: `distance`, or more when auto-focus needs it to fit the car.
    float ViewDistance() const;

    // Eases `distance` and `topViewAngle` onto the given values over about 2 s of game time, gently at first; the
    // angles move as plain numbers, not along the shortest turn. The caller starts it on its own behaviour.
    Routine SetTopCameraView(float targetDistance, glm::vec3 targetAngle);
    // Moves the active player camera's distance to `targetValue` within 1/16 s; dropped while one is running.
    void SetCameraDistance(float targetValue);
    Routine DelayToChangeCameraDistance(float targetValue);
    // Shakes the view by up to `metres` across it, dying away within about half a second; a stronger shake
    // while one runs takes over.
    void Shake(float metres);
    float shake() const { return _shake; }  // metres the shake reaches now

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);

private:
    void FollowTopView(CarController& car, float blend);
    void FollowChase(CarController& car, float blend);

    void ApplyShake();
    // Where the camera may stand on the line from `sight` to `wanted`, kept in front of the world's walls.
    glm::vec3 ClearOfWalls(const CarController& car, const glm::vec3& sight, const glm::vec3& wanted, float blend);
    // Metres along the line to the first static solid collider, or `reach` when there is none.
    static float NearestWall(PhysicsWorld& physics, glm::vec3 from, const glm::vec3& direction, float reach,
                             const Rigidbody* car);

    glm::vec3 _lookAhead{0.0f};
    float _pull = 0.0f;             // metres a wall has brought the top view in toward the car
    float _shake = 0.0f;            // metres
    float _shakeTime = 0.0f;        // seconds since the shake began
    glm::vec3 _shakeOffset{0.0f};   // where the shake has put the camera, taken off before it follows again
    Ref<Camera> _camera;            // the camera on this object, which draws with fieldOfView; may be empty
    RoutineHandle _distanceChange;  // the running DelayToChangeCameraDistance
};

}  // namespace dd
