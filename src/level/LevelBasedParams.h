// LevelBasedParams: the root component of a level object — which vehicle to spawn, what the HUD shows, the camera
// values, the task texts — and the operations its triggers' hooks call to drive the level.
// Uses no frame callbacks (delayed calls and one routine only). Owned by the level object.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/TutorialType.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class CraneControls;
class GamePlayManager;
class Sprite;
class TypeRegistry;

class LevelBasedParams : public Behaviour {
public:
    Ref<GamePlayManager> gamePlayManager;          // set at load
    std::string currentVehicleName = "PoliceCar";  // spawned as "Players/" + this
    TutorialType tutorial = TutorialType::None;
    Sprite* steeringSprite = nullptr;  // the HUD steering picture of this level; may be empty
    bool haveGarage = true;
    std::vector<std::string> tasks;  // shown in order; at least one
    int currentTaskNo = 0;           // the next task text to show; only grows
    bool setCameraViewAtStart = false;
    bool hasSnow = false;
    float cameraForwardDistance = 20.0f;           // metres
    float cameraReverseDistance = 30.0f;           // metres
    glm::vec3 topCameraAngle{15.0f, -5.0f, 0.0f};  // world Euler degrees of the top view
    EventHook onLevelStart;

    std::string GetCurrentVehicleName() { return currentVehicleName; }
    Sprite* GetSteeringSprite() { return steeringSprite; }
    bool HaveGarage() { return haveGarage; }
    bool HaveToStartCameraAtStart() { return setCameraViewAtStart; }
    bool HasSnow() { return hasSnow; }
    float GetCameraForwardDistance() { return cameraForwardDistance; }
    float GetCameraReverseDistance() { return cameraReverseDistance; }
    glm::vec3 GetTopCameraAngle() { return topCameraAngle; }
    std::string GetTutorialType();

    void SetGamePlayManager();
    void SetCameraView();
    void InvokeSetCurrentTask(float delay);

    void SetCurrentTask();
    void LevelComplete(float delay);
    void EnableHud(bool flag);
    void EnableVehicleControls(bool flag);
    void StartLifter();
    void EndLifter();
    // The driven vehicle's crane; one log line when it has none.
    void SetLifterTargetEulerAngle(glm::vec3 target);
    void SetLifterTargetScale(glm::vec3 target);
    void SetLiftedObject(int objectIndex);
    void SetCraneScalingDirectionAxis(const std::string& axis);
    void SetCraneDirectionMethod(const std::string& method);
    void StartFireFighter(float startRotation);
    void StartFireFighter(GameObject* target);  // content calls it StartFireFighterAt
    void EndFireFighter();
    void SetNextVehicle();
    void InvokeSetNextVehicle();
    void ShowInterstitialAd();
    void MakeVehicleKinematic();
    void EnableObject(GameObject* ob);
    void EnableObjectAfterOneSec(GameObject* ob);

    static void Describe(TypeRegistry& registry);

private:
    static CraneControls* DrivenCrane();
    Routine EnableObjectRoutine(Ref<GameObject> ob);
};

}  // namespace dd
