// The level flow end to end: the dutydrive program plays the shipped content headless from a fresh install,
// driven by scripts as a player would drive it, and what it prints is checked line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <glm/glm.hpp>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kCompleteLevel1 =
    R"(event: Progression AddProgressionEvent {"status":"Complete","progression":"Level 1"})";
constexpr const char* kStartLevel1 =
    R"(event: Progression AddProgressionEvent {"status":"Start","progression":"Level 1"})";

class LevelFlowProgramTest : public ::testing::Test {
protected:
    // No app-open ad: it would cover the game 5 s after start and stop game time while it shows.
    // `experiment` is the remote ad-strategy flag the analytics stand-in hands out.
    ProgramRun Play(const std::string& script, bool experiment = false, std::vector<std::string> options = {}) {
        const std::string settings =
            std::string(
                R"({"direct": {"fill": {"appOpen": 0}}, "remoteConfig": {"values": {"ExperimentAdsStrategy": )") +
            (experiment ? "true" : "false") + "}}}";
        return PlayScript(_dir.Path(), script, {.sdkSettings = settings, .more = std::move(options)});
    }
    // The police car's positions, in the order the script printed them with kPrintCar.
    static std::vector<glm::vec3> CarPositions(const ProgramRun& run) {
        return run.Vectors("/PoliceCar (Clone):Transform", "localPosition");
    }
    // A copy of the shipped content in the test's folder, for the test to change.
    std::filesystem::path CopyContent() {
        const auto content = _dir.Path() / "content";
        std::filesystem::copy(DD_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
        return content;
    }
    static ProgramRun Check(const std::filesystem::path& content) {  // the content check over `content`
        return RunProgram({"--validate-content", "--content", content.string()});
    }
    static int CountPrefix(const ProgramRun& run, const std::string& prefix) {
        return static_cast<int>(std::count_if(run.lines.begin(), run.lines.end(),
                                              [&](const std::string& l) { return l.starts_with(prefix); }));
    }
    TempDir _dir;
};

// The loading screen takes 3 s; then the police car of level 0 stands at Police HQ facing the marked point, 155 m
// up the road: about 9 s at full throttle. The level-complete popup opens 3 s after the point is reached.
constexpr const char* kToLevel0 = "wait 4.5\n";
constexpr const char* kDriveLevel0 = "key W 10\nwait 1\n";
constexpr const char* kToPopup = "wait 3\n";
constexpr const char* kPrintCar = "print field \"/PoliceCar (Clone):Transform\" localPosition\n";

TEST_F(LevelFlowProgramTest, AFreshInstallUnlocksItemZeroOfEveryShopAndDrivingLevelZeroCompletesIt) {
    std::string script = kToLevel0;
    script += "print scene\nprint pref FirstPlay\nprint pref currentLevel\n";
    for (int v = 0; v < 9; ++v)
        for (const char* stem : {"currentVehicleColorNo", "currentVehicleBodyNo", "currentVehicleTiresNo"})
            script += "print pref " + std::string(stem) + "_" + std::to_string(v) + "_0\n";
    script += "print pref currentVehicleColorNo_1_1\nprint pref currentVehicleNo\n";
    script += kDriveLevel0;
    script += "print pref currentLevel\n";
    script += kToPopup;
    script += "print active /GameplayUI/LevelComplete\nprint active /GameplayUI/LevelComplete/CampaignComplete\n";
    const ProgramRun run = Play(script);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("scene 1 GamePlay"));
    EXPECT_TRUE(run.Has("pref FirstPlay 1"));
    EXPECT_TRUE(run.Has("pref currentLevel absent"));
    EXPECT_EQ(CountPrefix(run, "pref currentVehicle") - CountPrefix(run, "pref currentVehicleNo"), 28);
    for (int v = 0; v < 9; ++v)
        for (const char* stem : {"currentVehicleColorNo", "currentVehicleBodyNo", "currentVehicleTiresNo"})
            EXPECT_TRUE(run.Has("pref " + std::string(stem) + "_" + std::to_string(v) + "_0 1")) << stem << v;
    EXPECT_TRUE(run.Has("pref currentVehicleColorNo_1_1 absent"));
    EXPECT_TRUE(run.Has("pref currentVehicleNo 1"));  // the police car
    EXPECT_TRUE(run.Has(kStartLevel1));
    EXPECT_TRUE(run.Has(kCompleteLevel1));
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_1"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 1"));
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelComplete true"));
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelComplete/CampaignComplete false"));  // only after the last level
    // The remote flag is off and level 0 is even: no interstitial.
    EXPECT_EQ(CountPrefix(run, "event: MediatedAds ShowInterstitial"), 0);
}

