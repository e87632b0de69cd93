// One play of a level: loading the level and its vehicle, the start, completion, failure and the vehicle switch.
#include "level/GamePlayManager.h"

#include <string>

#include "ads/AdsCaller.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "economy/GarageInventory.h"
#include "level/LevelBasedParams.h"
#include "menus/Controls.h"
#include "menus/GamePlayUIManager.h"
#include "menus/SharedUI.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "services/FirebaseManager.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// Runs a play of a level from loading to the closing menu. Start loads the stored level, its
// vehicle and the start pose; a short delay later LevelStart opens play, and GameComplete or
// GameOver ends it through a coroutine that stops the vehicle, waits and switches the menu. Two
// things are shared throughout: the state flags that SetGameToPlay sets together, and the stored
// level number, which loading, ads and progression events read, so completion must finish reading
// it before advancing it. Ads, menus and sound are looked up at each use and skipped when absent.
AdsCaller* Ads() { return AdsCaller::Instance.Get(); }

SharedUI* Menus() { return SharedUI::Instance.Get(); }

// Instantiates the template at `path` into the scene; null (after the loader's log line) when it is missing.
GameObject* Spawn(const std::string& path) {
    GameObject* original = Resources::Load(path);
    return original ? &Instantiate(*original) : nullptr;
}

}  // namespace

void GamePlayManager::Awake() {
    Instance = this;
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayGamePlayBackgroundMusic();
    FirstPlay();
}

void GamePlayManager::Start() {
    if (AdsCaller* ads = Ads()) ads->ShowBanner();
    if (SharedUI* menus = Menus()) menus->HideAll();
    CurrentLevelSettings();
}

// The stored flag reads the other way round from its name: true means the first play has already
// happened. On that one run colour, body and tire 0 of each vehicle store are unlocked, so 3
// stores give 9 unlocks. garageInventory has to be set by then, because the flag is stored even
// when there are no stores to go through.
void GamePlayManager::FirstPlay() {
    if (PlayerPrefsHandler::GetBool(PlayerPrefsHandler::FirstPlay)) return;
    PlayerPrefsHandler::SetBool(PlayerPrefsHandler::FirstPlay, true);
    const int stores = garageInventory ? garageInventory->GetTotalNoOfVehicleStores() : 0;
    for (int v = 0; v < stores; ++v) {
        PlayerPrefsHandler::UnlockVehicleColor(v, 0);
        PlayerPrefsHandler::UnlockVehicleBody(v, 0);
        PlayerPrefsHandler::UnlockVehicleTire(v, 0);
    }
}

// The paused state holds the level: its vehicles and movers stand still and take no input until the state changes.
void GamePlayManager::SetGameToPlay(int no) {
    // Exactly one of the four flags is true afterwards: 0 is started, 1 paused, 2 over, and any
    // other number, such as the 3 from GameComplete, is complete. gameContinueFlag is left alone.
    gameStartFlag = no == 0;
    gamePauseFlag = no == 1;
    gameOverFlag = no == 2;
    gameCompleteFlag = no != 0 && no != 1 && no != 2;
    World::Current().SetSimulationPaused(gamePauseFlag);
}

// A scene left while paused (a restart) must not leave the next one held.
void GamePlayManager::OnDestroy() {
    // Only a manager that is itself paused lifts the hold, and it asks with CurrentOrNull because
    // the world may already be gone when the scene is torn down.
    if (gamePauseFlag)
        if (World* world = World::CurrentOrNull()) world->SetSimulationPaused(false);
}

