// Character and CrossWalkPoint: a figure walks its waypoints in order and reports the end of its route once, or
// with looping jumps back to its start and walks on; a passenger touched by the taxi boards (effect at once, figure
// gone a frame later, the hook 1 s after); a pedestrian run over falls; a crossing turns its lights red and sends its
// pedestrians half a second later, and green again on request; a train or road vehicle drives its looping route and
// fails the level when the player's vehicle or trailer touches it, and only then.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "level/GamePlayManager.h"
#include "missions/Character.h"
#include "missions/CrossWalkPoint.h"
#include "missions/MissionWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "support/Program.h"

namespace dd {
namespace {

// A walker "Walker" at (0, 0, 0) with the given Character fields and route "Route" of `route` waypoints (x z
// pairs), reporting its route's end to "/Ended" and its boarding to "/Boarded".
std::string Walker(const std::string& fields, const std::string& route) {
    return R"(,
      {"name": "Ended", "components": [{"type": "Probe"}]},
      {"name": "Boarded", "components": [{"type": "Probe"}]},
      {"name": "Route", "children": [)" +
           route + R"(]},
      {"name": "Walker", "components": [
        {"type": "CharacterController", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.3},
        {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 0.9, 0], "height": 1.8, "radius": 0.6},
        {"type": "Character", "waypoints": "/Route", "moveSpeed": 2, "closeDistance": 0.5,
         "onWaypointsEnds": [{"target": "/Ended", "type": "Probe", "method": "Reward"}],
         "onEnteringTaxi": [{"target": "/Boarded", "type": "Probe", "method": "Reward"}])" +
           fields + R"(}],
       "children": [
        {"name": "Model", "components": [{"type": "Animator"}], "children": [
          {"name": "Spine", "position": [0, 1.2, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true, "mass": 70},
            {"type": "BoxCollider", "enabled": false, "size": [0.4, 0.6, 0.3]}]}]},
        {"name": "TaxiEntryEffect", "active": false}]})";
}

std::string Point(const char* name, float x, float z) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + "]}";
}

class CharacterTest : public MissionWorldTest {
protected:
    Character& Walking() { return *Object("/Walker").GetComponent<Character>(); }
    glm::vec3 At() { return Object("/Walker").transform().position(); }
};