TEST_F(LevelFlowProgramTest, TheFirstTaskTextShowsThreeQuartersOfASecondAfterTheScenesFirstFrame) {
    std::string script = "wait 2.9\n";
    for (int i = 0; i < 120; ++i) script += "frames 1\nprint scene\nprint active /GameplayUI/HUD/TaskUI\n";
    const ProgramRun run = Play(script);
    // Each frame prints one scene line: count them to know the frame of every other line.
    int frame = 0, loaded = -1, shown = -1;
    for (const std::string& line : run.lines) {
        if (line.starts_with("scene ")) ++frame;
        if (line == "scene 1 GamePlay" && loaded < 0) loaded = frame;
        if (line == "active /GameplayUI/HUD/TaskUI true" && shown < 0) shown = frame;
    }
    ASSERT_GE(loaded, 0);
    ASSERT_GT(shown, loaded);
    // The scene is reported loaded after the frame that loads it; its first frame is the next one, and 0.75 s
    // (45 frames) after that first frame is 46 frames after the report.
    EXPECT_EQ(shown - loaded, 46);
}

TEST_F(LevelFlowProgramTest, WithTheRemoteFlagOnCompletingLevelZeroShowsAnInterstitial) {
    const ProgramRun run = Play(std::string(kToLevel0) + kDriveLevel0, true);
    EXPECT_TRUE(run.Has(kCompleteLevel1));
    EXPECT_EQ(CountPrefix(run, "event: MediatedAds ShowInterstitial"), 1);
}

TEST_F(LevelFlowProgramTest, FailingShowsAnInterstitialAtOnceClosesTheHudAndOpensTheFailedPopupAfterTheDelay) {
    const ProgramRun run = Play(std::string(kToLevel0) +
                                "call @GamePlayManager GameOver 3\nframes 1\nprint active /GameplayUI/HUD\n"
                                "wait 2.5\nprint active /GameplayUI/LevelFail\nwait 4\n"
                                "print active /GameplayUI/LevelFail\nprint pref currentLevel\n");
    EXPECT_EQ(CountPrefix(run, "event: MediatedAds ShowInterstitial"), 1);
    EXPECT_TRUE(run.Has("active /GameplayUI/HUD false"));
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelFail false"));
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelFail true"));
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"FailLevel_1"})"));
    EXPECT_TRUE(run.Has("pref currentLevel absent"));
}

TEST_F(LevelFlowProgramTest, RestartReloadsTheSameLevelButNotOnceTheLevelIsComplete) {
    const ProgramRun run = Play(std::string(kToLevel0) +
                                "press /GameplayUI/HUD/TopBar/Restart\nprint field @GamePlayManager gamePauseFlag\n"
                                "print active /SharedUI/Loading\nwait 4.5\nprint scene\nprint pref currentLevel\n" +
                                kDriveLevel0 + kToPopup +
                                "call /GameplayUI/LevelFail/Panel/Restart:OnClickEvents Release\nframes 1\n"
                                "print field @GamePlayManager gameCompleteFlag\nprint pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field @GamePlayManager gamePauseFlag true"));
    EXPECT_TRUE(run.Has("active /SharedUI/Loading true"));
    EXPECT_EQ(CountPrefix(run, kStartLevel1), 2);  // level 0 played again after the reload
    EXPECT_TRUE(run.Has("pref currentLevel absent"));
    // On the completed level the restart does nothing: no pause, no reload.
    EXPECT_TRUE(run.Has("field @GamePlayManager gameCompleteFlag true"));
    EXPECT_TRUE(run.Has("pref currentLevel 1"));
}