// Levels are found by number. Until every level of the campaign is in the build, a number without a level plays the
// next level that is there (and is stored, so completing it goes on from there); past the last one the campaign
// starts again at level 0, as completing the last level of the campaign does. Any other level that cannot be loaded
// leaves the scene without a level: one log line, no vehicle and no start.
void GamePlayManager::CurrentLevelSettings() {
    int n = PlayerPrefsHandler::currentLevel();
    const auto present = [](int level) { return Resources::Exists("Levels/Level" + std::to_string(level)); };
    // Level 0 is exempt from the search because it is where the search falls back to; if it is
    // missing, the load below fails and logs. Example: with 7 stored and levels 7 and 8 absent,
    // next moves from 8 to 9 and stops there if 9 exists.
    if (n != 0 && !present(n)) {
        int next = n + 1;
        while (next < PlayerPrefsHandler::TotalLevels && !present(next)) ++next;
        const std::string missing = "Levels/Level" + std::to_string(n) + " is not in this build: ";
        if (next < PlayerPrefsHandler::TotalLevels) {
            Log::Write(missing + "the campaign goes on at level " + std::to_string(next));
            n = next;
        } else {
            Log::Write(missing + "the campaign starts again at level 0");
            n = 0;
        }
        // Stored before anything is loaded, so the ad rule, the progression events and
        // SetNextLevel all work from the level really played.
        PlayerPrefsHandler::currentLevel(n);
    }
    GameObject* level = Spawn("Levels/Level" + std::to_string(n));
    currentLevel = level ? level->GetComponent<LevelBasedParams>() : nullptr;
    // Catches both a missing template and a level object without the component. This return and
    // the two below come before the Invoke, so LevelStart is not scheduled after a failed load.
    if (!currentLevel) {
        Log::Write("Level " + std::to_string(n) + " cannot be played: no level object with a LevelBasedParams");
        return;
    }
    currentLevel->SetGamePlayManager();
    // The level's distances replace the manager's only when it asks for its own view, and they are
    // in place before SetCameraView runs.
    if (currentLevel->setCameraViewAtStart) {
        cameraForwardDistance = currentLevel->cameraForwardDistance;
        cameraReverseDistance = currentLevel->cameraReverseDistance;
        currentLevel->SetCameraView();
    }

    GameObject* vehicle = Spawn("Players/" + currentLevel->currentVehicleName);
    currentVehicle = vehicle ? vehicle->GetComponent<VehicleControl>() : nullptr;
    if (!currentVehicle) {
        Log::Write("Level " + std::to_string(n) + " cannot be played: no vehicle \"" +
                   currentLevel->currentVehicleName + "\"");
        return;
    }
    currentVehicle->SetVehicleId();

    // The start pose is the child of vehiclePositions whose index is the level number, after any
    // skipping above. Level 3 therefore needs at least 4 children, and reordering them moves the
    // starts of other levels.
    Transform* start = vehiclePositions && n < vehiclePositions->transform().childCount()
                           ? &vehiclePositions->transform().GetChild(n)
                           : nullptr;
    if (!start) {
        Log::Write("Level " + std::to_string(n) + " cannot be played: no start pose");
        return;
    }
    vehicle->transform().SetPosition(start->position());
    vehicle->transform().SetRotation(start->rotation());

    CarController* car = currentVehicle->carController.Get();
    if (playerCamera) playerCamera->SetTarget(car);
    if (VehicleSceneManager::Instance) VehicleSceneManager::Instance->SetPlayerVehicle(car);
    Invoke(&GamePlayManager::LevelStart, 0.25f);
}

void GamePlayManager::LevelStart() {
    // LevelStart is also registered by name, so it can be called without the load above having
    // succeeded.
    if (!currentLevel) {
        Log::Write("No level is loaded: the level cannot start");
        return;
    }
    SetGameToPlay(0);
    if (SharedUI* menus = Menus()) menus->SwitchMenu(PlayerPrefsHandler::HUD);
    if (Controls* hud = HudControls()) hud->SetSteeringSprite();
    // The snow is a child of the main camera named "Snow"; without that camera or child the level
    // simply starts without it.
    if (currentLevel->hasSnow) {
        if (Camera* camera = Camera::main())
            if (Transform* snow = camera->transform().Find("Snow")) snow->gameObject().SetActive(true);
    }
    currentLevel->InvokeSetCurrentTask(0.5f);
    currentLevel->onLevelStart.Invoke();
    SendProgressionEvent(ProgressionStatus::Start);
}

