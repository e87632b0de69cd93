// CraneControls and LifterDetector on a small crane standing at the origin: manual control and its limits, the
// approach's stages in order and its end when the marker is out of reach, the grip, release and return, the
// liftable list, and what the boom-tip detector reports to the driven vehicle's crane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crane/CraneControls.h"
#include "crane/DropArea.h"
#include "crane/LifterDetector.h"
#include "level/GamePlayManager.h"
#include "level/LevelBasedParams.h"
#include "missions/MissionWorld.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "support/Program.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// The crane: turntable at the origin turned 40 degrees, boom 5 m up pointing along the turntable's -z, tip 4 m out.
// The load's marker is 10 m south of the turntable at the tip's height (or `markerHeight`), turned 30 degrees.
std::string Scene(float markerHeight = 5.0f, const std::string& loadTag = "Pickable", int loadLayer = 0) {
    return R"(,
      {"name": "GamePlayManager", "components": [{"type": "GamePlayManager"}]},
      {"name": "Crane", "components": [
        {"type": "VehicleControl"},
        {"type": "Animator", "enabled": false, "controller": "Animations/TestCrane"},
        {"type": "CraneControls", "craneAnimator": ".", "rotator": "Turntable", "scaler": "Turntable/Boom",
         "lifterRotator": "Turntable/Boom/Tip/HookHead", "detector": "Turntable/Boom/Tip/HookHead/Block/Detector",
         "objectsToLiftList": [{"asset": "Loads/Crate"}]}],
       "children": [{"name": "Turntable", "rotation": [0, 40, 0], "children": [
         {"name": "Boom", "position": [0, 5, 0], "children": [
           {"name": "Tip", "position": [0, 0, -4], "children": [
             {"name": "HookHead", "children": [{"name": "Block", "position": [0, -1, 0], "children": [
               {"name": "Detector", "active": false, "components": [
                 {"type": "MeshRenderer", "shape": "Box", "size": [1, 1, 1], "sharedMaterial": "Materials/Plain"},
                 {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
                 {"type": "LifterDetector", "tagsToDetect": ["Pickable", "DropArea", "Other"],
                  "layerToDetect": -1}]}]}]}]}]}]}]},
      {"name": "Load", "tag": ")" +
           loadTag + R"(", "layer": )" + std::to_string(loadLayer) +
           R"(, "position": [0, 0, -10], "rotation": [0, 30, 0],
       "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [2, 2, 2]},
                      {"type": "Pickable", "targetPosition": [0, -1, 0]}],
       "children": [{"name": "ForDirection", "position": [0, )" +
           std::to_string(markerHeight) + R"(, 0]}]},
      {"name": "Zone", "tag": "DropArea", "position": [6, 0, -10], "components": [{"type": "DropArea"}],
       "children": [{"name": "ForDirection", "position": [0, 5, 0]}, {"name": "A"}, {"name": "B"}, {"name": "C"}]})";
}

class CraneControlsTest : public MissionWorldTest {
protected:
    CraneControlsTest() {
        WriteFile(content.Path(), "Animations/TestCrane.json", R"({"type": "AnimatorController", "states": [
            {"name": "Idle", "length": 1}, {"name": "LiftObject", "length": 1}, {"name": "DropObject", "length": 1},
            {"name": "ObjectLifted", "length": 1}]})");
        WriteFile(content.Path(), "Materials/Plain.json", R"({"type": "Material", "color": [1, 1, 1]})");
        WriteFile(content.Path(), "Loads/Crate.json", R"({"name": "Crate", "tag": "Pickable", "components": [
            {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Pickable", "targetPosition": [0, -2, 0]}],
            "children": [{"name": "ForDirection"}]})");
    }
    ~CraneControlsTest() override { Input::Reset(); }

    void OpenCrane(float markerHeight = 5.0f, const std::string& more = "") {
        Open(Scene(markerHeight) + more);
        Flow().currentVehicle = world.Find("Crane")->GetComponent<VehicleControl>();
        Step(1);
    }
    GamePlayManager& Flow() { return *world.Find("GamePlayManager")->GetComponent<GamePlayManager>(); }
    CraneControls& Crane() { return *world.Find("Crane")->GetComponent<CraneControls>(); }
    Transform& Part(const std::string& path) { return world.Find("Crane/Turntable" + path)->transform(); }
    Transform& Turntable() { return Part(""); }
    Transform& Boom() { return Part("/Boom"); }
    Transform& Hook() { return Part("/Boom/Tip/HookHead"); }
    Animator& CraneAnimator() { return *world.Find("Crane")->GetComponent<Animator>(); }
    GameObject& Load() { return *world.Find("Load"); }
    float Yaw(const Transform& t) { return Transform::ToEuler(t.rotation()).y; }
    // Aims at the load as the detector would report it, and presses the action button.
    void PressActionOnLoad() {
        Crane().SetLifterTargetObject(&Load());
        Crane().canLift = true;
        Crane().LiftObject();
    }
};