TEST_F(LevelFlowProgramTest, PlayAgainReplaysTheCompletedLevelUnlessContinueWasPressed) {
    const ProgramRun run = Play(std::string(kToLevel0) + kDriveLevel0 + kToPopup +
                                "call /GameplayUI/LevelComplete/Container/PlayAgain:OnClickEvents Release\n"
                                "print pref currentLevel\nwait 4.5\nprint scene\n" +
                                kDriveLevel0 + kToPopup +
                                "call /GameplayUI/LevelComplete/Container/Continue:OnClickEvents Release\n"
                                "call /GameplayUI/LevelComplete/Container/PlayAgain:OnClickEvents Release\n"
                                "print pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("pref currentLevel 0"));
    EXPECT_EQ(CountPrefix(run, kCompleteLevel1), 2);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "pref currentLevel 1"), 1);
}

TEST_F(LevelFlowProgramTest, SceneResetReloadsTheLevelWithTheStoredLevelUnchanged) {
    const ProgramRun run = Play(std::string(kToLevel0) +
                                "call /GameplayUI/LevelFail/Panel/PlayAgain:OnClickEvents Release\n"
                                "print active /SharedUI/Loading\nwait 4.5\nprint pref currentLevel\n");
    EXPECT_TRUE(run.Has("active /SharedUI/Loading true"));
    EXPECT_EQ(CountPrefix(run, kStartLevel1), 2);
    EXPECT_TRUE(run.Has("pref currentLevel absent"));
}

// The content check on a copy of the shipped content with one level broken in the ways a level designer might.
TEST_F(LevelFlowProgramTest, TheContentCheckCatchesABrokenLevel) {
    const auto content = CopyContent();
    WriteFile(content, "Levels/Level1.json", R"({"name": "Level1", "components": [
        {"type": "LevelBasedParams", "currentVehicleName": "Rocket", "tasks": [],
         "onLevelStart": [{"target": ".", "type": "LevelBasedParams", "method": "LaunchRocket"}]}]})");
    std::filesystem::remove(content / "Levels/Level2.json");
    WriteFile(content, "Levels/Level3.json", R"({"name": "Level3", "components": [
        {"type": "LevelBasedParams", "currentVehicleName": "Taxi", "tasks": []}]})");
    const ProgramRun run = Check(content);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.Has("log: content: Levels/Level1.json at /components/0/onLevelStart/0/method: "
                "unknown method \"LaunchRocket\" of LevelBasedParams"));
    EXPECT_TRUE(run.Has("log: content: Levels/Level1: no task texts"));
    EXPECT_TRUE(run.Has("log: content: Levels/Level1: \"Rocket\" is not a vehicle name"));
    EXPECT_TRUE(run.Has("log: content: Levels/Level3: no task texts"));  // a level after a missing one is checked too
    EXPECT_TRUE(run.Has("log: content: Levels: the campaign has no level 2"));
    EXPECT_TRUE(run.HasPrefix("validate: "));
}

