// MenusWorldTest: the splash scene's persistent menu registry, sound and ad objects, and a small gameplay scene
// with its registry, HUD, popups, sub-menus, the coin overlay, one button per command and a level flow controller
// whose level file is missing (so its state is set by the test).
#pragma once

#include <string>
#include <string_view>

#include "support/game/SdkWorld.h"

namespace dd {

class GamePlayManager;
class SharedUI;

class MenusWorldTest : public SdkWorldTest {
protected:
    static constexpr const char* kPrivacyLink = "https://privacy.test/policy";
    static constexpr const char* kMoreGamesLink = "https://games.test/maker";
    static constexpr const char* kPackage = "com.dutydrive.test";

    MenusWorldTest();

    // Loads the splash scene as scene 0 and runs its first frame; `sharedUiFields` is added to its SharedUI.
    void OpenSplash(const std::string& sharedUiFields = "");
    // Loads the gameplay scene (scene 1) at the end of a frame, as the loading screen does, and runs its first frame.
    void OpenGamePlay();

    GameObject& Object(std::string_view path);
    bool Shown(std::string_view path) { return Object(path).activeSelf(); }
    SharedUI& Shared();
    GamePlayManager& Level();
    // Presses and releases the button "Canvas/Buttons/<name>" as a finger would.
    void Tap(std::string_view name);
    // The sound controller is playing its button click.
    bool Clicking();
};

}  // namespace dd
