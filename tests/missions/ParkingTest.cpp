// Parking: the bay is parked whenever a marker report finds every marker occupied (again after a marker is freed
// and re-occupied), with its sound, effects and hook; a bay of one marker; marker indices outside the bay; a bay
// whose corner markers are trigger pads under a body settling onto them; and a driven vehicle that covers the
// markers while still rolling, which counts only once it stands still.
#include <gtest/gtest.h>

#include "missions/MissionWorld.h"
#include "missions/Parking.h"
#include "platform/engine/physics/Rigidbody.h"

namespace dd {
namespace {

// A bay "Bay" with `markers` markers, its target marker and hidden celebration, reporting to "/Parked".
std::string Bay(int markers, const std::string& children = "") {
    std::string free;
    for (int i = 0; i < markers; ++i) free += i ? ", false" : "false";
    return R"(,
      {"name": "Parked", "components": [{"type": "Probe"}]},
      {"name": "Bay", "components": [{"type": "Parking", "isTriggered": [)" +
           free + R"(], "endingPoint": "EndingPoint", "victoryParticles": "Victory",
         "onParked": [{"target": "/Parked", "type": "Probe", "method": "Reward"}]}],
       "children": [{"name": "EndingPoint"}, {"name": "Victory", "active": false})" +
           children + "]}";
}

class ParkingTest : public MissionWorldTest {
protected:
    Parking& Lot() { return *Object("/Bay").GetComponent<Parking>(); }
};

TEST_F(ParkingTest, EveryReportThatFindsAllMarkersOccupiedParksTheVehicle) {
    struct Step {
        bool occupy;
        int marker;
        int parked;  // reports so far
    };
    const Step steps[] = {
        {true, 0, 0},  {true, 1, 0},  {false, 0, 0}, {true, 2, 0}, {true, 0, 1},  // all three at once
        {true, 0, 2},                                                             // nothing stops a second report
        {false, 1, 2}, {true, 1, 3},                                              // freed and occupied again
        {false, 2, 3}, {false, 0, 3},                                             // freeing never reports
    };
    Open(Bay(3));
    EXPECT_EQ(Effect(), nullptr);
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message()
                     << "step " << n++ << (s.occupy ? ": Trig(" : ": NonTrig(") << s.marker << ")");
        if (s.occupy) Lot().Trig(s.marker);
        else Lot().NonTrig(s.marker);
        EXPECT_EQ(Lot().isTriggered[s.marker], s.occupy);
        EXPECT_EQ(Calls("/Parked"), s.parked);
        const bool parked = s.parked > 0;
        EXPECT_EQ(Object("/Bay/EndingPoint").activeSelf(), !parked);
        EXPECT_EQ(Object("/Bay/Victory").activeSelf(), parked);
        EXPECT_EQ(Effect() == SoundController::Instance->parkingSound, parked);
    }
}

TEST_F(ParkingTest, ABayWithOneMarkerParksOnItsFirstReport) {
    Open(Bay(1));
    Lot().Trig(0);
    EXPECT_EQ(Calls("/Parked"), 1);
    EXPECT_FALSE(Object("/Bay/EndingPoint").activeSelf());
}

TEST_F(ParkingTest, AMarkerOutsideTheBayIsReportedAndIgnored) {
    Open(Bay(2));
    Lot().Trig(0);
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        log.Clear();
        Lot().Trig(index);
        Lot().NonTrig(index);
        EXPECT_EQ(LogCount("parking: \"Bay\" has no marker " + std::to_string(index)), 2);
    }
    EXPECT_EQ(Lot().isTriggered, (std::vector<bool>{true, false}));
    EXPECT_EQ(Calls("/Parked"), 0);
}

TEST_F(ParkingTest, CornerPadsUnderASettlingBodyParkItAndReleaseItWhenItLeaves) {
    // Two pads 3 m apart; each one's hooks report its own index to the bay.
    std::string pads;
    for (int i = 0; i < 2; ++i) {
        const std::string index = std::to_string(i);
        pads += R"(, {"name": "Marker)" + index + R"(", "position": [)" + std::to_string(i * 3 - 1.5) +
                R"(, 0.25, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 0.5, 1]},
                  {"type": "SimpleTrigger", "layerToDetect": 1,
                   "onTriggerEnter": [{"target": "/Bay", "type": "Parking", "method": "Trig", "arg": )" +
                index + R"(}],
                   "onTriggerExit": [{"target": "/Bay", "type": "Parking", "method": "NonTrig", "arg": )" +
                index + "}]}]}";
    }
    Open(Bay(2, pads) + R"(,
      {"name": "Car", "tag": "Player", "position": [0, 2, 0],
       "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [4.2, 1, 1.8]}]})");
    EXPECT_EQ(log.Count("content:"), 0);
    RunFor(2.0);
    EXPECT_EQ(Lot().isTriggered, (std::vector<bool>{true, true}));
    EXPECT_EQ(Calls("/Parked"), 1);

    Object("/Car").SetActive(false);
    EXPECT_EQ(Lot().isTriggered, (std::vector<bool>{false, false}));
    Object("/Car").SetActive(true);
    RunFor(0.5);
    EXPECT_EQ(Calls("/Parked"), 2);
}

TEST_F(ParkingTest, TheDrivenVehicleCountsOnlyOnceItStandsStillOverEveryMarker) {
    struct Case {
        const char* what;
        float kmh;          // while it covers the markers
        bool leavesFirst;   // a marker is freed again before it stops
        int parkedRolling;  // reports while it rolls
        int parkedStopped;  // reports once it has stopped
    };
    const Case cases[] = {
        {"rolling over the bay at 20 km/h", 20.0f, false, 0, 1},
        {"creeping in at 1 km/h", 1.0f, false, 1, 1},
        {"driven on out of the bay before it stops", 20.0f, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Bay(2) + R"(,
          {"name": "Vehicles", "components": [{"type": "VehicleSceneManager", "activePlayerVehicle": "/Car"}]},
          {"name": "Car", "tag": "Player", "components": [{"type": "Rigidbody", "useGravity": false},
                                                         {"type": "CarController"}]})");
        Rigidbody& body = *Object("/Car").GetComponent<Rigidbody>();
        body.SetVelocity({c.kmh / 3.6f, 0.0f, 0.0f});
        Lot().Trig(0);
        Lot().Trig(1);
        Step(10);
        EXPECT_EQ(Calls("/Parked"), c.parkedRolling);
        if (c.leavesFirst) Lot().NonTrig(1);
        body.SetVelocity(glm::vec3(0.0f));
        Step(2);
        EXPECT_EQ(Calls("/Parked"), c.parkedStopped);
        EXPECT_EQ(Object("/Bay/Victory").activeSelf(), c.parkedStopped > 0);
    }
}

}  // namespace
}  // namespace dd
