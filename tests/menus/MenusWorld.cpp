// The menus fixture: its configuration, content files and the two scenes.
#include "menus/MenusWorld.h"

#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "menus/SharedUI.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "support/Program.h"

namespace dd {
namespace {

// The splash scene's persistent objects that the menus call: sound, rectangle banner, ad facade, menu registry.
std::string SplashScene(const std::string& sharedUiFields) {
    // The extra fields are spliced in straight after the SharedUI type, so a non-empty argument
    // must begin with a comma, as in `, "moreGamesLink": "..."`. An empty one leaves the JSON
    // valid as it stands. "Loading" is listed twice and "HUD" points at SharedHUD, so tests can
    // tell which entry a look-up picked. The menus start inactive, so one that shows was opened by
    // the code under test.
    return R"([
    {"name": "SoundController", "components": [{"type": "SoundController", "btnClickSound": "Audio/Click",
        "soundAudioSource": "Effects", "bgAudioSource": "Music", "specialBgAudioSource": "Reverse"}],
     "children": [{"name": "Effects", "components": [{"type": "AudioSource"}]},
                  {"name": "Music", "components": [{"type": "AudioSource"}]},
                  {"name": "Reverse", "components": [{"type": "AudioSource"}]}]},
    {"name": "AdmobManager", "components": [{"type": "AdmobManager"}]},
    {"name": "Callbacks", "components": [{"type": "Callbacks"}, {"type": "AdsCaller"}]},
    {"name": "SharedUI", "components": [{"type": "SharedUI")" +
           sharedUiFields + R"(, "allMenus": [
        {"name": "Loading", "menu": "Loading"}, {"name": "Shop", "menu": "Shop"},
        {"name": "Loading", "menu": "LoadingCopy"}, {"name": "HUD", "menu": "SharedHUD"}]}],
     "children": [{"name": "Loading", "active": false}, {"name": "Shop", "active": false},
                  {"name": "LoadingCopy", "active": false}, {"name": "SharedHUD", "active": false}]}])";
}

// "Unnamed" has no command; "restart" differs from a command only in case.
constexpr const char* kButtonNames[] = {"SceneReset",    "Restart",      "PlayAgain",     "Continue", "Garage",
                                        "Exit",          "VehicleSound", "VehicleAction", "RateUs",   "MoreGames",
                                        "PrivacyPolicy", "Play",         "restart",       "Unnamed"};

// Builds the button objects as a bare comma-separated run, without brackets, because GamePlayScene
// supplies the array around them. The object name and the command are the same word, which lets
// Tap find a button by its command: "Exit" gives an object "Exit" whose buttonName is "Exit".
// "Unnamed" gets no buttonName field at all, rather than an empty one.
std::string Buttons() {
    std::string out;
    for (std::string_view name : kButtonNames) {
        if (!out.empty()) out += ", ";
        const std::string command = name == "Unnamed" ? "" : R"(, "buttonName": ")" + std::string(name) + "\"";
        out += R"({"name": ")" + std::string(name) +
               R"(", "components": [{"type": "Button"}, {"type": "OnClickEvents")" + command + "}]}";
    }
    return out;
}