TEST_F(CraneControlsTest, TheJoystickTurnsAndTelescopesUntilTheBoomIsWithinAHairOfItsRestLength) {
    struct Case {
        float boomLength;  // local z scale before the step
        float vertical;
        float lengthAfterOneStep;
    };
    // Retracting stops within 0.05 of the rest length; extending has no limit; no deflection still resets x and y.
    const Case cases[] = {
        {1.04f, -1.0f, 1.04f}, {1.055f, -1.0f, 1.045f}, {1.0f, 1.0f, 1.01f}, {40.0f, 1.0f, 40.01f}, {2.0f, 0.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boomLength);
        OpenCrane();
        Crane().StartLifting();
        Boom().SetLocalScale({3.0f, 2.0f, c.boomLength});
        Input::SetAxis(Axis::Vertical, c.vertical);
        Input::SetAxis(Axis::Horizontal, 1.0f);
        const float yaw = Turntable().localEulerAngles().y;
        Crane().FixedUpdate();  // one physics step
        EXPECT_NEAR(Boom().localScale().z, c.lengthAfterOneStep, 1e-5f);
        if (c.lengthAfterOneStep != c.boomLength || c.vertical >= 0.0f) {
            EXPECT_EQ(Boom().localScale().x, 1.0f);
            EXPECT_EQ(Boom().localScale().y, 1.0f);
            // The tip keeps unit world scale, so what hangs from it is never stretched.
            EXPECT_NEAR(Part("/Boom/Tip").lossyScale().z, 1.0f, 1e-4f);
        }
        EXPECT_NEAR(Turntable().localEulerAngles().y, yaw - 1.5f, 1e-3f);  // the stick turns it in every case
    }
}

TEST_F(CraneControlsTest, ActionWithNothingDetectedLeavesTheCraneAiming) {
    OpenCrane();
    Crane().StartLifting();
    Crane().LiftObject();
    Step(5);
    EXPECT_TRUE(Crane().startLifting);
    EXPECT_TRUE(world.Find("Crane/Turntable/Boom/Tip/HookHead/Block/Detector")->activeSelf());
    EXPECT_NEAR(Turntable().localEulerAngles().y, 40.0f, 1e-3f);
}

