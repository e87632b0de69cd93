// The level script: the level's configuration and the operations its hooks call.
#include "level/LevelBasedParams.h"

#include "ads/AdsCaller.h"
#include "crane/CraneControls.h"
#include "level/GamePlayManager.h"
#include "menus/Controls.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// The vehicle the player drives at the moment of the call: after a switch, the new one.
VehicleControl* Driven() {
    // Looked up afresh on each call and not cached. Null when there is no manager or when it holds
    // no vehicle, so callers test the result and a hook fired at such a moment does nothing.
    GamePlayManager* flow = GamePlayManager::Instance.Get();
    return flow ? flow->currentVehicle.Get() : nullptr;
}

}  // namespace

// Uses the enumerator's value as an index into the name table, with no range check, so the table
// must have one name per TutorialType value, in the same order. Controls::Start passes the result
// to the HUD's Tutorial.
std::string LevelBasedParams::GetTutorialType() {
    return std::string(EnumNames<TutorialType>::names[static_cast<size_t>(tutorial)]);
}

// LevelComplete reads this stored field, while the other operations ask GamePlayManager::Instance
// each time. The field must therefore be filled before a hook can complete the level.
void LevelBasedParams::SetGamePlayManager() { gamePlayManager = GamePlayManager::Instance; }

void LevelBasedParams::SetCameraView() {
    GamePlayManager* flow = GamePlayManager::Instance.Get();
    // Hands over this level's own distance and angle. The manager's cameraForwardDistance is not
    // consulted, so a change made through SetCameraDistances does not affect this view.
    if (flow && flow->playerCamera)
        StartCoroutine(flow->playerCamera->SetTopCameraView(cameraForwardDistance, topCameraAngle));
}

// The task number is read when the call fires, not when it is scheduled. Two calls pending at once
// therefore show two successive tasks, not the same one twice.
void LevelBasedParams::InvokeSetCurrentTask(float delay) { Invoke(&LevelBasedParams::SetCurrentTask, delay); }

// Shows the text at currentTaskNo and then moves the number on, so the field names the next task
// to show, not the one on screen.
void LevelBasedParams::SetCurrentTask() {
    GamePlayManager* flow = GamePlayManager::Instance.Get();
    // Falls back to this object only when there is no manager at all. A manager whose currentLevel
    // is empty gives null, and the next line returns.
    LevelBasedParams* level = flow ? flow->currentLevel.Get() : this;
    if (tasks.empty() || !level) return;  // content fault: the content check reports a level without tasks
    // Guards the indexing below, since the number can be set from content. The cast keeps the
    // comparison signed; against the unsigned size() a negative number would turn into a huge one.
    if (currentTaskNo < 0 || currentTaskNo >= static_cast<int>(tasks.size()))  // content fault too
        return Log::Write("LevelBasedParams: task " + std::to_string(currentTaskNo) + " is not one of the level's " +
                          std::to_string(tasks.size()) + " tasks");
    // The text goes in before the panel opens, so the panel never opens on the previous task.
    // Without a HUD nothing is shown, but the number below still advances.
    if (Controls* hud = HudControls()) {
        hud->SetTaskText(tasks[currentTaskNo]);
        hud->EnableTaskUI();
    }
    // Stops at the last task: with three tasks the number goes 0, 1, 2 and stays at 2, so further
    // calls repeat the last text. Casting before subtracting matters for an empty list, where 0 -
    // 1 must be -1 and not wrap round to a huge unsigned value.
    if (currentTaskNo < static_cast<int>(level->tasks.size()) - 1) ++currentTaskNo;
}

// Only forwards the request; GamePlayManager::GameComplete handles the delay. With gamePlayManager
// empty the call does nothing.
void LevelBasedParams::LevelComplete(float delay) {
    if (gamePlayManager) gamePlayManager->GameComplete(delay);
}

void LevelBasedParams::EnableHud(bool flag) {
    if (Controls* hud = HudControls()) hud->EnableHud(flag);
}

void LevelBasedParams::EnableVehicleControls(bool flag) {
    if (Controls* hud = HudControls()) hud->EnableVehicleControls(flag);
}

// The vehicle is resolved when the hook fires, so after SetNextVehicle has taken effect the same
// hook drives the new vehicle's lifter.
void LevelBasedParams::StartLifter() {
    if (VehicleControl* vehicle = Driven()) vehicle->StartLifter();
}

