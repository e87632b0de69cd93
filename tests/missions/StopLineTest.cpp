// StopLine: a road vehicle coming up to a crossing's line waits there while the crossing is closed and drives on
// once the crossing sends its pedestrians over; one already at the line when the crossing opens, or in another
// lane, or the far side of the line, is not held; cars coming up behind a waiting one queue behind it.
#include <gtest/gtest.h>

#include "missions/Character.h"
#include "missions/CrossWalkPoint.h"
#include "missions/MissionWorld.h"

namespace dd {
namespace {

class StopLineTest : public MissionWorldTest {
protected:
    // A car "Car" at (x, 0, z) driving north at 4 m/s to z 30, and `behind` metres behind it, when given, "Next"
    // in the same lane; a line across the lane x -2.5..2.5 at z 10 facing north.
    void OpenStreet(float x, float z, float behind = 0) {
        std::string cars = Car("Car", x, z);
        if (behind > 0) cars += Car("Next", x, z - behind);
        Open(R"(,
          {"name": "Route", "children": [{"name": "0", "position": [)" +
             std::to_string(x) + R"(, 0, 30]}]})" + cars + R"(,
          {"name": "Crossing", "components": [{"type": "CrossWalkPoint"}]},
          {"name": "Line", "position": [0, 0, 10], "components": [
            {"type": "StopLine", "crossing": "/Crossing", "vehicles": ["/Car")" +
             (behind > 0 ? R"(, "/Next")" : "") + R"(]}]})");
    }
    static std::string Car(const char* name, float x, float z) {
        return std::string(R"(,
          {"name": ")") +
               name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + R"(], "components": [
            {"type": "CharacterController", "center": [0, 0.8, 0], "height": 1.6, "radius": 0.8},
            {"type": "Character", "characterType": "Vehicle", "allowMovement": true, "moveSpeed": 4,
             "waypoints": "/Route"}]})";
    }
    float Z(const char* car = "/Car") { return Object(car).transform().position().z; }
    CrossWalkPoint& Crossing() { return *Object("/Crossing").GetComponent<CrossWalkPoint>(); }
};

TEST_F(StopLineTest, ACarWaitsAtTheLineWhileTheCrossingIsClosedAndDrivesOnOnceItOpens) {
    OpenStreet(0, 0);
    RunFor(5);  // 20 m of driving, were it not held
    const float waiting = Z();
    EXPECT_GE(waiting, 6.0f);
    EXPECT_LE(waiting, 10.0f);
    EXPECT_FALSE(Object("/Car").GetComponent<Character>()->allowMovement);
    Crossing().TurnOnRedLights();
    RunFor(0.4);
    EXPECT_EQ(Z(), waiting) << "the crossing opens with its pedestrians, half a second after red";
    RunFor(1.6);
    EXPECT_GT(Z(), 11.0f);
    Crossing().TurnOnGreenLights();
    RunFor(1);
    EXPECT_GT(Z(), 15.0f) << "past the line, green lights do not stop it";
}

TEST_F(StopLineTest, ACarIsHeldOnlyWhenItComesUpToTheLineInItsLaneWhileTheCrossingIsClosed) {
    struct Case {
        const char* name;
        float x, z;  // start
        bool open;   // the crossing's pedestrians sent before the car comes up
    };
    const Case cases[] = {
        {"the crossing open", 0, 0, true},
        {"in the next lane", 4, 0, false},
        {"starting past the line", 0, 10.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStreet(c.x, c.z);
        if (c.open) Crossing().TurnOnRedLights();
        RunFor(4.5);
        EXPECT_GT(Z(), 14.0f);
    }
}

TEST_F(StopLineTest, ACarAlreadyGoingOverWhenTheLightsTurnGreenDrivesOn) {
    OpenStreet(0, 0);
    Crossing().TurnOnRedLights();
    RunFor(2.0);  // z 8: in the stretch before the line
    ASSERT_GT(Z(), 6.0f);
    ASSERT_LT(Z(), 10.0f);
    Crossing().TurnOnGreenLights();
    RunFor(1.5);
    EXPECT_GT(Z(), 12.0f);
}

TEST_F(StopLineTest, ACarComingUpBehindAWaitingOneQueuesASpacingBehindItAndBothGoWhenTheCrossingOpens) {
    OpenStreet(0, 0, 8);
    RunFor(6);
    EXPECT_GE(Z(), 6.0f);
    EXPECT_GE(Z() - Z("/Next"), 5.0f) << "a car length and a gap apart";
    EXPECT_LE(Z() - Z("/Next"), 7.0f);
    const float next = Z("/Next");
    RunFor(1);
    EXPECT_EQ(Z("/Next"), next) << "still waiting";
    Crossing().TurnOnRedLights();
    RunFor(3);
    EXPECT_GT(Z(), 14.0f);
    EXPECT_GT(Z("/Next"), 8.0f);
}

}  // namespace
}  // namespace dd