void GamePlayManager::GameComplete(float delay) {
    // The state changes right after this check, before any other effect. Running the rest twice
    // for one play would advance the stored level twice and skip one.
    if (!IsGameReadyToPlay()) return;
    SetGameToPlay(3);
    if (garageInventory) garageInventory->SetLockedData();
    ShowLevelCompleteAd();
    SendProgressionEvent(ProgressionStatus::Complete);  // before the level advances: it names the level just played
    // Has to be worked out before SetNextLevel, which wraps the last level to 0: with 25 levels,
    // 24 equals 25 - 1 here, but a moment later the stored number is 0.
    _campaignCompleted = PlayerPrefsHandler::currentLevel() == PlayerPrefsHandler::TotalLevels - 1;
    SetNextLevel();
    StartCoroutine(LevelCompleteRoutine(delay));
}

// Judges by the zero-based number of the level just played, so it must run before SetNextLevel.
// Without the experiment, levels 0 to 9 show an ad only when odd (4 does not, 5 does), and from 10
// on each one does.
void GamePlayManager::ShowLevelCompleteAd() {
    const int played = PlayerPrefsHandler::currentLevel();
    const bool due = PlayerPrefsHandler::ExperimentAdsStrategy || played > 9 || played % 2 != 0;
    if (due && Ads()) Ads()->ShowInterstitialAd();
}

void GamePlayManager::SetNextLevel() {
    const int level = PlayerPrefsHandler::currentLevel();
    // With 25 levels, 23 goes to 24, while 24 and anything above it go to 0. The result may be a
    // level that does not exist; CurrentLevelSettings deals with that at the next load.
    PlayerPrefsHandler::currentLevel(level > PlayerPrefsHandler::TotalLevels - 2 ? 0 : level + 1);
}

// Unlike GameComplete this leaves the stored level as it is, so the next load plays the same level
// again.
void GamePlayManager::GameOver(float delay) {
    if (!IsGameReadyToPlay()) return;
    SetGameToPlay(2);
    if (AdsCaller* ads = Ads()) ads->ShowInterstitialAd();
    StartCoroutine(LevelFailRoutine(delay));
}

Routine GamePlayManager::LevelCompleteRoutine(float delay) {
    StopVehicle();
    if (Controls* hud = HudControls()) hud->EnableVehicleControls(false);
    // One second longer than asked: a delay of 2 shows the menu after 3. The menus are looked up
    // afresh afterwards, since they may have gone during the wait.
    co_await Seconds(delay + 1.0f);
    if (SharedUI* menus = Menus()) menus->SwitchMenu(PlayerPrefsHandler::LevelComplete);
}

Routine GamePlayManager::LevelFailRoutine(float delay) {
    StopVehicle();
    if (SharedUI* menus = Menus(); menus && menus->gamePlayUIManager)
        menus->gamePlayUIManager->CloseMenu(PlayerPrefsHandler::HUD);
    co_await Seconds(delay);
    if (SharedUI* menus = Menus()) menus->SwitchMenu(PlayerPrefsHandler::LevelFail);
    // Sent only after the wait, which is harmless to its number because a failed level does not
    // advance the stored one.
    SendProgressionEvent(ProgressionStatus::Fail);
}

// An ended level brakes its vehicle to rest behind the popup: control off, engine stopped, silent.
void GamePlayManager::StopVehicle() {
    StopVehicleAudios();
    if (currentVehicle) currentVehicle->KillEngine();
}

void GamePlayManager::StopVehicleAudios() {
    // The reverse sound belongs to the SoundController and not to the vehicle, so it is stopped
    // even when there is no vehicle and the method returns early.
    if (SoundController* sound = SoundController::Instance.Get()) sound->StopReverseSound();
    if (!currentVehicle) return;
    if (currentVehicle->carController) currentVehicle->carController->StopEngine();
    currentVehicle->MuteVehicleSound();
}

void GamePlayManager::SendProgressionEvent(ProgressionStatus status) {
    // Reports count from 1: stored level 0 is sent as "Level 1", and to Firebase as the status
    // name followed by "Level_1", since Firebase event names cannot contain spaces.
    const std::string n = std::to_string(PlayerPrefsHandler::currentLevel() + 1);
    SdkHost::Progression().AddProgressionEvent(status, "Level " + n);
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get())
        firebase->ReportEvent(std::string(Name(status)) + "Level_" + n);
}

void GamePlayManager::SetCameraDistances(float forwardDistance, float reverseDistance) {
    cameraForwardDistance = forwardDistance;
    cameraReverseDistance = reverseDistance;
}

