// The taxi levels played through the real program, headless, with keys only. Level 3: the taxi stops by the
// passenger, she walks over and gets in, the pedestrians cross on red, and the taxi drives her over the crossing to
// the drop-off; or it drives on at once and runs a pedestrian over, which fails the level. Level 11: two passengers
// in turn, each followed by a crossing on red, or a pedestrian run over at the first. Level 21, rush hour: two
// passengers and two crossings on red, where the cars queued on the crossed street drive over in front of the taxi
// with the pedestrians, or the taxi that drives on meets one of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "level/LevelOutcome.h"
#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

class TaxiLevelProgramTest : public ::testing::Test {
protected:
    ProgramRun Play(const std::string& script, int level = 3) { return PlayLevel(_dir.Path(), level, script); }
    // `path` (with its closing quote) inside the level's object, for a print line.
    static std::string Print(const std::string& what, const std::string& path, int level = 3) {
        return "print " + what + " \"/Level" + std::to_string(level) + " (Clone)/" + path + "\n";
    }

    TempDir _dir;
};

TEST_F(TaxiLevelProgramTest, ThePassengerBoardsThePedestriansCrossAndTheTaxiDropsHerOff) {
    ASSERT_NE(RouteOf(3), nullptr);
    const ProgramRun run =
        Play(std::string(kLevelStarted) + RouteOf(3)->keys + Print("active", "Passenger/Model\"") +
             Print("active", "Passenger/TaxiEntryEffect\"") +
             Print("field", "Crossing/WalkerSouth:Character\" _waypointsEndFlag") +
             Print("active", "Crossing/LightSouthEast/Head/Green/Lit\"") + "print pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Passenger/Model false")) << "the passenger got in";
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Passenger/TaxiEntryEffect true"));
    EXPECT_TRUE(run.Has("field /Level3 (Clone)/Crossing/WalkerSouth:Character _waypointsEndFlag true"))
        << "the pedestrians crossed";
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Crossing/LightSouthEast/Head/Green/Lit true"))
        << "green again once they were over";
    ExpectCompleted(run, 3);
}

TEST_F(TaxiLevelProgramTest, DrivingOnWhileThePedestriansCrossRunsOneOverAndFailsTheLevel) {
    const ProgramRun run = Play(std::string(kLevelStarted) +
                                "key W 2.6\nkey S 1.2\nwait 2.5\n"  // the pick-up
                                "key W 5\n" +                       // straight on over the crossing
                                Print("active", "Crossing/LightSouthEast/Head/Red/Lit\"") +
                                "wait 8\nprint active /GameplayUI/LevelFail\nprint pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Crossing/LightSouthEast/Head/Red/Lit true"));
    ExpectFailed(run, 3);
}

TEST_F(TaxiLevelProgramTest, LevelElevenTakesTwoPassengersInTurnEachPastACrossingOnRed) {
    ASSERT_NE(RouteOf(11), nullptr);
    std::string prints;
    for (const char* path : {"PassengerFirst/Model\"", "PassengerSecond/Model\"", "FirstOut\""})
        prints += Print("active", path, 11);
    for (const char* crossing : {"CrossingEast", "CrossingWest"}) {
        prints += Print("field", std::string(crossing) + "/WalkerC:Character\" _waypointsEndFlag", 11);
        prints += Print("field", std::string(crossing) + ":CrossWalkPoint\" _crossingOpen", 11);
    }
    const ProgramRun run = Play(std::string(kLevelStarted) + RouteOf(11)->keys + prints +
                                    "print field @CurrencyCounter _coinsReward\nprint pref currentLevel\n",
                                11);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("active /Level11 (Clone)/PassengerFirst/Model false")) << "the first passenger got in";
    EXPECT_TRUE(run.Has("active /Level11 (Clone)/FirstOut true")) << "and out at the rank";
    EXPECT_TRUE(run.Has("active /Level11 (Clone)/PassengerSecond/Model false")) << "the second passenger got in";
    for (const std::string crossing : {"CrossingEast", "CrossingWest"}) {
        SCOPED_TRACE(crossing);
        EXPECT_TRUE(run.Has("field /Level11 (Clone)/" + crossing + "/WalkerC:Character _waypointsEndFlag true"))
            << "its pedestrians crossed";
        EXPECT_TRUE(run.Has("field /Level11 (Clone)/" + crossing + ":CrossWalkPoint _crossingOpen false"))
            << "and its lights are green again";
    }
    EXPECT_TRUE(run.Has("field @CurrencyCounter _coinsReward 10")) << "both coins collected";
    ExpectCompleted(run, 11);
}