// What the crane takes for granted about the loads and drop zones of a level, the loads it can be handed at start,
// and a hook that hands the crane an object that is not in the level.
TEST_F(LevelFlowProgramTest, TheContentCheckCatchesLoadsAndDropZonesTheCraneCannotWorkWith) {
    const auto content = CopyContent();
    std::ifstream in(content / "Players/Crane.json");
    std::string crane((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string load = R"("asset": "Props/Container")";
    ASSERT_NE(crane.find(load), std::string::npos);
    crane.replace(crane.find(load), load.size(), R"("asset": "Props/Checkpoint")");
    WriteFile(content, "Players/Crane.json", crane);
    WriteFile(content, "Levels/Level5.json", R"({"name": "Level5", "components": [
        {"type": "LevelBasedParams", "currentVehicleName": "Crane", "tasks": ["Lift"], "onLevelStart": [
          {"target": ".", "type": "LevelBasedParams", "method": "SetLiftedObject", "arg": 1}]}], "children": [
        {"name": "Crate", "tag": "Pickable", "components": [{"type": "Pickable", "onPick": [
            {"target": "/Nowhere", "type": "CraneControls", "method": "SetLifterTargetObject", "arg": "Crate"}]}]},
        {"name": "Post"},
        {"name": "Bay", "components": [{"type": "DropArea", "forLoad": "Post"}], "children": [{"name": "ForDirection"}]}]})");
    const ProgramRun run = Check(content);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Has("log: content: Levels/Level5: load \"Crate\" has no child \"ForDirection\""));
    EXPECT_TRUE(run.Has("log: content: Levels/Level5: drop zone \"Bay\" is not tagged \"DropArea\""));
    EXPECT_TRUE(run.Has("log: content: Levels/Level5: drop zone \"Bay\" needs exactly 4 children of its own"));
    EXPECT_TRUE(run.Has("log: content: Levels/Level5: drop zone \"Bay\" is for \"Post\", which is not a load"));
    EXPECT_TRUE(
        run.Has("log: content: Players/Crane: objectsToLiftList holds \"Checkpoint\", which is not a load "
                "(no Pickable)"));
    EXPECT_TRUE(
        run.Has("log: content: Levels/Level5: onLevelStart hands the crane load 1, which Players/Crane's "
                "objectsToLiftList does not have"));
    EXPECT_TRUE(run.HasPrefix("log: content: Levels/Level5.json at /children/0/components/0/onPick/0/target: "));
}

// What walkers and crossings take for granted in a level: a controller and a route, a trigger capsule, a passenger's
// boarding effect and model, lights that can turn red and green; and a crossing's reference to nothing.
TEST_F(LevelFlowProgramTest, TheContentCheckCatchesWalkersAndCrossingsThatCannotWork) {
    const auto content = CopyContent();
    WriteFile(content, "Levels/Level3.json", R"({"name": "Level3", "components": [
        {"type": "LevelBasedParams", "currentVehicleName": "Taxi", "tasks": ["Drive"]}], "children": [
        {"name": "Stray", "components": [{"type": "Character"}]},
        {"name": "Rider", "components": [{"type": "CharacterController"}, {"type": "Animator"},
          {"type": "CapsuleCollider", "isTrigger": true}, {"type": "Character", "allowDeath": false, "waypoints": "Route"}]},
        {"name": "Route", "children": [{"name": "0"}]},
        {"name": "Lamp"},
        {"name": "Crossing", "components": [{"type": "CrossWalkPoint", "characters": ["Rider", "Nobody"],
          "trafficLights": ["Lamp"]}]},
        {"name": "Train", "components": [{"type": "CharacterController"}, {"type": "BoxCollider"},
          {"type": "Character", "characterType": "Train", "waypoints": "Route"}]}]})");
    const ProgramRun run = Check(content);
    EXPECT_EQ(run.exitCode, 1);
    for (
        const char* line :
        {R"(log: content: Levels/Level3: character "Stray" has no CharacterController)",
         R"(log: content: Levels/Level3: character "Stray" has no waypoints)",
         R"(log: content: Levels/Level3: character "Stray" has no trigger CapsuleCollider to be touched with)",
         R"(log: content: Levels/Level3: character "Rider" is a passenger without a "TaxiEntryEffect")",
         R"(log: content: Levels/Level3: character "Train" has no trigger collider to be touched with)",
         R"(log: content: Levels/Level3: character "Rider" is a passenger with its Animator on itself, not on its model)",
         R"(log: content: Levels/Level3: crossing "Crossing": a traffic light without an Animator of states "RedLight" and "GreenLight")"})
        EXPECT_TRUE(run.Has(line)) << line;
    EXPECT_FALSE(run.HasPrefix(R"(log: content: Levels/Level3: character "Rider" has no)"));
    EXPECT_TRUE(run.HasPrefix("log: content: Levels/Level3.json at /children/4/components/0/characters/1"));
}

