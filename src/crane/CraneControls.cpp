// The crane: manual control, the approach to a load or drop zone, the grip, the release and the return to rest.
#include "crane/CraneControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "crane/DropArea.h"
#include "crane/Pickable.h"
#include "crane/PoseEasing.h"
#include "level/GamePlayManager.h"
#include "menus/Controls.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "vehicle/VehicleControl.h"

namespace dd {

namespace {

// Runs the crane as a cycle of aiming, approach and animation. StartLifting turns on manual
// aiming, which FixedUpdate carries out while startLifting is set, and the detection setters
// supply canLift and the target. LiftObject then trades manual control for a routine that turns,
// telescopes, turns the hook head and starts an animation. hasLifted tells that routine whether to
// pick up or set down, and it flips the flag at its end. Boom scaling goes through SetBoomScale,
// which keeps the tip compensated.
constexpr float kShortestBoom = 0.05f;  // manual retraction stops within this of the rest length

Transform* TransformOf(const Ref<GameObject>& object) { return object ? &object->transform() : nullptr; }

float Yaw(const glm::quat& rotation) { return Transform::ToEuler(rotation).y; }

// Moves every Euler angle toward zero by the factor, each on its own, as plain numbers.
glm::vec3 TowardZero(const glm::vec3& euler, float k) { return euler + (glm::vec3(0.0f) - euler) * k; }

}  // namespace

// Null when there is no game flow, no current vehicle or no crane on it, so callers have to check
// the result.
CraneControls* CurrentCrane() {
    GamePlayManager* flow = GamePlayManager::Instance.Get();
    VehicleControl* vehicle = flow ? flow->currentVehicle.Get() : nullptr;
    return vehicle ? vehicle->craneControls.Get() : nullptr;
}

Transform* CraneControls::Tip() const {
    Transform* boom = TransformOf(scaler);
    return boom && boom->childCount() > 0 ? &boom->GetChild(0) : nullptr;
}

Transform* CraneControls::Mount() const {
    Transform* sensor = TransformOf(detector);
    return sensor ? sensor->parent() : nullptr;
}

// A pick-up aims at the detected load's marker; a set-down at the marker of the detected drop zone, which is where
// the load is released (with none detected, the first zone of the scene). The load's marker is looked up first in
// either case.
Transform* CraneControls::Marker() const {
    // Without a load marker the result is null even for a set-down, whatever marker the zone has,
    // so the carried load must stay in objectToLift until it is released.
    Transform* marker = objectToLift ? objectToLift->transform().Find("ForDirection") : nullptr;
    if (!marker || !hasLifted) return marker;
    const Transform* zone = dropArea ? &dropArea->transform() : nullptr;
    if (!zone)
        if (const DropArea* first = FindObjectOfType<DropArea>()) zone = &first->transform();
    return zone ? zone->Find("ForDirection") : nullptr;
}

void CraneControls::SetBoomScale(const glm::vec3& scale) {
    Transform* boom = TransformOf(scaler);
    if (!boom) return;
    boom->SetLocalScale(scale);
    if (Transform* tip = Tip()) {
        // A boom z of 2 gives the tip a z of 0.5, and the product is 1 again. A scale within 0.001
        // of zero has no usable reciprocal, so the tip gets 1 instead.
        auto undo = [](float s) { return std::abs(s) > 1e-3f ? 1.0f / s : 1.0f; };
        tip->SetLocalScale(glm::vec3(undo(scale.x), undo(scale.y), undo(scale.z)));
    }
}

void CraneControls::FixedUpdate() {
    if (!startLifting) return;
    Transform* turntable = TransformOf(rotator);
    Transform* boom = TransformOf(scaler);
    if (!turntable || !boom) return;
    const float z = boom->localScale().z;
    const float v = Input::GetAxis(Axis::Vertical);
    const float h = Input::GetAxis(Axis::Horizontal);
    // Multiplying on the right turns about the turntable's own up axis. With the default speed,
    // full deflection (h = 1) adds -1.5 degrees a step.
    turntable->SetLocalRotation(turntable->localRotation() * Transform::Euler({0.0f, -h * turnSpeed, 0.0f}));
    // Checked after the turn, so the turntable still swings when the boom is fully in. At z = 1.04
    // a pull back is refused, while extending from there still works because only a negative v is
    // stopped.
    if (v < 0.0f && std::abs(1.0f - z) < kShortestBoom) return;
    SetBoomScale({1.0f, 1.0f, z + v * scaleSpeed});
}

void CraneControls::StartLifting() {
    if (detector) detector->SetActive(true);
    if (Controls* hud = HudControls()) hud->EnableLifterControls(true);
    startLifting = true;
    // Invoked last, so that listeners find the detector, the lifter controls and startLifting
    // already switched on.
    onLiftingStart.Invoke();
}

// Gives the driving controls back and nothing else: flags, detector and routines stay as they are.
void CraneControls::EndLifting() {
    if (Controls* hud = HudControls()) hud->EnableLifterControls(false);
}

void CraneControls::LiftObject() {
    if (!canLift) return;
    // Cleared first, so a second press does nothing until a new detection sets it. Clearing
    // startLifting as well keeps FixedUpdate from moving the turntable and boom against the
    // routine.
    canLift = false;
    startLifting = false;
    if (detector) detector->SetActive(false);
    StartCoroutine(AnimateCraneToLift());
}

// Undoes what LiftObject switched off, except canLift, which stays false until the detector
// reports a target again.
void CraneControls::ResumeAiming() {
    startLifting = true;
    if (detector) detector->SetActive(true);
}

Routine CraneControls::AnimateCraneToLift() {
    Transform* marker = Marker();
    Transform* turntable = TransformOf(rotator);
    Transform* tip = Tip();
    if (!marker || !turntable || !lifterRotator || !tip) {
        Log::Write("CraneControls: no \"ForDirection\" marker to aim at, or the crane lacks a part");
        ResumeAiming();
        co_return;
    }
    // Taken now, before anything moves: the turntable's target, the tip's distance and the boom's direction.
    const Ref<Transform> markerRef(marker);
    const glm::vec3 away = turntable->position() - marker->position();
    // Height plays no part in the heading. With the marker 5 m from the turntable along -x, away
    // is (5, 0) in x and z, and atan2(5, 0) gives 90 degrees.
    const glm::quat turntableTarget = Transform::Euler({0.0f, glm::degrees(std::atan2(away.x, away.z)), 0.0f});
    const float distance = glm::distance(tip->position(), marker->position());
    const glm::vec3 between =
        directionMethod == "first" ? marker->position() - tip->position() : tip->position() - marker->position();
    // Normalizing a zero vector would divide by zero; the zero direction used instead makes extend
    // false.
    const glm::vec3 direction = glm::length(between) > 0.0f ? glm::normalize(between) : glm::vec3(0.0f);
    // With "first" and "z", a tip at z = 4 and a marker at z = 1 give a negative z, so the boom
    // extends. The other method flips the sign and retracts it.
    const bool extend = (directionAxisForScaling == "z" ? direction.z : direction.x) < 0.0f;

    co_await TurnOverASecond(turntable, turntableTarget);
    bool reached = false;
    co_await TelescopeToMarker(markerRef, distance, extend, &reached);
    // Without a reached marker, hasLifted and the animation are left alone. The reference is
    // tested again because the marker may have gone during the frames spent waiting.
    if (!reached || !markerRef) co_return;
    // Only the marker's yaw is used, so a tilted marker does not tilt the hook head.
    co_await TurnOverASecond(&lifterRotator->transform(), Transform::Euler({0.0f, Yaw(markerRef->rotation()), 0.0f}));

    // Read before the flip, since the animation depends on the old value: an empty hook gives
    // dropping = false, sets hasLifted and plays "LiftObject".
    const bool dropping = hasLifted;
    hasLifted = !dropping;
    PlayAnimation(dropping ? "DropObject" : "LiftObject");
}

// Each frame the part's world rotation is blended toward the target by the part of the second passed, so the turn
// eases out and ends exactly on the target.
Routine CraneControls::TurnOverASecond(Ref<Transform> part, glm::quat target) {
    float t = 0.0f;
    const float d = 1.0f;
    while (t < d) {
        // The blend starts from the current rotation, so t is a share of what remains. At four
        // frames a second t runs 0.25, 0.5, 0.75, 1 and leaves 75, 37.5, about 9 and 0 percent of
        // the turn.
        t += Time::deltaTime / d;
        if (Transform* turned = part.Get()) turned->SetRotation(BlendRotation(turned->rotation(), target, t));
        co_await NextFrame();
    }
}

// One boom step a frame, the one way `extend` says, until a measured distance is within reach (that frame still
// steps), or a step brings the tip no closer: the marker is off the boom's line or beyond its travel, which ends the
// approach with one log line and gives the joystick back.
Routine CraneControls::TelescopeToMarker(Ref<Transform> marker, float distance, bool extend, bool* reached) {
    const float step = scaleSpeed;
    // Infinity lets the first measurement pass the progress test below, whatever it is.
    float previous = std::numeric_limits<float>::infinity();
    // The distance passed in dates from before the turn and only decides whether the loop starts;
    // a value of 0.5 or less counts as reached without moving the boom.
    while (distance > kReach) {
        Transform* tip = Tip();
        if (!marker || !tip) co_return;
        distance = glm::distance(tip->position(), marker->position());
        // Equality counts as no progress too, so a boom that stands still cannot keep the loop
        // running. Every earlier pass had to beat the one before, which makes previous the
        // smallest distance so far.
        if (distance >= previous) {
            char closest[32];
            std::snprintf(closest, sizeof closest, "%.1f", previous);
            Log::Write("CraneControls: the boom tip cannot reach \"" + marker->parent()->gameObject().name +
                       "\", it comes no closer than " + closest + " m; the crane is aimed again");
            ResumeAiming();
            co_return;
        }
        previous = distance;
        const float z = TransformOf(scaler)->localScale().z;
        SetBoomScale({1.0f, 1.0f, extend ? z + step : z - step});
        co_await NextFrame();
    }
    *reached = true;
}

void CraneControls::PlayAnimation(const char* state) {
    Animator* animator = craneAnimator.Get();
    if (!animator) return;
    // DisableAnimator may have switched the animator off after an earlier animation, so it is
    // enabled before the state is played.
    animator->SetEnabled(true);
    animator->Play(state);
}

void CraneControls::SetObjectInDetection(MeshRenderer* renderer) {
    if (renderer) renderer->material().color = detectionColor;
    // Set even without a renderer: the colour is only feedback, while canLift is what LiftObject
    // tests.
    canLift = true;
}

void CraneControls::SetObjectInNotDetection(MeshRenderer* renderer) {
    if (renderer) renderer->material().color = nonDetectionColor;
    canLift = false;
}

// Null clears the load but keeps the last target angle and scale, as does an object without a
// Pickable.
void CraneControls::SetLifterTargetObject(GameObject* object) {
    objectToLift = object;
    if (Pickable* load = object ? object->GetComponent<Pickable>() : nullptr) {
        targetEulerAngle = load->GetLifterTargetEulerAngle();
        targetScale = load->GetLifterTargetScale();
    }
}

void CraneControls::SetLifterDropArea(GameObject* object) {
    dropArea = object;
    if (DropArea* zone = object ? object->GetComponent<DropArea>() : nullptr) {
        targetEulerAngle = zone->GetLifterTargetEulerAngle();
        targetScale = zone->GetLifterTargetScale();
    }
}

void CraneControls::SetObjectParent() {
    GameObject* load = objectToLift.Get();
    Transform* mount = Mount();
    // Checked before any change, so a failed grip leaves the load's collider and parent as they
    // were.
    if (!load || !mount) return Log::Write("CraneControls: nothing to grip");
    if (BoxCollider* box = load->GetComponent<BoxCollider>()) box->SetEnabled(false);
    load->transform().SetParent(mount, true);
    if (Pickable* pickable = load->GetComponent<Pickable>()) pickable->SetPickablePositionInLifter(false);
}

void CraneControls::DropLiftedObject() {
    GameObject* load = objectToLift.Get();
    GameObject* zone = dropArea.Get();
    // Marker can fall back to the scene's first zone, but a release needs a detected one; without
    // it the load stays on the hook.
    if (!load || !zone) return Log::Write("CraneControls: nothing to release, or no drop zone detected");
    load->transform().SetParent(&zone->transform(), true);
    if (DropArea* area = zone->GetComponent<DropArea>()) area->SetObjectPositionInDropArea();
    // Cleared only after the load has moved to the zone. From here Marker returns null until
    // another load is set, while dropArea keeps its zone.
    objectToLift = nullptr;
}

void CraneControls::BackToDefaultStateAfterLifting() { StartCoroutine(BackToDefaultState()); }

Routine CraneControls::BackToDefaultState() {
    float t = 0.0f;
    const float d = 2.0f;
    do {
        t += Time::deltaTime / d;
        // k reaches 1 after about two seconds, but the loop runs until t is 2, about four seconds,
        // holding the parts at rest meanwhile. Unclamped, k would grow to 2 and swing an angle of
        // 30 to -30.
        const float k = std::clamp(t, 0.0f, 1.0f);
        if (Transform* turntable = TransformOf(rotator))
            turntable->SetLocalEulerAngles(TowardZero(turntable->localEulerAngles(), k));
        // A boom z of 3 with k = 0.5 becomes 2. Going through SetBoomScale keeps the tip's scale
        // matched on the way back.
        if (Transform* boom = TransformOf(scaler))
            SetBoomScale(boom->localScale() + (glm::vec3(1.0f) - boom->localScale()) * k);
        if (Transform* hook = TransformOf(lifterRotator))
            hook->SetLocalEulerAngles(TowardZero(hook->localEulerAngles(), k));
        co_await NextFrame();
    } while (t < d);
}

void CraneControls::InstantiateLiftedObject(int objectIndex) {
    // The load counts as already carried, so hasLifted has to be set beforehand, for example
    // through SetLiftedFlag.
    if (!hasLifted) return;
    // The range tests come first, so the list is never indexed out of bounds; an empty list
    // rejects every index.
    if (objectIndex < 0 || objectIndex >= static_cast<int>(objectsToLiftList.size()) || !objectsToLiftList[objectIndex])
        return Log::Write("CraneControls: no liftable object " + std::to_string(objectIndex));
    Transform* mount = Mount();
    if (!mount) return Log::Write("CraneControls: no mount point for a load");
    GameObject& load = Instantiate(*objectsToLiftList[objectIndex], mount);
    // Stored as the carried load, so that the next approach finds its marker and DropLiftedObject
    // can release it.
    objectToLift = &load;
    if (BoxCollider* box = load.GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (Pickable* pickable = load.GetComponent<Pickable>()) pickable->SetPickablePositionInLifter(true);
    PlayAnimation("ObjectLifted");
    // PlayAnimation has just enabled the animator; this switches it off half a second later, until
    // the next animation enables it.
    Invoke(&CraneControls::DisableAnimator, 0.5f);
}

void CraneControls::DisableAnimator() {
    if (Animator* animator = craneAnimator.Get()) animator->SetEnabled(false);
}

// The strings are the names under which members are registered, separate from the C++ names, so a
// renamed member can keep its string. The four parts marked Required are the turntable, boom, hook
// head and detector.
void CraneControls::Describe(TypeRegistry& registry) {
    registry.Component<CraneControls>("CraneControls")
        .Field("craneAnimator", &CraneControls::craneAnimator)
        .Field("startLifting", &CraneControls::startLifting)
        .Field("hasLifted", &CraneControls::hasLifted)
        .Field("canLift", &CraneControls::canLift)
        .Field("turnSpeed", &CraneControls::turnSpeed)
        .Field("scaleSpeed", &CraneControls::scaleSpeed)
        .Field("rotator", &CraneControls::rotator)
        .Required()
        .Field("scaler", &CraneControls::scaler)
        .Required()
        .Field("lifterRotator", &CraneControls::lifterRotator)
        .Required()
        .Field("detector", &CraneControls::detector)
        .Required()
        .Field("objectToLift", &CraneControls::objectToLift)
        .Field("dropArea", &CraneControls::dropArea)
        .Field("targetEulerAngle", &CraneControls::targetEulerAngle)
        .Field("targetScale", &CraneControls::targetScale)
        .Field("directionAxisForScaling", &CraneControls::directionAxisForScaling)
        .Field("directionMethod", &CraneControls::directionMethod)
        .Field("detectionColor", &CraneControls::detectionColor)
        .Field("nonDetectionColor", &CraneControls::nonDetectionColor)
        .Field("objectsToLiftList", &CraneControls::objectsToLiftList)
        .Field("onLiftingStart", &CraneControls::onLiftingStart)
        .Method("StartLifting", &CraneControls::StartLifting)
        .Method("EndLifting", &CraneControls::EndLifting)
        .Method("LiftObject", &CraneControls::LiftObject)
        .Method("SetObjectInDetection", &CraneControls::SetObjectInDetection)
        .Method("SetObjectInNotDetection", &CraneControls::SetObjectInNotDetection)
        .Method("SetLifterTargetObject", &CraneControls::SetLifterTargetObject)
        .Method("SetLifterDropArea", &CraneControls::SetLifterDropArea)
        .Method("SetTargetEulerAngle", &CraneControls::SetTargetEulerAngle)
        .Method("SetTargetScale", &CraneControls::SetTargetScale)
        .Method("SetObjectParent", &CraneControls::SetObjectParent)
        .Method("DropLiftedObject", &CraneControls::DropLiftedObject)
        .Method("BackToDefaultStateAfterLifting", &CraneControls::BackToDefaultStateAfterLifting)
        .Method("HasLifted", &CraneControls::HasLifted)
        .Method("SetLiftedFlag", &CraneControls::SetLiftedFlag)
        .Method("InstantiateLiftedObject", &CraneControls::InstantiateLiftedObject)
        .Method("DisableAnimator", &CraneControls::DisableAnimator)
        .Method("SetDirectionAxisForScaling", &CraneControls::SetDirectionAxisForScaling)
        .Method("SetDirectionMethod", &CraneControls::SetDirectionMethod);
}

}  // namespace dd