TEST_F(TaxiLevelProgramTest, LevelElevenFailsWhenTheTaxiDrivesOnOverTheFirstCrossingOnRed) {
    const ProgramRun run = Play(std::string(kLevelStarted) +
                                    "key W 2.7\nkey S 1.2\nwait 3\n"  // the first pick-up
                                    "wait 3\nkey W 4\n" +             // on over the crossing
                                    Print("field", "CrossingEast:CrossWalkPoint\" _crossingOpen", 11) +
                                    Print("field", "CrossingEast/WalkerB/Model/Spine:Rigidbody\" isKinematic", 11) +
                                    "wait 8\nprint active /GameplayUI/LevelFail\nprint pref currentLevel\n",
                                11);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field /Level11 (Clone)/CrossingEast:CrossWalkPoint _crossingOpen true"))
        << "the pedestrians were on the crossing";
    EXPECT_TRUE(run.Has("field /Level11 (Clone)/CrossingEast/WalkerB/Model/Spine:Rigidbody isKinematic false"))
        << "one of them was run over and fell";
    ExpectFailed(run, 11);
}

constexpr const char* kCars[] = {"CarA", "CarB", "CarC", "CarD", "CarE", "CarF"};

TEST_F(TaxiLevelProgramTest, LevelTwentyOneWaitsAtBothRedLightsWhileTheQueuedCarsAndPedestriansCross) {
    ASSERT_NE(RouteOf(21), nullptr);
    const std::string carA = "/Level21 (Clone)/Traffic/CarA";
    std::string prints;
    for (const char* car : kCars)
        prints += Print("field", std::string("Traffic/") + car + ":CharacterController\" enabled", 21);
    for (const char* path : {"PassengerFirst/Model\"", "PassengerSecond/Model\""}) prints += Print("active", path, 21);
    const ProgramRun run =
        Play(std::string(kLevelStarted) + "watch 6 field \"" + carA + ":Transform\" localPosition\n" +
                 RouteOf(21)->keys + prints + "print field @CurrencyCounter _coinsReward\nprint pref currentLevel\n",
             21);
    EXPECT_EQ(run.exitCode, 0);
    // The first car waits on Central Avenue north of Park Street from the start; the taxi's red lights send it over
    // Park Street and on down to Central Street, where it waits again until the second red lights send it over.
    bool overParkStreet = false, overCentralStreet = false;
    int atParkStreetLine = 0, atCentralStreetLine = 0;  // samples, a tenth of a second each
    for (const glm::vec3& at : run.Vectors(carA + ":Transform", "localPosition")) {
        const bool onAvenue = std::abs(at.x + 32.5f) < 1.0f;
        overParkStreet = overParkStreet || (onAvenue && at.z > 55 && at.z < 65);
        overCentralStreet = overCentralStreet || (onAvenue && at.z > -5 && at.z < 5);
        atParkStreetLine += onAvenue && at.z > 66.5f && at.z < 68.5f;
        atCentralStreetLine += onAvenue && at.z > 13 && at.z < 27;  // behind the car waiting there first
    }
    EXPECT_GT(atParkStreetLine, 50) << "it waited at the Park Street line for more than 5 s";
    EXPECT_GT(atCentralStreetLine, 50) << "and in the queue at the Central Street line";
    EXPECT_TRUE(overParkStreet);
    EXPECT_TRUE(overCentralStreet);
    for (const char* car : kCars)
        EXPECT_TRUE(run.Has("field /Level21 (Clone)/Traffic/" + std::string(car) + ":CharacterController enabled true"))
            << car << " was never touched";
    EXPECT_TRUE(run.Has("active /Level21 (Clone)/PassengerFirst/Model false"));
    EXPECT_TRUE(run.Has("active /Level21 (Clone)/PassengerSecond/Model false"));
    EXPECT_TRUE(run.Has("field @CurrencyCounter _coinsReward 15")) << "three coins collected";
    ExpectCompleted(run, 21);
}

