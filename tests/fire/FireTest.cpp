// Fires, their group and the water cannon: each hit takes one from a fire's health and the same off its flame's
// scale, and the last hit puts it out; a group's hook runs when the last listed fire goes out, once, whatever the
// order; the water jet's particles damage what is tagged "Fire" only, and its spray flows with it and damages
// nothing; the cannon turns to its target a frame after
// it starts, the water follows half a second later, and the joystick pitches the nozzle within its limits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fire/FireFighter.h"
#include "fire/FirePoint.h"
#include "missions/MissionWorld.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/ParticleSystem.h"

namespace dd {
namespace {

// A table row's name, for its test's name and its printed parameter.
template <class Case>
std::string NameOf(const testing::TestParamInfo<Case>& test) {
    return test.param.name;
}
template <class Case>
void PrintCase(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FireTest : public MissionWorldTest {
protected:
    // A group of fires A and B (flames of local scale `flame`) whose handler lists `listed` and calls /Ended.
    void OpenFires(int health, float flame, const std::string& listed) {
        auto fire = [&](const char* name, int x) {
            return std::string(R"({"name": ")") + name + R"(", "tag": "Fire", "position": [)" + std::to_string(x) +
                   R"(, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "FirePoint",
                   "fireHealth": )" +
                   std::to_string(health) + R"(}], "children": [{"name": "Flame", "scale": [)" + std::to_string(flame) +
                   "," + std::to_string(flame) + "," + std::to_string(flame) + "]}]}";
        };
        Open(R"(, {"name": "Ended", "components": [{"type": "Probe"}]},
          {"name": "Fires", "components": [{"type": "FireHandler", "firePoints": [)" +
             listed + R"(], "onFireEnds": [{"target": "/Ended", "type": "Probe", "method": "Reward"}]}],
           "children": [)" +
             fire("A", -10) + "," + fire("B", 10) + "]}");
    }
    // Taken while the fire burns: an extinguished fire's object is inactive, and no longer found by its path.
    FirePoint& Fire(const char* name) {
        FirePoint*& fire = std::string(name) == "A" ? _a : _b;
        if (!fire) fire = Object(std::string("/Fires/") + name).GetComponent<FirePoint>();
        return *fire;
    }
    void Hit(const char* name, int hits) {
        for (int i = 0; i < hits; ++i) Fire(name).DecreaseHealth();
    }
    FirePoint* _a = nullptr;
    FirePoint* _b = nullptr;
};

struct DamageCase {
    const char* name;
    int health;
    float flame;
    int hits;
    int healthLeft;
    float flameLeft;
    bool out;
};
void PrintTo(const DamageCase& c, std::ostream* os) { PrintCase(c, os); }

class FireDamageTest : public FireTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(FireDamageTest, EachHitTakesOneFromTheHealthAndTheSameShareOffTheFlame) {
    const DamageCase& c = GetParam();
    OpenFires(c.health, c.flame, R"("/Fires/A")");
    FirePoint& fire = Fire("A");
    Transform& flame = fire.transform().GetChild(0);
    Hit("A", c.hits);
    EXPECT_EQ(fire.fireHealth, c.healthLeft);
    EXPECT_NEAR(flame.localScale().x, c.flameLeft, 1e-4f);
    EXPECT_NEAR(flame.localScale().y, c.flameLeft, 1e-4f);
    EXPECT_EQ(fire.IsFireExtinguished(), c.out);
    EXPECT_EQ(fire.gameObject().activeSelf(), !c.out);
}

INSTANTIATE_TEST_SUITE_P(Hits, FireDamageTest,
                         testing::Values(DamageCase{"HalfWay", 20, 2.0f, 10, 10, 1.0f, false},
                                         DamageCase{"OneShort", 20, 2.0f, 19, 1, 0.1f, false},
                                         DamageCase{"TheLastHit", 20, 2.0f, 20, 0, 0.0f, true},
                                         DamageCase{"HitsOnAnOutFireAreIgnored", 20, 2.0f, 30, 0, 0.0f, true},
                                         DamageCase{"ASmallFire", 4, 1.0f, 3, 1, 0.25f, false}),
                         NameOf<DamageCase>);

struct GroupCase {
    const char* name;
    const char* listed;              // the handler's firePoints
    std::vector<const char*> order;  // fires put out, one after the other
    std::vector<int> ended;          // the hook's calls after each
};
void PrintTo(const GroupCase& c, std::ostream* os) { PrintCase(c, os); }

class FireGroupTest : public FireTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(FireGroupTest, TheHookRunsWhenTheLastListedFireGoesOut) {
    const GroupCase& c = GetParam();
    OpenFires(3, 1.0f, c.listed);
    for (size_t i = 0; i < c.order.size(); ++i) {
        Hit(c.order[i], 3);
        EXPECT_EQ(Calls("/Ended"), c.ended[i]) << "after " << c.order[i];
    }
    Hit("A", 5);  // more water on what is out changes nothing
    EXPECT_EQ(Calls("/Ended"), c.ended.back());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, FireGroupTest,
    testing::Values(GroupCase{"BothListedAThenB", R"("/Fires/A", "/Fires/B")", {"A", "B"}, {0, 1}},
                    GroupCase{"BothListedBThenA", R"("/Fires/A", "/Fires/B")", {"B", "A"}, {0, 1}},
                    GroupCase{"AnEmptyListEndsAtEveryFireOut", "", {"A", "B"}, {1, 2}},
                    GroupCase{"AnUnlistedFireOutFirstEndsNothing", R"("/Fires/A")", {"B", "A"}, {0, 1}},
                    GroupCase{"AnUnlistedFireOutLastEndsAgain", R"("/Fires/A")", {"A", "B"}, {1, 2}}),
    NameOf<GroupCase>);

// A jet from 6 m off, straight at a box: water on a fire damages it, on anything else nothing.
TEST_F(FireTest, TheWaterJetDamagesOnlyWhatIsTaggedFire) {
    for (const char* tag : {"Fire", "Untagged"}) {
        SCOPED_TRACE(tag);
        Open(std::string(R"(, {"name": "Target", "tag": ")") + tag + R"(", "position": [0, 2, 0], "components": [
            {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "FirePoint", "fireHealth": 1000}],
            "children": [{"name": "Flame"}]},
          {"name": "Jet", "position": [0, 2, -6], "components": [{"type": "ParticleSystem", "emissionRate": 30,
            "startSpeed": 20, "spreadAngle": 0, "gravityModifier": 0}, {"type": "WaterEffect"}]})");
        RunFor(1.0);
        const int health = Object("/Target").GetComponent<FirePoint>()->fireHealth;
        if (std::string(tag) == "Fire") EXPECT_LT(health, 1000 - 20);
        else EXPECT_EQ(health, 1000);
        world.Find("/Target")->SetActive(false);
        world.Find("/Jet")->SetActive(false);
    }
}

// A jet that emits nothing itself, aimed at a fire, with its spray: the spray plays and stops with the jet, and its
// water on the fire takes nothing from its health.
TEST_F(FireTest, TheSprayFlowsWithTheJetAndPutsOutNothing) {
    Open(R"(, {"name": "Target", "tag": "Fire", "position": [0, 2, 0], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "FirePoint", "fireHealth": 1000}],
        "children": [{"name": "Flame"}]},
      {"name": "Jet", "position": [0, 2, -6], "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 0},
        {"type": "WaterEffect", "spray": "/Jet/Spray"}],
       "children": [{"name": "Spray", "components": [{"type": "ParticleSystem", "playOnAwake": false,
        "emissionRate": 60, "startSpeed": 20, "spreadAngle": 0, "gravityModifier": 0}]}]})");
    auto& jet = *Object("/Jet").GetComponent<ParticleSystem>();
    const auto& spray = *Object("/Jet/Spray").GetComponent<ParticleSystem>();
    EXPECT_FALSE(spray.isPlaying());
    jet.Play();
    Step(1);
    EXPECT_TRUE(spray.isPlaying());
    RunFor(1.0);
    EXPECT_TRUE(spray.isPlaying());
    EXPECT_FALSE(spray.particles().empty()) << "the spray is flying at the fire";
    EXPECT_EQ(Object("/Target").GetComponent<FirePoint>()->fireHealth, 1000);
    jet.Stop();
    Step(1);
    EXPECT_FALSE(spray.isPlaying());
}

class CannonTest : public FireTest {
protected:
    void OpenCannon(float xMin, float xMax, float startPitch) {
        Open(
            R"(, {"name": "Truck", "components": [{"type": "FireFighter", "rotationSpeed": 2, "xMin": )" +
            std::to_string(xMin) + R"(, "xMax": )" + std::to_string(xMax) +
            R"(, "waterEffect": "/Truck/Base/Nozzle", "baseTransform": "/Truck/Base", "pumpTransform": "/Truck/Base/Nozzle"}],
            "children": [{"name": "Base", "children": [{"name": "Nozzle", "rotation": [)" +
            std::to_string(startPitch) +
            R"(, 0, 0], "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]},
          {"name": "Target", "position": [10, 0, 10]})");
        cannon = Object("/Truck").GetComponent<FireFighter>();
    }
    float Pitch() {
        float x = Object("/Truck/Base/Nozzle").transform().localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    FireFighter* cannon = nullptr;
};

TEST_F(CannonTest, StartedAtATargetTheBaseSnapsRoundAFrameLaterAndTheWaterFlowsHalfASecondAfter) {
    OpenCannon(-20, 10, 0);
    cannon->StartFireFighting(&Object("/Target"));
    Transform& base = Object("/Truck/Base").transform();
    EXPECT_NEAR(base.localEulerAngles().y, 0.0f, 1e-3f);
    Step(1);
    EXPECT_NEAR(base.localEulerAngles().y, 45.0f, 1e-3f);
    RunFor(0.4);
    EXPECT_FALSE(cannon->IsFireFighting());
    EXPECT_FALSE(Object("/Truck/Base/Nozzle").GetComponent<ParticleSystem>()->isPlaying());
    RunFor(0.2);
    EXPECT_TRUE(cannon->IsFireFighting());
    EXPECT_TRUE(Object("/Truck/Base/Nozzle").GetComponent<ParticleSystem>()->isPlaying());
    cannon->EndFireFighting();
    EXPECT_FALSE(Object("/Truck/Base/Nozzle").GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(cannon->IsFireFighting());  // the aiming goes on, as it is meant to
}

struct AimCase {
    const char* name;
    float xMin, xMax, startPitch, vertical;
    int frames;
    float pitch;
};
void PrintTo(const AimCase& c, std::ostream* os) { PrintCase(c, os); }

class CannonAimTest : public CannonTest, public testing::WithParamInterface<AimCase> {};

TEST_P(CannonAimTest, TheJoystickPitchesTheNozzleWithinItsLimitsAndTurnsTheBase) {
    const AimCase& c = GetParam();
    OpenCannon(c.xMin, c.xMax, c.startPitch);
    cannon->startFighting = true;
    Input::SetAxis(Axis::Vertical, c.vertical);
    Input::SetAxis(Axis::Horizontal, 1.0f);
    Step(c.frames);
    Input::SetAxis(Axis::Vertical, 0.0f);
    Input::SetAxis(Axis::Horizontal, 0.0f);
    EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
    EXPECT_NEAR(Object("/Truck/Base").transform().localEulerAngles().y, 2.0f * c.frames, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Aim, CannonAimTest,
                         testing::Values(AimCase{"UpRaisesTheJet", -20, 10, 0, 1, 5, -10},
                                         AimCase{"DownLowersItToTheLimit", -20, 10, 0, -1, 10, 10},
                                         AimCase{"UpStopsAtTheUpperLimit", -20, 10, 0, 1, 20, -20},
                                         AimCase{"NoLimitsKeepTheNozzleLevel", 0, 0, 0, 1, 5, 0},
                                         AimCase{"A350PitchIsMinusTenBeforeTheStep", -20, 10, 350, -1, 1, -8}),
                         NameOf<AimCase>);

}  // namespace
}  // namespace dd
