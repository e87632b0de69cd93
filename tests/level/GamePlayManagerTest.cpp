// One play of a level on a small fixture: the start and its first task, the task sequence, completion and failure
// with their ads, events and stored level, the level-complete ad rule, the wrap after the last level, the vehicle
// switch and the first-run unlocks.
#include <gtest/gtest.h>

#include "common/PlayerPrefsHandler.h"
#include "level/GamePlayManager.h"
#include "level/LevelBasedParams.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/engine/ui/Text.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// A level of three task texts, a vehicle with nothing but its VehicleControl, a HUD with a task panel, and the
// ad facade (with no ad network: every interstitial request is reported as failed).
class GamePlayManagerTest : public SdkWorldTest {
protected:
    // Stores the level number, writes the content and only then loads the scene, whose manager
    // starts from both. `tasks` is pasted into the level's JSON unescaped, so it must be a valid
    // JSON array.
    void Play(int level, const std::string& tasks = R"(["Go", "Turn", "Stop"])") {
        PlayerPrefsHandler::currentLevel(level);
        // Only this one level file is written, so a test has just the levels it has played; the
        // tests of missing levels rely on that. The child at (5, 0, 9) supplies the second
        // vehicle.
        WriteFile(content.Path(), "Levels/Level" + std::to_string(level) + ".json",
                  R"({"name": "Level", "components": [{"type": "LevelBasedParams", "currentVehicleName": "Taxi",
                      "tasks": )" +
                      tasks + R"(}], "children": [{"name": "Second", "position": [5, 0, 9],
                      "components": [{"type": "SpawnVehicle", "vehicleName": "PoliceCar"}]}]})");
        WriteFile(content.Path(), "Players/Taxi.json",
                  R"({"name": "Taxi", "components": [{"type": "VehicleControl"}]})");
        WriteFile(content.Path(), "Players/PoliceCar.json",
                  R"({"name": "PoliceCar", "components": [{"type": "VehicleControl"}]})");
        // The same store is listed twice, which gives the catalogue vehicles 0 and 1 and nothing
        // for vehicle 2.
        const std::string store = R"({"shop": [{"shopType": "Colors"}, {"shopType": "Body"}, {"shopType": "Tires"}]})";
        WriteFile(content.Path(), "Garage/Test.json",
                  R"({"type": "GarageInventory", "vehicleStores": [)" + store + ", " + store + "]}");
        // One start pose for each level 0-24, with x equal to the level number, so a vehicle's
        // position tells which pose was used: level 3 starts at (3, 0, 2).
        std::string starts;
        for (int n = 0; n < 25; ++n)
            starts += (n ? ", " : "") + std::string(R"({"name": "S", "position": [)") + std::to_string(n) + ", 0, 2]}";
        // The HUD, its task panel and both popups start inactive, so a test that finds one active
        // knows that the flow opened it.
        LoadScene(R"([
            {"name": "Callbacks", "components": [{"type": "Callbacks"}, {"type": "AdsCaller"}]},
            {"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]},
            {"name": "SharedUI", "components": [{"type": "SharedUI"}]},
            {"name": "Starts", "children": [)" +
                  starts + R"(]},
            {"name": "GamePlayManager", "components": [{"type": "GamePlayManager", "vehiclePositions": "/Starts",
                "garageInventory": "Garage/Test"}]},
            {"name": "UI", "components": [{"type": "GamePlayUIManager",
                "allMenus": [{"name": "HUD", "menu": "HUD"}, {"name": "LevelComplete", "menu": "Complete"},
                             {"name": "LevelFail", "menu": "Fail"}]}],
             "children": [
                {"name": "HUD", "active": false, "components": [{"type": "Controls", "taskUI": "HUD/Task"}],
                 "children": [{"name": "Task", "active": false, "children": [
                     {"name": "TaskText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
                {"name": "Complete", "active": false}, {"name": "Fail", "active": false}]}])");
    }
    // Looked up on each call, because a scene load replaces the manager; a reference kept across
    // Play or LoadSceneNow would dangle. It needs a loaded scene.
    GamePlayManager& flow() { return *GamePlayManager::Instance; }
    std::string TaskText() { return world.Find("UI/HUD/Task/TaskText")->GetComponent<Text>()->text(); }
    // Searches the event's whole JSON text, and adds at most one per event however often the word
    // occurs in it.
    int Interstitials() const {
        int n = 0;
        for (const auto* e : Events("Progression", "AddAdEvent"))
            n += e->data.dump().find("Interstitial") != std::string::npos;
        return n;
    }
    // The name must match in full. Event names number levels from 1, so stored level 0 reports
    // CompleteLevel_1.
    int Reported(const std::string& name) const {
        int n = 0;
        for (const auto* e : Events("Analytics", "LogEvent")) n += e->data["name"] == name;
        return n;
    }
    // An object counts as active only when its parents are too: the task panel is not active while
    // the HUD is closed. The path must exist, as the result of Find is not checked.
    bool Active(const std::string& path) { return world.Find(path)->activeInHierarchy(); }
};

TEST_F(GamePlayManagerTest, TheLevelStartsAQuarterSecondInAndShowsItsFirstTaskHalfASecondLater) {
    Play(3);
    Step(1);
    ASSERT_TRUE(flow().currentVehicle);
    EXPECT_EQ(flow().currentVehicle->transform().position(), glm::vec3(3, 0, 2));  // start pose 3
    EXPECT_EQ(PlayerPrefsHandler::currentVehicleNo(), 8);
    EXPECT_FALSE(flow().IsGameReadyToPlay());
    Step(15);  // 0.25 s after the first frame
    EXPECT_TRUE(flow().IsGameReadyToPlay());
    EXPECT_TRUE(Active("UI/HUD"));
    EXPECT_EQ(Count("Progression", "AddProgressionEvent"), 1);
    // 15 + 29 = 44 frames after the first, one short of the 45 that make 0.75 s at 60 frames a
    // second.
    Step(29);
    EXPECT_FALSE(Active("UI/HUD/Task"));
    Step(1);  // 0.75 s after the first frame
    EXPECT_TRUE(Active("UI/HUD/Task"));
    EXPECT_EQ(TaskText(), "Go");
}

TEST_F(GamePlayManagerTest, TaskTextsAdvanceToTheLastAndStayThere) {
    int level = 0;  // each case its own level file: templates are cached
    for (const auto& [tasks, shown] :
         {std::pair{std::string(R"(["Go", "Turn", "Stop"])"), std::vector<std::string>{"Go", "Turn", "Stop", "Stop"}},
          std::pair{std::string(R"(["Only"])"), std::vector<std::string>{"Only", "Only", "Only"}}}) {
        Play(level++, tasks);
        // Past the 0.75 s at which the first task appears, so the text read next is the level's
        // own first one, before any advance.
        RunFor(0.8);
        std::vector<std::string> seen{TaskText()};
        // Starts at 1 because the first text is already in the list: four expected texts mean
        // three advances, the third of which finds no further task and leaves "Stop".
        for (size_t i = 1; i < shown.size(); ++i) {
            flow().currentLevel->SetCurrentTask();
            seen.push_back(TaskText());
        }
        EXPECT_EQ(seen, shown) << tasks;
    }
}

TEST_F(GamePlayManagerTest, CompletionHappensOnceAdvancesTheLevelAndOpensThePopupAfterItsDelay) {
    Play(0);
    RunFor(0.5);
    // Three endings in a row, of which only the first may count: a second completion would store
    // level 2 and report again, and the late failure would add a FailLevel_1 event.
    flow().currentLevel->LevelComplete(2.0f);
    flow().GameComplete(2.0f);
    flow().GameOver(3.0f);
    EXPECT_TRUE(flow().IsLevelCompleted());
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 1);
    EXPECT_EQ(Reported("CompleteLevel_1"), 1);
    EXPECT_EQ(Reported("FailLevel_1"), 0);
    EXPECT_EQ(Interstitials(), 0);  // level 0 ends without one while the ad experiment is off
    // 2.9 s and then 3.1 s bracket the popup's opening, about a second later than the 2.0 passed
    // in.
    RunFor(2.9);
    EXPECT_FALSE(Active("UI/Complete"));
    RunFor(0.2);
    EXPECT_TRUE(Active("UI/Complete"));
    EXPECT_FALSE(Active("UI/Fail"));
}

TEST_F(GamePlayManagerTest, FailureShowsAnAdAtOnceClosesTheHudAndReportsAfterTheDelay) {
    Play(4);
    RunFor(0.5);
    flow().SetGameToPlay(1);
    flow().GameOver(3.0f);  // paused: ignored
    EXPECT_FALSE(flow().gameOverFlag);
    flow().SetGameToPlay(0);
    flow().GameOver(3.0f);
    // No frame has run since GameOver, so the ad request and the closing of the HUD happen inside
    // the call; the popup and the event wait for the delay.
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_FALSE(Active("UI/HUD"));
    RunFor(2.9);
    EXPECT_EQ(Reported("FailLevel_5"), 0);
    RunFor(0.2);
    EXPECT_TRUE(Active("UI/Fail"));
    EXPECT_EQ(Reported("FailLevel_5"), 1);
    // Failure leaves the stored level alone, so the same level is played again.
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 4);
}

TEST_F(GamePlayManagerTest, TheLevelCompleteAdRuleAndTheWrapAfterTheLastLevel) {
    struct Case {
        int level;
        bool experiment;
        int ads;
        int next;
    };
    // Levels 8 and 9 stand on either side of the rule's limit with the experiment off; the second
    // case of level 8 shows that the experiment brings the ad there. Level 24 is the last, so its
    // next is 0.
    for (const Case c : {Case{8, false, 0, 9}, Case{9, false, 1, 10}, Case{2, false, 0, 3}, Case{10, false, 1, 11},
                         Case{8, true, 1, 9}, Case{23, false, 1, 24}, Case{24, false, 1, 0}}) {
        SCOPED_TRACE(c.level);
        PlayerPrefsHandler::ExperimentAdsStrategy = c.experiment;
        // Interstitials counts over the whole event log, so ads of earlier cases would add to this
        // one's.
        events.clear();
        Play(c.level);
        RunFor(0.5);
        flow().GameComplete(0.0f);
        EXPECT_EQ(Interstitials(), c.ads);
        EXPECT_EQ(PlayerPrefsHandler::currentLevel(), c.next);
    }
    PlayerPrefsHandler::ExperimentAdsStrategy = false;
    flow().SetGameToPlay(0);
    PlayerPrefsHandler::currentLevel(30);  // out of range stored values start the campaign again too
    flow().SetNextLevel();
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 0);
}

TEST_F(GamePlayManagerTest, TheSecondVehicleTakesOverOneSecondAfterTheHook) {
    Play(0);
    RunFor(0.5);
    VehicleControl* first = flow().currentVehicle.Get();
    // The second vehicle already stands at its spawn point while the first is driven; the switch
    // only hands over control.
    VehicleControl* second = flow().tempVehicle.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform().position(), glm::vec3(5, 0, 9));
    flow().currentLevel->SetNextVehicle();
    // 0.95 s and then 1.05 s after the hook bracket the one-second delay.
    RunFor(0.95);
    EXPECT_EQ(flow().currentVehicle.Get(), first);
    RunFor(0.1);
    EXPECT_EQ(flow().currentVehicle.Get(), second);
    EXPECT_FALSE(flow().tempVehicle);
}