// Frame by frame, which part moved: the turntable turns, then the boom telescopes, then the hook head turns, then
// the animator plays the pick-up; each stage ends exactly on its target.
TEST_F(CraneControlsTest, TheApproachTurnsTelescopesAndTurnsTheHookInThatOrderThenPlaysThePickUp) {
    OpenCrane();
    PressActionOnLoad();
    EXPECT_FALSE(Crane().startLifting);
    std::vector<std::string> stages;
    glm::quat turntable = Turntable().rotation(), hook = Hook().localRotation();
    float boom = Boom().localScale().z;
    for (int frame = 0; frame < 600 && !CraneAnimator().enabled(); ++frame) {
        Step(1);
        std::string moved;
        if (glm::dot(turntable, Turntable().rotation()) < 1.0f - 1e-7f) moved += "turntable";
        if (Boom().localScale().z != boom) moved += "boom";
        if (glm::dot(hook, Hook().localRotation()) < 1.0f - 1e-7f) moved += "hook";
        if (!moved.empty() && (stages.empty() || stages.back() != moved)) stages.push_back(moved);
        turntable = Turntable().rotation();
        hook = Hook().localRotation();
        boom = Boom().localScale().z;
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"turntable", "boom", "hook"}));
    EXPECT_NEAR(Yaw(Turntable()), 0.0f, 1e-3f);  // facing away from the marker: the boom points at it
    EXPECT_NEAR(Yaw(Hook()), 30.0f, 1e-3f);      // the marker's heading
    const glm::vec3 tip = Part("/Boom/Tip").position();
    EXPECT_LE(glm::distance(tip, glm::vec3(0, 5, -10)), CraneControls::kReach);
    EXPECT_GT(glm::distance(tip, glm::vec3(0, 5, -10)), CraneControls::kReach - 2 * 4 * 0.01f);  // a step past it
    EXPECT_EQ(CraneAnimator().currentStateName(), "LiftObject");
    EXPECT_TRUE(Crane().hasLifted);
}

// A second zone west of the load, its marker at the tip's height; `forLoad` names the one load it is for, `extra`
// adds a released load of earlier (a fifth child). Each zone has a trigger for the detector to touch.
std::string Zone(const std::string& name, float x, const std::string& forLoad = "", bool extra = false) {
    return R"(,
      {"name": ")" +
           name + R"(", "tag": "DropArea", "position": [)" + std::to_string(x) + R"(, 0, -10],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
                      {"type": "DropArea")" +
           (forLoad.empty() ? "" : R"(, "forLoad": ")" + forLoad + "\"") + R"(}],
       "children": [{"name": "ForDirection", "position": [0, 5, 0]}, {"name": "A"}, {"name": "B"}, {"name": "C"})" +
           (extra ? R"(, {"name": "Earlier"})" : "") + "]}";
}

// The detector offers the crane what it can work with now: a load to an empty hook, a zone that takes the load it
// carries; a load while it carries one, a zone for another load or a zone already holding one stay unnoticed.
TEST_F(CraneControlsTest, TheDetectorOffersALoadToAnEmptyHookAndAZoneOnlyWhenItTakesTheCarriedLoad) {
    struct Case {
        const char* touched;
        const char* carried;  // empty: the hook is empty
        bool detected;
    };
    const Case cases[] = {{"Load", "", true},     {"Load", "Spare", false},  {"Any", "", false},
                          {"Any", "Load", true},  {"ForLoad", "Load", true}, {"ForLoad", "Spare", false},
                          {"Full", "Load", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.touched) + " carrying " + c.carried);
        OpenCrane(5.0f, Zone("Any", -6) + Zone("ForLoad", -12, "/Load") + Zone("Full", -18, "", true) +
                            R"(, {"name": "Spare", "tag": "Pickable", "components": [{"type": "Pickable"}],
                                  "children": [{"name": "ForDirection"}]})");
        Crane().StartLifting();
        if (*c.carried) {
            Crane().SetLiftedFlag(true);
            Crane().objectToLift = world.Find(c.carried);
        }
        auto& detector =
            *world.Find("Crane/Turntable/Boom/Tip/HookHead/Block/Detector")->GetComponent<LifterDetector>();
        GameObject& touched = *world.Find(c.touched);
        detector.OnTriggerEnter(*touched.GetComponent<Collider>());
        EXPECT_EQ(Crane().canLift, c.detected);
        EXPECT_EQ(Crane().dropArea.Get() == &touched || Crane().objectToLift.Get() == &touched, c.detected);
        Crane().canLift = true;
        detector.OnTriggerExit(*touched.GetComponent<Collider>());
        EXPECT_EQ(Crane().canLift, !c.detected);  // only what it noticed going makes it forget
    }
}