// Keeps one vehicle waiting for SetNextVehicle; a second call before the switch replaces the
// first, and null clears it.
void GamePlayManager::SetTempVehicle(VehicleControl* vehicle) { tempVehicle = vehicle; }

VehicleControl* GamePlayManager::GetNextVehicle() { return tempVehicle.Get(); }

void GamePlayManager::SetNextVehicle() {
    if (!tempVehicle) {
        Log::Write("No second vehicle is waiting to take over");
        return;
    }
    // The old vehicle is shut down before currentVehicle is overwritten, as the reference to it is
    // lost after that.
    if (currentVehicle) {
        currentVehicle->KillEngine();
        currentVehicle->MuteVehicleSound();  // left behind for good: its engine must not hum on under the popups
    }
    currentVehicle = tempVehicle;
    // Cleared so that a repeated call stops at the check above; otherwise it would kill the engine
    // of the vehicle that has just taken over.
    tempVehicle = nullptr;
    CarController* car = currentVehicle->carController.Get();
    if (car) car->canControl = true;
    // Camera and vehicle scene manager must both move to the new car, as in CurrentLevelSettings,
    // or one would go on following the vehicle left behind.
    if (playerCamera) playerCamera->SetTarget(car);
    if (VehicleSceneManager::Instance) VehicleSceneManager::Instance->SetPlayerVehicle(car);
}

// The strings are the names content uses for these members, so renaming one here means changing
// the content too. StopVehicle, SendProgressionEvent and _campaignCompleted are not registered and
// stay reachable from code alone.
void GamePlayManager::Describe(TypeRegistry& registry) {
    registry.Component<GamePlayManager>("GamePlayManager")
        .Field("gameStartFlag", &GamePlayManager::gameStartFlag)
        .Field("gamePauseFlag", &GamePlayManager::gamePauseFlag)
        .Field("gameOverFlag", &GamePlayManager::gameOverFlag)
        .Field("gameCompleteFlag", &GamePlayManager::gameCompleteFlag)
        .Field("gameContinueFlag", &GamePlayManager::gameContinueFlag)
        .Field("currentLevel", &GamePlayManager::currentLevel)
        .Field("currentVehicle", &GamePlayManager::currentVehicle)
        .Field("tempVehicle", &GamePlayManager::tempVehicle)
        .Field("playerCamera", &GamePlayManager::playerCamera)
        .Field("vehiclePositions", &GamePlayManager::vehiclePositions)
        .Field("cameraForwardDistance", &GamePlayManager::cameraForwardDistance)
        .Field("cameraReverseDistance", &GamePlayManager::cameraReverseDistance)
        .Field("garageInventory", &GamePlayManager::garageInventory)
        .Method("IsGameReadyToPlay", &GamePlayManager::IsGameReadyToPlay)
        .Method("IsLevelCompleted", &GamePlayManager::IsLevelCompleted)
        .Method("SetGameToPlay", &GamePlayManager::SetGameToPlay)
        .Method("CurrentLevelSettings", &GamePlayManager::CurrentLevelSettings)
        .Method("LevelStart", &GamePlayManager::LevelStart)
        .Method("GameComplete", &GamePlayManager::GameComplete)
        .Method("GameOver", &GamePlayManager::GameOver)
        .Method("ShowLevelCompleteAd", &GamePlayManager::ShowLevelCompleteAd)
        .Method("SetNextLevel", &GamePlayManager::SetNextLevel)
        .Method("StopVehicleAudios", &GamePlayManager::StopVehicleAudios)
        .Method("GetCameraForwardDistance", &GamePlayManager::GetCameraForwardDistance)
        .Method("GetCameraReverseDistance", &GamePlayManager::GetCameraReverseDistance)
        .Method("SetCameraDistances", &GamePlayManager::SetCameraDistances)
        .Method("SetTempVehicle", &GamePlayManager::SetTempVehicle)
        .Method("GetNextVehicle", &GamePlayManager::GetNextVehicle)
        .Method("SetNextVehicle", &GamePlayManager::SetNextVehicle)
        .Method("FirstPlay", &GamePlayManager::FirstPlay);
}

}  // namespace dd
