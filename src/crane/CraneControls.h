// CraneControls: the crane of a vehicle that carries one. While a lifting task runs, the lifter joystick swings the
// turntable and telescopes the boom (its local z scale) every physics step; the action button starts the approach:
// turn to face the detected load or drop zone, telescope until the boom tip reaches the target's "ForDirection"
// marker, turn the hook head to the marker's heading, then play the animator's "LiftObject" or "DropObject", whose
// events grip (SetObjectParent), release (DropLiftedObject) and return to rest (BackToDefaultStateAfterLifting).
// An approach whose boom tip stops closing on the marker ends there with one log line and gives the joystick back.
// The boom's tip (its child 0) keeps unit world scale, so the hook and a carried load are never stretched.
// Uses FixedUpdate (manual control) and routines (approach, return). Owned by the vehicle's root object.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Routine.h"

namespace dd {

class Animator;
class MeshRenderer;
class Transform;
class TypeRegistry;

class CraneControls : public Behaviour {
public:
    // The approach stops telescoping once the tip is this close to the marker (metres).
    static constexpr float kReach = 0.5f;

    Ref<Animator> craneAnimator;
    bool startLifting = false;                  // manual control is on
    bool hasLifted = false;                     // a load is on the hook: the next approach sets it down
    bool canLift = false;                       // the detector touches a load or a drop zone
    float turnSpeed = 1.5f;                     // turntable degrees per physics step at full deflection
    float scaleSpeed = 0.01f;                   // boom scale per physics step (manual) and per frame (approach)
    Ref<GameObject> rotator;                    // the turntable
    Ref<GameObject> scaler;                     // the boom; its child 0 is the tip
    Ref<GameObject> lifterRotator;              // the hook head
    Ref<GameObject> detector;                   // the tip's trigger volume; its parent is the mount point of loads
    Ref<GameObject> objectToLift;               // the detected, then the carried load
    Ref<GameObject> dropArea;                   // the last detected drop zone
    glm::vec3 targetEulerAngle{0.0f};           // stored for the level; nothing here reads it
    glm::vec3 targetScale{0.0f};                // likewise
    std::string directionAxisForScaling = "z";  // "z": the boom direction's z decides, anything else its x
    std::string directionMethod = "first";      // "first": marker minus tip, anything else tip minus marker
    Color detectionColor{0.2f, 0.9f, 0.3f, 0.5f};
    Color nonDetectionColor{0.9f, 0.25f, 0.2f, 0.5f};
    std::vector<Ref<GameObject>> objectsToLiftList;  // templates InstantiateLiftedObject puts on the hook
    EventHook onLiftingStart;

    void FixedUpdate() override;

    void StartLifting();
    void EndLifting();
    void LiftObject();
    void SetObjectInDetection(MeshRenderer* renderer);
    void SetObjectInNotDetection(MeshRenderer* renderer);
    void SetLifterTargetObject(GameObject* object);
    void SetLifterDropArea(GameObject* object);
    void SetTargetEulerAngle(glm::vec3 vector) { targetEulerAngle = vector; }
    void SetTargetScale(glm::vec3 vector) { targetScale = vector; }
    void SetObjectParent();
    void DropLiftedObject();
    void BackToDefaultStateAfterLifting();
    bool HasLifted() { return hasLifted; }
    void SetLiftedFlag(bool flag) { hasLifted = flag; }
    void InstantiateLiftedObject(int objectIndex);
    void DisableAnimator();
    void SetDirectionAxisForScaling(const std::string& axis) { directionAxisForScaling = axis; }
    void SetDirectionMethod(const std::string& method) { directionMethod = method; }

    static void Describe(TypeRegistry& registry);

private:
    Routine AnimateCraneToLift();
    Routine TurnOverASecond(Ref<Transform> part, glm::quat target);
    Routine TelescopeToMarker(Ref<Transform> marker, float distance, bool extend, bool* reached);
    Routine BackToDefaultState();
    // The boom's scale, with the tip's scale undoing it.
    void SetBoomScale(const glm::vec3& scale);
    Transform* Tip() const;
    Transform* Mount() const;
    Transform* Marker() const;
    void ResumeAiming();
    void PlayAnimation(const char* state);
};

// The crane of the vehicle being driven, or null.
CraneControls* CurrentCrane();

}  // namespace dd