TEST_F(CharacterTest, AWalkerFollowsItsWaypointsInOrderAndReportsTheEndOfItsRouteOnce) {
    struct Case {
        const char* name;
        std::string route;
        double seconds;  // enough to walk it at 2 m/s
        glm::vec3 end;
    };
    const Case cases[] = {
        {"one waypoint within reach ends at once", Point("0", 0.3f, 0), 0.1, {0, 0, 0}},
        {"one waypoint ahead", Point("0", 0, 6), 4, {0, 0, 5.5f}},
        {"three waypoints round a corner",
         Point("0", 0, 4) + ", " + Point("1", 4, 4) + ", " + Point("2", 4, 0),
         8,
         {4, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Walker(R"(, "allowMovement": true)", c.route));
        RunFor(c.seconds);
        EXPECT_EQ(Calls("/Ended"), 1);
        EXPECT_FALSE(Walking().allowMovement);
        EXPECT_LT(glm::distance(At() * glm::vec3(1, 0, 1), c.end), 0.1f) << At().x << " " << At().z;
        Walking().AllowMovement(true);  // at the end of its route it stays put and never reports again
        RunFor(1);
        EXPECT_EQ(Calls("/Ended"), 1);
        EXPECT_LT(glm::distance(At() * glm::vec3(1, 0, 1), c.end), 0.1f);
    }
}

TEST_F(CharacterTest, ALoopingWalkerJumpsBackToItsStartAtTheEndAndWalksOnWithoutReporting) {
    Open(Walker(R"(, "allowMovement": true, "loopMovement": true)", Point("0", 0, 3) + ", " + Point("1", 0, 6)));
    RunFor(1);
    EXPECT_EQ(Walking().waypointIndex(), 0);
    EXPECT_GT(At().z, 1.5f);
    float furthest = 0;
    bool backAtStart = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {  // 12 m of walking: once round and on again
        Step(1);
        furthest = std::max(furthest, At().z);
        backAtStart = backAtStart || (At().z < 0.05f && furthest > 5);
    }
    EXPECT_GT(furthest, 5.4f);
    EXPECT_TRUE(backAtStart);
    EXPECT_TRUE(Walking().allowMovement);
    EXPECT_EQ(Calls("/Ended"), 0);
}

TEST_F(CharacterTest, AWalkerInTheAirKeepsItsSpeedAndFallsFasterEveryFrame) {
    Open(Walker(R"(, "allowMovement": true, "gravityForce": 0.5)", Point("0", 0, 20)));
    RunFor(0.5);
    EXPECT_NEAR(Walking().velocity().z, 2.0f, 0.01f);
    // Off a ledge, high above the ground: the move that leaves it still set the speed, from a direction toward a
    // target now far below (normalised first, so slower on the ground plane).
    Object("/Walker").transform().SetPosition({0, 30, At().z});
    Step(1);
    const glm::vec3 leaving = Walking().velocity();
    EXPECT_LT(leaving.z, 1.5f);
    for (int frame = 1; frame <= 3; ++frame) {
        Step(1);
        EXPECT_NEAR(Walking().velocity().z, leaving.z, 1e-4f) << frame;
        EXPECT_NEAR(Walking().velocity().y, leaving.y - 0.5f * frame, 1e-4f) << frame;
    }
}

TEST_F(CharacterTest, APassengerBoardsWithItsEffectItsFigureGoneAFrameLaterAndReportsASecondAfter) {
    Open(Walker(R"(, "allowMovement": true, "allowDeath": false)", Point("0", 0, 20)));
    RunFor(0.2);
    Walking().Die(nullptr);
    EXPECT_FALSE(Walking().allowMovement);
    EXPECT_TRUE(Object("/Walker/TaxiEntryEffect").activeSelf());
    EXPECT_TRUE(Object("/Walker/Model").activeSelf());
    Step(2);
    EXPECT_FALSE(Object("/Walker/Model").activeSelf());
    const float z = At().z;
    RunFor(0.9);
    EXPECT_EQ(Calls("/Boarded"), 0);
    RunFor(0.15);
    EXPECT_EQ(Calls("/Boarded"), 1);
    EXPECT_EQ(At().z, z) << "a boarded passenger walks no more";
    RunFor(2);
    EXPECT_EQ(Calls("/Boarded"), 1);
}

TEST_F(CharacterTest, APedestrianRunOverFallsInTheDirectionOfWhatHitIt) {
    Open(Walker(R"(, "allowMovement": true)", Point("0", 0, 20)) + R"(,
      {"name": "Car", "tag": "Player", "rotation": [0, 90, 0]})");
    RunFor(0.2);
    Walking().Die(&Object("/Car"));
    Rigidbody& spine = *Object("/Walker/Model/Spine").GetComponent<Rigidbody>();
    EXPECT_FALSE(spine.isKinematic());
    EXPECT_GT(spine.velocity().x, 2.0f) << "pushed east, the car's forward";
    EXPECT_EQ(Calls("/Boarded"), 0);
}

// Trains and road vehicles: the same mover with another type, driving a looping route across the player's path.
class MoverTest : public CharacterTest {
protected:
    GamePlayManager& Flow() { return *Object("/GamePlayManager").GetComponent<GamePlayManager>(); }
};

TEST_F(MoverTest, ATrainOrRoadVehicleDrivesItsWaypointsInOrderAndLoopsBackToItsStart) {
    for (const char* type : {"Train", "Vehicle"}) {
        SCOPED_TRACE(type);
        Open(Walker(std::string(R"(, "characterType": ")") + type + R"(", "allowMovement": true, "loopMovement": true)",
                    Point("0", 0, 4) + ", " + Point("1", 4, 4) + ", " + Point("2", 4, 8)));
        int reached = 0;  // waypoints passed in route order, the loop's restart counted as a fourth
        const glm::vec3 order[] = {{0, 0, 4}, {4, 0, 4}, {4, 0, 8}, {0, 0, 0}};
        for (int frame = 0; frame < 9 * 60 && reached < 4; ++frame) {
            Step(1);
            if (glm::distance(At() * glm::vec3(1, 0, 1), order[reached]) < 0.6f) ++reached;
        }
        EXPECT_EQ(reached, 4);
        RunFor(1);
        EXPECT_EQ(Walking().waypointIndex(), 0);
        EXPECT_GT(At().z, 1.5f) << "on again after the loop";
        EXPECT_TRUE(Walking().allowMovement);
        EXPECT_EQ(Calls("/Ended"), 0);
    }
}

TEST_F(MoverTest, AMoverTouchedByThePlayersVehicleOrTrailerFailsTheLevelAndNothingElseDoes) {
    struct Case {
        const char* type;
        const char* tag;  // of the body parked across the mover's route
        bool allowDeath;
        bool fails;
    };
    const Case cases[] = {
        {"Train", "Player", true, true},      {"Vehicle", "Player", true, true},  {"Train", "Trailer", true, true},
        {"Vehicle", "Untagged", true, false}, {"Train", "Pickable", true, false}, {"Vehicle", "Player", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " touched by " + c.tag + (c.allowDeath ? "" : ", death not allowed"));
        // The body's tag sits on its root with the Rigidbody, its collider on an untagged child, as on a vehicle.
        Open(R"(, {"name": "GamePlayManager", "components": [{"type": "GamePlayManager"}]})" +
             Walker(std::string(R"(, "characterType": ")") + c.type + R"(", "allowMovement": true, "allowDeath": )" +
                        (c.allowDeath ? "true" : "false"),
                    Point("0", 0, 10)) +
             R"(, {"name": "Car", "tag": ")" + c.tag + R"(", "position": [0, 0, 3],
                   "components": [{"type": "Rigidbody", "isKinematic": true, "mass": 1000}],
                   "children": [{"name": "Body", "position": [0, 0.75, 0],
                                 "components": [{"type": "BoxCollider", "size": [4, 1.5, 1]}]}]})");
        Flow().SetGameToPlay(0);
        RunFor(2);
        EXPECT_EQ(Flow().gameOverFlag, c.fails);
        EXPECT_EQ(Walking().allowMovement, c.tag == std::string("Untagged") || c.tag == std::string("Pickable"))
            << "a touch stops the mover; a body that is not the player's only blocks it";
        EXPECT_LT(At().z, 2.5f) << "it never drives through the body";
        EXPECT_TRUE(Object("/Walker/Model/Spine").GetComponent<Rigidbody>()->isKinematic()) << "only a Human falls";
        EXPECT_TRUE(Object("/Walker/Model").activeSelf()) << "only a Human boards";
        EXPECT_EQ(Calls("/Boarded"), 0);
    }
}

class CrossWalkPointTest : public MissionWorldTest {
protected:
    // A crossing with two pedestrians waiting and two traffic lights whose animators turn "Lit" on and off.
    void OpenCrossing() {
        WriteFile(content.Path(), "Lights.json", R"({"type": "AnimatorController", "states": [
          {"name": "GreenLight", "length": 0.1, "tracks": [{"path": "Lit", "property": "active", "keys": [[0, false]]}]},
          {"name": "RedLight", "length": 0.1, "tracks": [{"path": "Lit", "property": "active", "keys": [[0, true]]}]}]})");
        std::string walkers;
        for (const char* name : {"A", "B"})
            walkers += std::string(R"(,
              {"name": ")") +
                       name + R"(", "components": [{"type": "Character", "waypoints": "/Route"}]})";
        std::string lights;
        for (const char* name : {"L1", "L2"})
            lights += std::string(R"(,
              {"name": ")") +
                      name + R"(", "components": [{"type": "Animator", "controller": "Lights"}],
               "children": [{"name": "Lit", "active": false}]})";
        Open(R"(, {"name": "Route", "children": [{"name": "0", "position": [0, 0, 9]}]})" + walkers + lights + R"(,
          {"name": "Crossing", "components": [{"type": "CrossWalkPoint", "characters": ["/A", "/B"],
             "trafficLights": ["/L1", "/L2"]}]})");
    }
    bool Walking(const char* name) { return Object(name).GetComponent<Character>()->allowMovement; }
    bool Red(const char* light) { return Object(std::string(light) + "/Lit").activeSelf(); }
    CrossWalkPoint& Crossing() { return *Object("/Crossing").GetComponent<CrossWalkPoint>(); }
};

TEST_F(CrossWalkPointTest, RedLightsAtOnceThePedestriansHalfASecondLaterAndGreenOnRequest) {
    OpenCrossing();
    struct Moment {
        double after;  // seconds since the red lights were asked for
        bool walking;
    };
    Crossing().TurnOnRedLights();
    Step(1);
    EXPECT_TRUE(Red("/L1"));
    EXPECT_TRUE(Red("/L2"));
    double now = 1.0 / 60;
    for (const Moment m : {Moment{0.45, false}, Moment{0.55, true}}) {
        RunFor(m.after - now);
        now = m.after;
        SCOPED_TRACE(m.after);
        EXPECT_EQ(Walking("/A"), m.walking);
        EXPECT_EQ(Walking("/B"), m.walking);
    }
    Crossing().TurnOnGreenLights();
    Step(1);
    EXPECT_FALSE(Red("/L1"));
    EXPECT_FALSE(Red("/L2"));
    EXPECT_TRUE(Walking("/A")) << "green lights do not stop pedestrians already on their way";
}

}  // namespace
}  // namespace dd