// Both pick-ups lie on north-south streets, their markers in the middle of the kerbside lane: wherever the taxi
// stands still by one while the passenger walks over and gets in, it stands on the marker's line, not with its near
// side up on the pavement.
TEST_F(TaxiLevelProgramTest, LevelTwentyOneStopsTheTaxiInTheLaneBesideEachPassenger) {
    ASSERT_NE(RouteOf(21), nullptr);
    const std::string taxi = "/Taxi (Clone):Transform";
    const ProgramRun run = Play(std::string(kLevelStarted) + Print("field", "PickUpFirst:Transform\" position", 21) +
                                    Print("field", "PickUpSecond:Transform\" position", 21) + "watch 6 field \"" +
                                    taxi + "\" localPosition\n" + RouteOf(21)->keys,
                                21);
    const std::vector<glm::vec3> path = run.Vectors(taxi, "localPosition");
    for (const char* marker : {"PickUpFirst", "PickUpSecond"}) {
        const std::vector<glm::vec3> at =
            run.Vectors("/Level21 (Clone)/" + std::string(marker) + ":Transform", "position");
        ASSERT_EQ(at.size(), 1u) << marker;
        int still = 0;
        for (size_t i = 1; i < path.size(); ++i) {
            const bool near = std::abs(path[i].x - at[0].x) < 8.0f && std::abs(path[i].z - at[0].z) < 8.0f;
            if (!near || std::abs(path[i].z - path[i - 1].z) > 0.01f) continue;
            ++still;
            EXPECT_LT(std::abs(path[i].x - at[0].x), 1.0f) << marker << ": the taxi stands at x " << path[i].x;
        }
        EXPECT_GT(still, 10) << marker << ": the taxi never waited there";
    }
}

TEST_F(TaxiLevelProgramTest, LevelTwentyOneFailsWhenTheTaxiDrivesOnAtTheRedLightIntoACrossingCar) {
    std::string prints = Print("field", "Traffic/CarA:CharacterController\" enabled", 21);
    for (const char* walker : {"WalkerA", "WalkerB", "WalkerC"})
        prints += Print("field", std::string("CrossingPark/") + walker + "/Model/Spine:Rigidbody\" isKinematic", 21);
    const ProgramRun run = Play(std::string(kLevelStarted) +
                                    "key W 2.5\nkey S 1.2\nwait 3.5\n"      // the first pick-up
                                    "key W 1.8\nkey W+D 1.38\nkey W 4\n" +  // Park Street, on over the red light
                                    prints +
                                    "wait 8\nprint active /GameplayUI/LevelFail\nprint pref currentLevel\n",
                                21);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field /Level21 (Clone)/Traffic/CarA:CharacterController enabled false")) << "hit, it stopped";
    for (const char* walker : {"WalkerA", "WalkerB", "WalkerC"})
        EXPECT_TRUE(run.Has("field /Level21 (Clone)/CrossingPark/" + std::string(walker) +
                            "/Model/Spine:Rigidbody isKinematic true"))
            << walker << " was not run over: the car failed the level";
    ExpectFailed(run, 21);
}

}  // namespace
}  // namespace dd
