// The button command table: what each command name does when its button is released.
#include "menus/OnClickEvents.h"

#include <array>
#include <string>

#include "ads/AdsCaller.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "economy/CurrencyCounter.h"
#include "level/GamePlayManager.h"
#include "menus/SharedUI.h"
#include "platform/engine/base/UrlOpener.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "services/ServicesConfig.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// Does nothing when there is no SharedUI, so the commands below can call it without a check of
// their own.
void SwitchMenu(std::string_view menu) {
    if (SharedUI* shared = SharedUI::Instance.Get()) shared->SwitchMenu(menu);
}

VehicleControl* DrivenVehicle() {
    // Null covers both a missing manager and a level with no current vehicle, so callers need a
    // single test.
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    return manager ? manager->currentVehicle.Get() : nullptr;
}

// Only raises the loading screen. Unlike Restart it does not ask for a running level, hold it
// still, stop the vehicle's sounds or show an ad.
void SceneReset() { SwitchMenu(PlayerPrefsHandler::Loading); }

void Restart() {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    // A completed level is not restarted from here: the stored level has moved on by then, and
    // PlayAgain is the command that steps it back.
    if (!manager || manager->gameCompleteFlag) return;
    // The level is held and the vehicle silenced before the ad is asked for, so neither carries on
    // behind it.
    manager->SetGameToPlay(1);
    manager->StopVehicleAudios();
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowInterstitialAd();
    SwitchMenu(PlayerPrefsHandler::Loading);
}

void PlayAgain() {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    // Continue sets this flag, so once the player has chosen to go on, a late press here cannot
    // step the stored level back.
    if (!manager || manager->gameContinueFlag) return;
    // Completion has already advanced the stored level; step back to replay the one just played.
    const int level = PlayerPrefsHandler::currentLevel();
    // Level indexes run from 0 and wrap. With 10 levels, a stored 5 becomes 4, while a stored 0
    // means the last level was just played and becomes 9.
    PlayerPrefsHandler::currentLevel(level == 0 ? PlayerPrefsHandler::TotalLevels - 1 : level - 1);
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->DestroyRectBanner();
    SwitchMenu(PlayerPrefsHandler::Loading);
}

void Continue() {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (!manager || manager->gameContinueFlag) return;
    // Set before the counter is called, so a second press returns at the check above and the
    // counter's Continue runs once from here.
    manager->gameContinueFlag = true;
    if (CurrencyCounter* counter = CurrencyCounter::Instance.Get()) counter->Continue();
}

void Garage() {
    SwitchMenu(PlayerPrefsHandler::Garage);
    // The garage screen brings the chase camera back when it closes.
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (manager && manager->playerCamera) manager->playerCamera->gameObject().SetActive(false);
}

void Exit() {
    // The exit popup is a sub-menu, so the main menu stays visible beneath it. SubMenu ignores the
    // call when no gameplay registry is known.
    if (SharedUI* shared = SharedUI::Instance.Get()) shared->SubMenu(PlayerPrefsHandler::Exit);
}

// The exit popup's confirmation: progress is saved and the program ends after this frame.
void Quit() { World::Current().Quit(); }

void VehicleSound() {
    if (VehicleControl* vehicle = DrivenVehicle()) vehicle->VehicleSoundToggle();
}

void VehicleAction() {
    if (VehicleControl* vehicle = DrivenVehicle()) vehicle->Action();
}

// On Android the market scheme opens the app store page of the given package rather than a web
// page.
void RateUs() { UrlOpener::Open("market://details?id=" + ServicesConfig::Get().packageIdentifier); }

void MoreGames() {
    // The link is read at the moment of the press, so a value set in the scene wins over the
    // build's, which SharedUI fills in only when the field is empty.
    if (SharedUI* shared = SharedUI::Instance.Get()) UrlOpener::Open(shared->moreGamesLink);
}

void PrivacyPolicy() {
    if (SharedUI* shared = SharedUI::Instance.Get()) UrlOpener::Open(shared->privacyPolicyLink);
}

// A name paired with a plain function, which takes no arguments and so reaches its objects through
// their Instance handles. Names are compared exactly, case included. A new command needs a row in
// the table and a larger array count.
struct Command {
    std::string_view name;
    void (*run)();
};

// "Play" and any name not listed only click.
constexpr std::array<Command, 12> kCommands{{{"SceneReset", SceneReset},
                                             {"Restart", Restart},
                                             {"PlayAgain", PlayAgain},
                                             {"Continue", Continue},
                                             {"Garage", Garage},
                                             {"Exit", Exit},
                                             {"Quit", Quit},
                                             {"VehicleSound", VehicleSound},
                                             {"VehicleAction", VehicleAction},
                                             {"RateUs", RateUs},
                                             {"MoreGames", MoreGames},
                                             {"PrivacyPolicy", PrivacyPolicy}}};

}  // namespace

// Without a Button on the same object nothing is listened to, and Release then runs only if
// something calls it by name.
void OnClickEvents::Awake() {
    // A handle rather than `this`: the listener outlives this component if only the component is destroyed.
    if (Button* button = GetComponent<Button>())
        button->onRelease.AddListener([self = Ref<OnClickEvents>(this)] {
            if (OnClickEvents* events = self.Get()) events->Release();
        });
}

void OnClickEvents::Release() {
    // The click comes before the lookup, so a button with an empty or unlisted name still sounds.
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBtnClickSound();
    if (buttonName.empty()) return;
    for (const Command& command : kCommands)
        if (command.name == buttonName) {
            command.run();
            return;
        }
}

void OnClickEvents::Describe(TypeRegistry& registry) {
    registry.Component<OnClickEvents>("OnClickEvents")
        .Field("buttonName", &OnClickEvents::buttonName)
        .Method("Release", &OnClickEvents::Release);
}

}  // namespace dd