// Levels whose missions cannot be done: nothing completes the level, guides the player or shows the next task, a
// second vehicle that does not exist, crane and fire work without the vehicle or the place for it.
TEST_F(LevelFlowProgramTest, TheContentCheckCatchesLevelsWhoseMissionsCannotBeDone) {
    const auto content = CopyContent();
    const std::string done =
        R"("onTriggerEnter": [{"target": ".", "type": "LevelBasedParams", "method": "LevelComplete", "arg": 1}])";
    const auto level = [&](int n, const std::string& vehicle, const std::string& children,
                           const std::string& tasks = R"(["Go"])") {
        WriteFile(content, "Levels/Level" + std::to_string(n) + ".json",
                  R"({"name": "Level", "components": [{"type": "LevelBasedParams", "currentVehicleName": ")" + vehicle +
                      R"(", "tasks": )" + tasks + R"(}], "children": [)" + children + "]}");
    };
    const std::string end =
        R"({"prefab": "Props/Checkpoint", "name": "End", "components": [{"type": "SimpleTrigger", )" + done + "}]}";
    level(1, "PoliceCar", "", R"(["Go", "Then on"])");
    level(2, "Truck",
          end + R"(, {"name": "Spare", "components": [{"type": "SpawnVehicle", "vehicleName": "Rocket"}]})");
    level(7, "Truck", end + R"(, {"name": "Spare", "components": [{"type": "SpawnVehicle", "vehicleName": "Taxi"}]})");
    std::filesystem::remove(content / "Players/Taxi.json");
    level(5, "Crane", end);
    level(4, "Bus", end + R"(, {"name": "Bay", "tag": "DropArea", "components": [{"type": "DropArea"}], "children": [
        {"name": "ForDirection"}, {"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    level(6, "FireFighter", end);
    const ProgramRun run = Check(content);
    EXPECT_EQ(run.exitCode, 1);
    for (const char* line :
         {"log: content: Levels/Level1: nothing completes the level (no hook calls LevelBasedParams.LevelComplete)",
          "log: content: Levels/Level1: no GuideMarker for the HUD arrow to point at",
          "log: content: Levels/Level1: 2 task texts, but no hook shows any after the first",
          R"(log: content: Levels/Level2: the second vehicle "Rocket" is not a vehicle name)",
          "log: content: Levels/Level7: the second vehicle Players/Taxi is missing or has no VehicleControl",
          "log: content: Levels/Level5: the crane has no drop zone to set a load down in",
          "log: content: Levels/Level4: a drop zone, but no crane among the level's vehicles",
          "log: content: Levels/Level6: the fire truck has no fire to put out"})
        EXPECT_TRUE(run.Has(line)) << line;
    EXPECT_FALSE(run.HasPrefix("log: content: Levels/Level2: nothing completes"));  // its checkpoint does
    EXPECT_FALSE(run.HasPrefix("log: content: Levels/Level0:"));                    // the shipped level is sound
}

TEST_F(LevelFlowProgramTest, TheSecondVehicleOfLevelTwoTakesOverOneSecondAfterTheHook) {
    const ProgramRun run = Play(
        "wait 4.5\nprint field @GamePlayManager currentVehicle\n"
        "print field @GamePlayManager tempVehicle\nprint pref currentVehicleNo\n"
        "call @LevelBasedParams SetNextVehicle\nwait 0.9\n"
        "print field @GamePlayManager currentVehicle\nwait 0.2\n"
        "print field @GamePlayManager currentVehicle\nprint field @GamePlayManager tempVehicle\n"
        "print field @VehicleSceneManager activePlayerVehicle\n",
        false, {"--level", "2"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        std::count(run.lines.begin(), run.lines.end(), R"x(field @GamePlayManager currentVehicle "/Truck (Clone)")x"),
        2);
    EXPECT_TRUE(run.Has(R"x(field @GamePlayManager tempVehicle "/Taxi (Clone)")x"));
    EXPECT_TRUE(run.Has("pref currentVehicleNo 8"));  // the waiting taxi has a look of its own: its id is stored
    EXPECT_TRUE(run.Has(R"x(field @GamePlayManager currentVehicle "/Taxi (Clone)")x"));
    EXPECT_TRUE(run.Has("field @GamePlayManager tempVehicle null"));
    EXPECT_TRUE(run.Has(R"x(field @VehicleSceneManager activePlayerVehicle "/Taxi (Clone)")x"));
}

// Level 4 driven by its route: the bus through its three stops, collecting the coin between each two.
TEST_F(LevelFlowProgramTest, LevelFourTakesTheBusThroughItsThreeStopsCollectingTheCoinsBetween) {
    ASSERT_NE(RouteOf(4), nullptr);
    const ProgramRun run = Play(kLevelStarted + RouteOf(4)->keys +
                                    "print field @LevelBasedParams currentTaskNo\n"
                                    "print field @CurrencyCounter _coinsReward\nprint pref currentLevel\n",
                                false, {"--level", "4"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field @LevelBasedParams currentTaskNo 2")) << "both stops before the last were served";
    EXPECT_TRUE(run.Has("field @CurrencyCounter _coinsReward 10"));
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_5"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 5"));
}

// The last level of the campaign, completed by its hook: its popup opens on the campaign-complete panel with the
// coin balance (after the interstitial, which holds game time for its 3 s), whose button or the back key shows the
// card game; CONTINUE then plays level 0.
TEST_F(LevelFlowProgramTest, CompletingTheLastLevelSaysTheCampaignIsCompleteAndStartsItAgainAtLevelZero) {
    const std::string panel = "/GameplayUI/LevelComplete/CampaignComplete";
    for (const std::string& close : {"press " + panel + "/Box/Ok\n", std::string("key Escape 0.1\n")}) {
        SCOPED_TRACE(close);
        std::filesystem::remove_all(_dir.Path() / "data");  // a fresh install each time
        const ProgramRun run = Play(
            "wait 4.5\ncall @LevelBasedParams LevelComplete 0\nprint pref currentLevel\n"
            "wait 5\nprint active " +
                panel + "\nprint text " + panel + "/Box/Coins\nprint active /GameplayUI/LevelComplete/CardsGame\n" +
                close + "print active " + panel +
                "\npress /GameplayUI/LevelComplete/CardsGame/Cards/Card0\nwait 3\n"
                "press /GameplayUI/LevelComplete/CardsGame/Next\n"
                "press /GameplayUI/LevelComplete/Container/Continue\nwait 6\n"
                "print pref currentLevel\n",
            false, {"--level", "24"});
        EXPECT_EQ(run.exitCode, 0);
        const auto completed =
            std::find(run.lines.begin(), run.lines.end(),
                      R"(event: Progression AddProgressionEvent {"status":"Complete","progression":"Level 25"})");
        ASSERT_NE(completed, run.lines.end());
        EXPECT_NE(std::find(completed, run.lines.end(), kStartLevel1), run.lines.end()) << "level 0 is played next";
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "pref currentLevel 0"), 2);
        EXPECT_TRUE(run.Has("active " + panel + " true"));
        EXPECT_TRUE(run.Has("text " + panel + "/Box/Coins Your coins: 1000"));  // a fresh install's balance
        EXPECT_TRUE(run.Has("active /GameplayUI/LevelComplete/CardsGame true"));
        EXPECT_TRUE(run.Has("active " + panel + " false"));
    }
}