void LevelBasedParams::EndLifter() {
    if (VehicleControl* vehicle = Driven()) vehicle->EndLifter();
}

// Shared by the crane setters below, which all skip their work on null. A crane hook fired on a
// vehicle without a crane thus leaves one log line and changes nothing.
CraneControls* LevelBasedParams::DrivenCrane() {
    CraneControls* crane = CurrentCrane();
    if (!crane) Log::Write("This vehicle has not crane controls");
    return crane;
}

void LevelBasedParams::SetLifterTargetEulerAngle(glm::vec3 target) {
    if (CraneControls* crane = DrivenCrane()) crane->SetTargetEulerAngle(target);
}

void LevelBasedParams::SetLifterTargetScale(glm::vec3 target) {
    if (CraneControls* crane = DrivenCrane()) crane->SetTargetScale(target);
}

// For a level that starts with a load already on the hook.
void LevelBasedParams::SetLiftedObject(int objectIndex) {
    if (CraneControls* crane = DrivenCrane()) {
        crane->SetLiftedFlag(true);
        crane->InstantiateLiftedObject(objectIndex);
    }
}

void LevelBasedParams::SetCraneScalingDirectionAxis(const std::string& axis) {
    if (CraneControls* crane = DrivenCrane()) crane->SetDirectionAxisForScaling(axis);
}

void LevelBasedParams::SetCraneDirectionMethod(const std::string& method) {
    if (CraneControls* crane = DrivenCrane()) crane->SetDirectionMethod(method);
}

// The two overloads differ only in float against pointer. A literal 0 converts equally well to
// both and does not compile, so write 0.0f for a start rotation of zero.
void LevelBasedParams::StartFireFighter(float startRotation) {
    if (VehicleControl* vehicle = Driven()) vehicle->StartFireFighter(startRotation);
}

void LevelBasedParams::StartFireFighter(GameObject* target) {
    if (VehicleControl* vehicle = Driven()) vehicle->StartFireFighter(target);
}

void LevelBasedParams::EndFireFighter() {
    if (VehicleControl* vehicle = Driven()) vehicle->EndFireFighter();
}

// Waits one second before the switch. The manager is looked up when the delay ends, and until then
// the operations above still act on the old vehicle.
void LevelBasedParams::SetNextVehicle() { Invoke(&LevelBasedParams::InvokeSetNextVehicle, 1.0f); }

// The switch itself, without a delay. Content can call it directly, since both names are
// registered.
void LevelBasedParams::InvokeSetNextVehicle() {
    if (GamePlayManager* flow = GamePlayManager::Instance.Get()) flow->SetNextVehicle();
}

void LevelBasedParams::ShowInterstitialAd() {
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowInterstitialAd();
}

// A kinematic body no longer responds to forces or collisions, which holds the vehicle where it
// is. No operation of this class turns that off again.
void LevelBasedParams::MakeVehicleKinematic() {
    VehicleControl* vehicle = Driven();
    // Each link of the chain may be missing: no vehicle gives no car, and no car gives no body, so
    // the call then does nothing.
    CarController* car = vehicle ? vehicle->carController.Get() : nullptr;
    if (Rigidbody* body = car ? car->rigidbody() : nullptr) body->SetKinematic(true);
}

// Returns at once; the object is activated about one second later by the routine below.
void LevelBasedParams::EnableObject(GameObject* ob) { StartCoroutine(EnableObjectRoutine(ob)); }

// The Ref is taken by value because a coroutine copies its parameters into its own frame. A
// reference parameter could dangle once the caller has returned. The object is tested after the
// wait, when it is about to be used.
Routine LevelBasedParams::EnableObjectRoutine(Ref<GameObject> ob) {
    co_await Seconds(1.0f);
    if (ob) ob->SetActive(true);
}

// Activates the object immediately. The variant with the one-second wait is EnableObject.
void LevelBasedParams::EnableObjectAfterOneSec(GameObject* ob) {
    if (ob) ob->SetActive(true);
}

