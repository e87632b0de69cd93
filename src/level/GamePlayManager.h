// GamePlayManager: one play of one level in the gameplay scene — loads the level and its vehicle, starts the level
// 0.25 s after the first frame, holds the level state every part consults, and carries out completion and failure.
// Uses Awake (becomes Instance, music, first-run unlocks), Start (loads the level) and OnDestroy (releases a held
// level). While the state is paused the world's simulation is held (World::SetSimulationPaused). Owned by its scene
// object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/sdk/ProgressionAnalytics.h"

namespace dd {

class ChaseCamera;
class GarageInventory;
class LevelBasedParams;
class TypeRegistry;
class VehicleControl;

// The four state flags are one state with at most one flag true; SetGameToPlay writes all four at once.
class GamePlayManager : public Behaviour {
public:
    bool gameStartFlag = false;
    bool gamePauseFlag = false;
    bool gameOverFlag = false;
    bool gameCompleteFlag = false;
    bool gameContinueFlag = false;  // "Continue" was pressed; never cleared within the scene
    Ref<LevelBasedParams> currentLevel;
    Ref<VehicleControl> currentVehicle;
    Ref<VehicleControl> tempVehicle;  // a second vehicle waiting to take over; empty when none
    Ref<ChaseCamera> playerCamera;
    Ref<GameObject> vehiclePositions;  // child N is the start pose of level N
    float cameraForwardDistance = 20.0f;
    float cameraReverseDistance = 30.0f;
    GarageInventory* garageInventory = nullptr;
    static inline Ref<GamePlayManager> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsGameReadyToPlay() { return gameStartFlag; }
    bool IsLevelCompleted() { return gameCompleteFlag; }
    // The level completed in this scene is the campaign's last (stored 24): the popup says the campaign is done.
    bool CompletedTheCampaign() const { return _campaignCompleted; }
    void SetGameToPlay(int no);  // 0 started, 1 paused, 2 over, anything else complete
    void CurrentLevelSettings();
    void LevelStart();
    void GameComplete(float delay);
    void GameOver(float delay);
    void ShowLevelCompleteAd();
    void SetNextLevel();
    void StopVehicleAudios();
    void SendProgressionEvent(ProgressionStatus status);
    float GetCameraForwardDistance() { return cameraForwardDistance; }
    float GetCameraReverseDistance() { return cameraReverseDistance; }
    void SetCameraDistances(float forwardDistance, float reverseDistance);
    void SetTempVehicle(VehicleControl* vehicle);
    VehicleControl* GetNextVehicle();
    void SetNextVehicle();
    void FirstPlay();

    static void Describe(TypeRegistry& registry);

private:
    bool _campaignCompleted = false;

    void StopVehicle();
    Routine LevelCompleteRoutine(float delay);
    Routine LevelFailRoutine(float delay);
};

}  // namespace dd