TEST_F(LevelFlowProgramTest, TheSettingsPanelPausesTheLevelStoresItsSwitchesAndResumesOnBack) {
    const ProgramRun run =
        Play(std::string(kToLevel0) +
             "press /GameplayUI/HUD/TopBar/Settings\nprint field @GamePlayManager gamePauseFlag\n"
             "print active /GameplayUI/CurrencyCounter\n"
             "press /GameplayUI/Settings/Panel/Sound\npress /GameplayUI/Settings/Panel/Music\n"
             "press /GameplayUI/Settings/Panel/Vibration\npress /GameplayUI/Settings/Panel/Vibration\n"
             "print pref Sound\nprint pref Music\nprint pref Vibration\n"
             "press /GameplayUI/Settings/Panel/Back\nprint field @GamePlayManager gameStartFlag\n"
             "print active /GameplayUI/Settings\nprint active /GameplayUI/CurrencyCounter\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field @GamePlayManager gamePauseFlag true"));
    EXPECT_TRUE(run.Has("active /GameplayUI/CurrencyCounter false"));
    EXPECT_TRUE(run.Has("pref Sound 0"));
    EXPECT_TRUE(run.Has("pref Music 0"));
    EXPECT_TRUE(run.Has("pref Vibration 1"));  // switched off and on again
    EXPECT_TRUE(run.Has("field @GamePlayManager gameStartFlag true"));
    EXPECT_TRUE(run.Has("active /GameplayUI/Settings false"));
    EXPECT_TRUE(run.Has("active /GameplayUI/CurrencyCounter true"));
}