// The strings are the names by which content reaches these members, so renaming a C++ member must
// leave its string alone. StartFireFighter is registered under two names, and the casts pick the
// overload, because the bare member name would be ambiguous.
void LevelBasedParams::Describe(TypeRegistry& registry) {
    registry.Component<LevelBasedParams>("LevelBasedParams")
        .Field("gamePlayManager", &LevelBasedParams::gamePlayManager)
        .Field("currentVehicleName", &LevelBasedParams::currentVehicleName)
        .Field("tutorial", &LevelBasedParams::tutorial)
        .Field("steeringSprite", &LevelBasedParams::steeringSprite)
        .Field("haveGarage", &LevelBasedParams::haveGarage)
        .Field("tasks", &LevelBasedParams::tasks)
        .Field("currentTaskNo", &LevelBasedParams::currentTaskNo)
        .Field("setCameraViewAtStart", &LevelBasedParams::setCameraViewAtStart)
        .Field("hasSnow", &LevelBasedParams::hasSnow)
        .Field("cameraForwardDistance", &LevelBasedParams::cameraForwardDistance)
        .Field("cameraReverseDistance", &LevelBasedParams::cameraReverseDistance)
        .Field("topCameraAngle", &LevelBasedParams::topCameraAngle)
        .Field("onLevelStart", &LevelBasedParams::onLevelStart)
        .Method("GetCurrentVehicleName", &LevelBasedParams::GetCurrentVehicleName)
        .Method("HaveGarage", &LevelBasedParams::HaveGarage)
        .Method("HaveToStartCameraAtStart", &LevelBasedParams::HaveToStartCameraAtStart)
        .Method("HasSnow", &LevelBasedParams::HasSnow)
        .Method("GetCameraForwardDistance", &LevelBasedParams::GetCameraForwardDistance)
        .Method("GetCameraReverseDistance", &LevelBasedParams::GetCameraReverseDistance)
        .Method("GetTopCameraAngle", &LevelBasedParams::GetTopCameraAngle)
        .Method("GetTutorialType", &LevelBasedParams::GetTutorialType)
        .Method("GetSteeringSprite", &LevelBasedParams::GetSteeringSprite)
        .Method("SetGamePlayManager", &LevelBasedParams::SetGamePlayManager)
        .Method("SetCameraView", &LevelBasedParams::SetCameraView)
        .Method("InvokeSetCurrentTask", &LevelBasedParams::InvokeSetCurrentTask)
        .Method("SetCurrentTask", &LevelBasedParams::SetCurrentTask)
        .Method("LevelComplete", &LevelBasedParams::LevelComplete)
        .Method("EnableHud", &LevelBasedParams::EnableHud)
        .Method("EnableVehicleControls", &LevelBasedParams::EnableVehicleControls)
        .Method("StartLifter", &LevelBasedParams::StartLifter)
        .Method("EndLifter", &LevelBasedParams::EndLifter)
        .Method("SetLifterTargetEulerAngle", &LevelBasedParams::SetLifterTargetEulerAngle)
        .Method("SetLifterTargetScale", &LevelBasedParams::SetLifterTargetScale)
        .Method("SetLiftedObject", &LevelBasedParams::SetLiftedObject)
        .Method("SetCraneScalingDirectionAxis", &LevelBasedParams::SetCraneScalingDirectionAxis)
        .Method("SetCraneDirectionMethod", &LevelBasedParams::SetCraneDirectionMethod)
        .Method("StartFireFighter", static_cast<void (LevelBasedParams::*)(float)>(&LevelBasedParams::StartFireFighter))
        .Method("StartFireFighterAt",
                static_cast<void (LevelBasedParams::*)(GameObject*)>(&LevelBasedParams::StartFireFighter))
        .Method("EndFireFighter", &LevelBasedParams::EndFireFighter)
        .Method("SetNextVehicle", &LevelBasedParams::SetNextVehicle)
        .Method("InvokeSetNextVehicle", &LevelBasedParams::InvokeSetNextVehicle)
        .Method("ShowInterstitialAd", &LevelBasedParams::ShowInterstitialAd)
        .Method("MakeVehicleKinematic", &LevelBasedParams::MakeVehicleKinematic)
        .Method("EnableObject", &LevelBasedParams::EnableObject)
        .Method("EnableObjectAfterOneSec", &LevelBasedParams::EnableObjectAfterOneSec);
}

}  // namespace dd