// With two zones in the scene, a set-down swings to the zone detected, which is where the load is released, not
// to the first zone of the scene.
TEST_F(CraneControlsTest, ASetDownAimsAtTheDetectedZoneNotTheFirstOneInTheScene) {
    OpenCrane(5.0f, Zone("West", -6));
    Crane().SetLiftedFlag(true);
    Crane().SetLifterDropArea(world.Find("West"));
    PressActionOnLoad();
    RunFor(1.05);
    // Facing away from the west zone's marker at (-6, 5, -10): the boom points at it.
    EXPECT_NEAR(Yaw(Turntable()), glm::degrees(std::atan2(6.0f, 10.0f)), 1e-2f);
}

TEST_F(CraneControlsTest, TheBoomDirectionSettingsChooseWhetherTheApproachExtendsOrShortens) {
    struct Case {
        const char* method;
        const char* axis;
        bool extends;
    };
    // The tip lies north of the marker (marker minus tip has a negative z) and east of it (a negative x).
    const Case cases[] = {{"first", "z", true}, {"second", "z", false}, {"first", "x", true},
                          {"first", "y", true}, {"first", "", true},    {"second", "x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.axis);
        OpenCrane();
        Turntable().SetLocalRotation(Transform::Euler({0, -40, 0}));  // tip at about (2.6, 5, -3.1)
        Crane().SetDirectionMethod(c.method);
        Crane().SetDirectionAxisForScaling(c.axis);
        PressActionOnLoad();
        RunFor(1.2);  // the turn, and a few boom steps
        EXPECT_EQ(Boom().localScale().z > 1.0f, c.extends);
        EXPECT_EQ(Boom().localScale().z < 1.0f, !c.extends);
    }
}

TEST_F(CraneControlsTest, AMarkerTheTipCannotReachEndsTheApproachWithOneLineAndGivesTheJoystickBack) {
    OpenCrane(12.0f);  // 7 m above the tip's line
    PressActionOnLoad();
    RunFor(6.0);
    const float stopped = Boom().localScale().z;
    EXPECT_NEAR(stopped, 2.5f, 0.03f);  // one step past the point closest to the marker
    RunFor(3.0);
    EXPECT_EQ(Boom().localScale().z, stopped);
    EXPECT_EQ(LogCount("CraneControls: the boom tip cannot reach \"Load\", it comes no closer than 7.0 m; "
                       "the crane is aimed again"),
              1);
    EXPECT_TRUE(Crane().startLifting);
    EXPECT_TRUE(world.Find("Crane/Turntable/Boom/Tip/HookHead/Block/Detector")->activeSelf());
    EXPECT_FALSE(Crane().hasLifted);
    EXPECT_FALSE(CraneAnimator().enabled());
}

TEST_F(CraneControlsTest, TheGripCarriesTheLoadOnTheHookTheReleaseHandsItToTheZoneAndTheReturnRestsTheCrane) {
    OpenCrane();
    GameObject& load = Load();  // no longer a root once gripped
    Crane().SetLifterTargetObject(&load);
    Boom().SetLocalScale({1, 1, 2});
    Crane().SetObjectParent();
    EXPECT_FALSE(load.GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(load.transform().parent(), &Part("/Boom/Tip/HookHead/Block"));
    RunFor(1.1);
    EXPECT_LT(glm::distance(load.transform().localPosition(), glm::vec3(0, -1, 0)), 1e-5f);

    Crane().SetLifterDropArea(world.Find("Zone"));
    Crane().DropLiftedObject();
    EXPECT_FALSE(Crane().objectToLift);
    EXPECT_EQ(&world.Find("Zone")->transform().GetChild(DropArea::kReleasedChild), &load.transform());

    Crane().BackToDefaultStateAfterLifting();
    RunFor(2.05);
    EXPECT_NEAR(Turntable().localEulerAngles().y, 0.0f, 1e-4f);
    EXPECT_EQ(Boom().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Part("/Boom/Tip").localScale(), glm::vec3(1.0f));
}

TEST_F(CraneControlsTest, ALoadFromTheListGoesStraightOntoTheHookOnlyWhenTheCraneHoldsOne) {
    OpenCrane();
    Crane().InstantiateLiftedObject(0);
    EXPECT_FALSE(Crane().objectToLift);
    Crane().SetLiftedFlag(true);
    Crane().InstantiateLiftedObject(3);
    EXPECT_EQ(LogCount("CraneControls: no liftable object 3"), 1);
    Crane().InstantiateLiftedObject(0);
    GameObject* crate = Crane().objectToLift.Get();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().parent(), &Part("/Boom/Tip/HookHead/Block"));
    EXPECT_EQ(crate->transform().localPosition(), glm::vec3(0, -2, 0));
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(CraneAnimator().currentStateName(), "ObjectLifted");
    RunFor(0.55);
    EXPECT_FALSE(CraneAnimator().enabled());
}

TEST_F(CraneControlsTest, TheLevelScriptSetsUpTheDrivenVehiclesCraneAndLogsAVehicleWithoutOne) {
    OpenCrane();
    LevelBasedParams level;
    level.SetCraneDirectionMethod("second");
    level.SetCraneScalingDirectionAxis("x");
    level.SetLifterTargetEulerAngle({1, 2, 3});
    level.SetLifterTargetScale({4, 5, 6});
    level.SetLiftedObject(0);
    EXPECT_EQ(Crane().directionMethod, "second");
    EXPECT_EQ(Crane().directionAxisForScaling, "x");
    EXPECT_EQ(Crane().targetEulerAngle, glm::vec3(1, 2, 3));
    EXPECT_EQ(Crane().targetScale, glm::vec3(4, 5, 6));
    EXPECT_TRUE(Crane().hasLifted);
    ASSERT_TRUE(Crane().objectToLift);
    EXPECT_EQ(Crane().objectToLift->name, "Crate (Clone)");

    Flow().currentVehicle = nullptr;
    level.SetLiftedObject(0);
    level.SetCraneDirectionMethod("first");
    EXPECT_EQ(LogCount("This vehicle has not crane controls"), 2);
    EXPECT_EQ(Crane().directionMethod, "second");
}

TEST_F(CraneControlsTest, TheDetectorReportsWhatPassesItsTagAndLayerFiltersToTheDrivenCrane) {
    struct Case {
        const char* tag;
        int layer;
        bool detected;
        bool becomesTarget;
    };
    // Layer 31 never matches; a detected object that is neither a load nor a zone still allows lifting.
    const Case cases[] = {{"Pickable", 0, true, true},
                          {"Pickable", 31, false, false},
                          {"Untagged", 0, false, false},
                          {"Other", 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.layer));
        Open(Scene(5.0f, c.tag, c.layer));
        Flow().currentVehicle = world.Find("Crane")->GetComponent<VehicleControl>();
        Step(1);
        Crane().StartLifting();
        // Swing the detector over the load: the tip 4 m out, over (0, 5, -10) once the boom reaches 10 m.
        Turntable().SetLocalRotation(glm::quat(1, 0, 0, 0));
        Boom().SetLocalScale({1, 1, 2.5f});
        Part("/Boom/Tip/HookHead/Block").SetLocalPosition({0, -4.5f, 0});
        RunFor(0.1);
        EXPECT_EQ(Crane().canLift, c.detected);
        EXPECT_EQ(Crane().objectToLift.Get() == &Load(), c.becomesTarget);
        const Color shown = world.Find("Crane/Turntable/Boom/Tip/HookHead/Block/Detector")
                                ->GetComponent<MeshRenderer>()
                                ->material()
                                .color;
        EXPECT_EQ(shown == Crane().detectionColor, c.detected);
        // Leaving recolours and forbids lifting, but the target stays.
        Part("/Boom/Tip/HookHead/Block").SetLocalPosition({0, 10, 0});
        RunFor(0.1);
        EXPECT_FALSE(Crane().canLift);
        EXPECT_EQ(Crane().objectToLift.Get() == &Load(), c.becomesTarget);
    }
}

}  // namespace
}  // namespace dd