// Opened at speed, the settings panel holds the car where it is whatever the keys say; closed, the car rolls on
// at the speed it had.
TEST_F(LevelFlowProgramTest, TheSettingsPanelHoldsTheCarAtSpeedAndItRollsOnAsItWasOnBack) {
    const std::string coast = std::string(kPrintCar) + "frames 30\n" + kPrintCar;
    const ProgramRun run =
        Play(std::string(kToLevel0) + "key W 4\n" + coast + "press /GameplayUI/HUD/TopBar/Settings\n" + kPrintCar +
             "key W+A 2\nwait 1\n" + kPrintCar + "press /GameplayUI/Settings/Panel/Back\n" + coast);
    const std::vector<glm::vec3> at = CarPositions(run);
    ASSERT_EQ(at.size(), 6u);
    const float before = glm::distance(at[0], at[1]);  // half a second of coasting
    EXPECT_GT(before, 3.0f);
    EXPECT_LT(glm::distance(at[2], at[3]), 0.01f);  // three seconds under the panel
    EXPECT_NEAR(glm::distance(at[4], at[5]), before, before * 0.1f);
    EXPECT_NEAR(at[5].x, at[0].x, 0.5f);  // the steering held under the panel did not reach the car
}

// Completed at speed or failed at speed, the level brings the car to rest behind its popup (a failure's interstitial
// holds game time for its 3 s first).
TEST_F(LevelFlowProgramTest, ACompletedOrFailedLevelBringsTheCarToRest) {
    for (const char* ending : {kDriveLevel0, "key W 6\ncall @GamePlayManager GameOver 3\n"}) {
        const ProgramRun run = Play(std::string(kToLevel0) + ending + "wait 6\n" + kPrintCar + "wait 1\n" + kPrintCar);
        const std::vector<glm::vec3> at = CarPositions(run);
        ASSERT_EQ(at.size(), 2u) << ending;
        EXPECT_LT(glm::distance(at[0], at[1]), 0.05f) << ending;
    }
}

// Level 1 driven by its route, collecting both coins on the way.
TEST_F(LevelFlowProgramTest, LevelOneCanBeDrivenFromStartToEndCollectingBothCoins) {
    ASSERT_NE(RouteOf(1), nullptr);
    const ProgramRun run =
        Play(kLevelStarted + RouteOf(1)->keys + "print field @CurrencyCounter _coinsReward\nprint pref currentLevel\n",
             false, {"--level", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                            [](const std::string& l) {
                                return l.starts_with("event: Analytics LogEvent {\"name\":\"StartLevel_2\"}");
                            }),
              1);
    EXPECT_TRUE(run.Has("field @CurrencyCounter _coinsReward 10"));
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_2"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 2"));
}

// Level 2 driven by its route, through the vehicle switch to the rank.
TEST_F(LevelFlowProgramTest, LevelTwoCanBeDrivenThroughTheVehicleSwitchToTheRank) {
    ASSERT_NE(RouteOf(2), nullptr);
    const ProgramRun run = Play(
        kLevelStarted + RouteOf(2)->keys + "print field @GamePlayManager currentVehicle\nprint pref currentLevel\n",
        false, {"--level", "2"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has(R"x(field @GamePlayManager currentVehicle "/Taxi (Clone)")x"));
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_3"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 3"));
}

}  // namespace
}  // namespace dd