// Differences between neighbours matter here. "Loud" has an AudioSource and "Quiet" has none, for
// the sound command. The coin overlay starts active while the menus and sub-menus start hidden.
// "LevelFail" is listed twice with another menu between, so closing by name has to go through the
// whole list.
std::string GamePlayScene() {
    return R"([
    {"name": "GamePlayManager", "components": [{"type": "GamePlayManager", "playerCamera": "/PlayerCamera"}]},
    {"name": "PlayerCamera", "components": [{"type": "ChaseCamera"}]},
    {"name": "Vehicles", "children": [
        {"name": "Loud", "components": [{"type": "VehicleControl"}, {"type": "AudioSource", "clip": "Audio/Click", "loop": true}]},
        {"name": "Quiet", "components": [{"type": "VehicleControl"}]}]},
    {"name": "Level", "components": [{"type": "LevelBasedParams", "haveGarage": false, "steeringSprite": "UI/Wheel"}]},
    {"name": "Canvas", "children": [
        {"name": "HUD", "active": false,
         "components": [{"type": "Controls", "steering": "HUD/Steering", "steeringPicture": "HUD/Steering/Wheel",
             "gear": "HUD/Gear", "restartBtn": "HUD/Restart", "settingsBtn": "HUD/Settings", "garageBtn": "HUD/Garage",
             "lifterJoystick": "HUD/Joystick", "lifterButtons": "HUD/LifterButtons", "actionBtn": "HUD/Action",
             "soundBtn": "HUD/Sound", "taskUI": "HUD/TaskUI", "taskLine": "HUD/TaskLine", "taskLineText": "HUD/TaskLine/Text"}],
         "children": [
            {"name": "Steering", "components": [{"type": "Image"}],
             "children": [{"name": "Wheel", "components": [{"type": "Image"}]}, {"name": "Mask", "active": false}]},
            {"name": "Gear", "children": [{"name": "Mask", "active": false}]},
            {"name": "Restart"}, {"name": "Settings"}, {"name": "Garage"}, {"name": "Joystick", "active": false},
            {"name": "LifterButtons", "active": false}, {"name": "Action", "active": false}, {"name": "Sound"},
            {"name": "TaskUI", "active": false, "components": [{"type": "Animator", "controller": "UI/TaskPanel"}],
             "children": [{"name": "TaskText", "components": [{"type": "Text"}]}]},
            {"name": "TaskLine", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]},
        {"name": "LevelComplete", "active": false}, {"name": "LevelFail", "active": false},
        {"name": "LevelFailCopy", "active": false},
        {"name": "Garage", "active": false}, {"name": "Shop", "active": false},
        {"name": "Settings", "active": false}, {"name": "Exit", "active": false},
        {"name": "CurrencyCounter", "components": [{"type": "CurrencyCounter"}]},
        {"name": "Buttons", "children": [)" +
           Buttons() + R"(]}]},
    {"name": "UIManager", "components": [{"type": "GamePlayUIManager",
        "allMenus": [{"name": "HUD", "menu": "/Canvas/HUD"}, {"name": "LevelComplete", "menu": "/Canvas/LevelComplete"},
                     {"name": "LevelFail", "menu": "/Canvas/LevelFail"}, {"name": "Garage", "menu": "/Canvas/Garage"},
                     {"name": "Shop", "menu": "/Canvas/Shop"}, {"name": "LevelFail", "menu": "/Canvas/LevelFailCopy"}],
        "subMenus": [{"name": "Settings", "menu": "/Canvas/Settings"}, {"name": "Exit", "menu": "/Canvas/Exit"}],
        "specialMenus": [{"name": "CurrencyCounter", "menu": "/Canvas/CurrencyCounter"}]}]}])";
}

}  // namespace

// Writes content only and loads nothing: a test has to call OpenSplash before it uses any scene
// object. The splash scene file is left to OpenSplash because its fields differ from test to test.
MenusWorldTest::MenusWorldTest() {
    // The shared links and the package identifier come from the build's configuration.
    WriteFile(content.Path(), "Config/Services.json",
              std::string(R"({"type": "ServicesConfig", "privacyPolicyLink": ")") + kPrivacyLink +
                  R"(", "moreGamesLink": ")" + kMoreGamesLink + R"(", "packageIdentifier": ")" + kPackage + "\"}");
    // At 0.06 seconds the click is well over after the RunFor(0.2) that tests put before a tap, so
    // a click heard afterwards belongs to that tap.
    WriteFile(content.Path(), "Audio/Click.json",
              R"({"type": "AudioClip", "wave": "click", "length": 0.06, "frequency": 1800})");
    WriteFile(content.Path(), "UI/Wheel.json", R"({"type": "Sprite", "shape": "SteeringWheel"})");
    // The panel hides itself at the end of its close animation, as the game's does.
    WriteFile(content.Path(), "UI/TaskPanel.json", R"({"type": "AnimatorController", "states": [
        {"name": "OpenTaskUI", "length": 0.3},
        {"name": "CloseTaskUI", "length": 0.3,
         "tracks": [{"path": "", "property": "active", "keys": [[0, true], [0.99, true], [1, false]]}]}]})");
    // The scene text is a bare array, so it is wrapped here as the "objects" value.
    WriteFile(content.Path(), "Scenes/GamePlay.json", "{\"objects\": " + GamePlayScene() + "}");
}

void MenusWorldTest::OpenSplash(const std::string& sharedUiFields) {
    WriteFile(content.Path(), "Scenes/MySplash.json", "{\"objects\": " + SplashScene(sharedUiFields) + "}");
    // The order sets the build indices, MySplash 0 and GamePlay 1. OpenGamePlay and the scene
    // index tests depend on them.
    world.SetBuildList({{"MySplash", "Scenes/MySplash"}, {"GamePlay", "Scenes/GamePlay"}});
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(world.LoadSceneNow(0));
    Step(1);
}

// Needs the build list from OpenSplash. It may be called again to reload the scene, which destroys
// the old scene's objects: fetch references such as Object("Canvas/HUD") anew afterwards. SharedUI
// survives the reload.
void MenusWorldTest::OpenGamePlay() {
    world.LoadScene(1);
    Step(2);  // the load happens at the end of the first frame; the scene's first frame is the second
    ASSERT_EQ(world.activeScene().buildIndex(), 1);
}

// A missing path records a failure and yields a fresh placeholder object, so callers always get a
// valid reference and the test runs on to its other checks. ASSERT macros cannot be used here,
// since they return without a value.
GameObject& MenusWorldTest::Object(std::string_view path) {
    GameObject* found = world.Find(path);
    if (!found) ADD_FAILURE() << "no object " << path;
    return found ? *found : GameObject::Create("Missing");
}

// Call it after OpenSplash, since the instance is dereferenced even when the expectation fails.
// The reference stays good across OpenGamePlay.
SharedUI& MenusWorldTest::Shared() {
    EXPECT_TRUE(SharedUI::Instance);
    return *SharedUI::Instance;
}

// The controller comes with the gameplay scene, so call this after OpenGamePlay and again after
// each reload.
GamePlayManager& MenusWorldTest::Level() {
    EXPECT_TRUE(GamePlayManager::Instance);
    return *GamePlayManager::Instance;
}

// Press and release happen within one frame, with the same pointer id 0. The command runs on the
// release, so its direct effects can be checked at once, without a Step.
void MenusWorldTest::Tap(std::string_view name) {
    Button* button = Object("Canvas/Buttons/" + std::string(name)).GetComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    button->OnPointerDown({0, {}, false});
    button->OnPointerUp({0, {}, true});
}

// Checks the clip as well as the playing state, so another sound on the same source does not count
// as a click. Without a sound controller or its source the answer is false, not a test failure.
bool MenusWorldTest::Clicking() {
    SoundController* sound = SoundController::Instance.Get();
    if (!sound || !sound->soundAudioSource) return false;
    return sound->soundAudioSource->isPlaying() && sound->soundAudioSource->clip == sound->btnClickSound;
}

}  // namespace dd