TEST_F(GamePlayManagerTest, AMissingLaterLevelStartsTheCampaignAgainAtLevelZero) {
    Play(0);
    PlayerPrefsHandler::currentLevel(7);
    // Loading the scene again starts a new manager on the stored 7, while the content still holds
    // level 0 alone.
    world.LoadSceneNow(0);
    Step(1);
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 0);
    EXPECT_EQ(LogCount("Levels/Level7 is not in this build: the campaign starts again at level 0"), 1);
    EXPECT_TRUE(flow().currentVehicle);
}

TEST_F(GamePlayManagerTest, AMissingLevelPlaysTheNextLevelThatIsThereAndStoresIt) {
    // With only level 5 written, the search from the stored 3 passes over 4 as well and stops at
    // 5.
    Play(5);
    PlayerPrefsHandler::currentLevel(3);
    world.LoadSceneNow(0);
    Step(1);
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 5);
    EXPECT_EQ(LogCount("Levels/Level3 is not in this build: the campaign goes on at level 5"), 1);
    EXPECT_TRUE(flow().currentVehicle);
    // Together with the frame above this passes the quarter second after which the game is ready
    // to play, so the completion comes in a running level.
    RunFor(0.3);
    flow().GameComplete(0);
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 6);  // which in turn plays level 0: nothing above 5 is there
}

TEST_F(GamePlayManagerTest, TheFirstGameplaySceneUnlocksItemZeroOfEveryShopOnlyOnce) {
    Play(0);
    for (int v = 0; v < 2; ++v) {
        EXPECT_TRUE(PlayerPrefsHandler::IsVehicleColorUnlocked(v, 0));
        EXPECT_TRUE(PlayerPrefsHandler::IsVehicleBodyUnlocked(v, 0));
        EXPECT_TRUE(PlayerPrefsHandler::IsVehicleTireUnlocked(v, 0));
    }
    EXPECT_FALSE(PlayerPrefsHandler::IsVehicleColorUnlocked(2, 0));  // only the catalogue's stores
    // Locks vehicle 1's colour 0 again by hand. If the second load repeated the first-run unlock,
    // the item would read as unlocked; that it stays locked shows the unlock ran once.
    PlayerPrefs::SetInt("currentVehicleColorNo_1_0", 0);
    world.LoadSceneNow(0);
    EXPECT_FALSE(PlayerPrefsHandler::IsVehicleColorUnlocked(1, 0));
}

}  // namespace
}  // namespace dd
