// Pickable and DropArea: a load eased onto the hook over a second with its hook one frame after it settles, or
// placed at once without it; a released load, the zone's child 4, eased into the zone, and a second release that
// moves nothing new.
#include <gtest/gtest.h>

#include "crane/DropArea.h"
#include "crane/Pickable.h"
#include "missions/MissionWorld.h"
#include "platform/engine/object/Transform.h"

namespace dd {
namespace {

class LiftTargetsTest : public MissionWorldTest {
protected:
    void OpenTargets() {
        Open(R"(,
          {"name": "Picked", "components": [{"type": "Probe"}]},
          {"name": "Dropped", "components": [{"type": "Probe"}]},
          {"name": "Mount", "position": [0, 6, 0]},
          {"name": "Load", "position": [3, 0, 0], "rotation": [0, 90, 0], "components": [{"type": "Pickable",
            "targetPosition": [0, -2, 0], "targetRotation": [0, 0, 0], "targetScale": [1, 1, 1],
            "onPick": [{"target": "/Picked", "type": "Probe", "method": "Reward"}]}]},
          {"name": "Zone", "position": [10, 0, 0], "components": [{"type": "DropArea",
            "targetPosition": [0, 0.5, 0], "targetRotation": [0, 45, 0], "targetScale": [1, 1, 1],
            "onDrop": [{"target": "/Dropped", "type": "Probe", "method": "Reward"}]}],
           "children": [{"name": "ForDirection"}, {"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    }
    Transform& load() { return *_load; }
    Transform* _load = nullptr;
};

TEST_F(LiftTargetsTest, AGrippedLoadEasesOntoTheHookOverASecondAndItsHookFiresTheFrameAfter) {
    OpenTargets();
    _load = &Object("Load").transform();
    load().SetParent(&Object("Mount").transform(), true);
    load().GetComponent<Pickable>()->SetPickablePositionInLifter(false);
    // The first step at once: a fraction of the way, the fraction of the second passed (one frame).
    const float firstStep = glm::distance(load().localPosition(), glm::vec3(3, -6, 0));
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 0.1f * glm::distance(glm::vec3(3, -6, 0), glm::vec3(0, -2, 0)));
    RunFor(0.2);
    EXPECT_GT(glm::distance(load().localPosition(), glm::vec3(0, -2, 0)), 0.1f);  // not there yet
    EXPECT_EQ(Calls("Picked"), 0);
    // 60 frames make the second: the pose is exact in the last, and the hook fires in the next.
    int frames = 0;
    while (load().localPosition() != glm::vec3(0, -2, 0) && frames < 120) Step(1), ++frames;
    EXPECT_EQ(load().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Calls("Picked"), 0);
    Step(1);
    EXPECT_EQ(Calls("Picked"), 1);
    RunFor(1.0);
    EXPECT_EQ(Calls("Picked"), 1);
}

TEST_F(LiftTargetsTest, AnInstantPlacementSetsThePoseAtOnceAndFiresNoHook) {
    OpenTargets();
    _load = &Object("Load").transform();
    load().SetParent(&Object("Mount").transform(), true);
    load().GetComponent<Pickable>()->SetPickablePositionInLifter(true);
    EXPECT_EQ(load().localPosition(), glm::vec3(0, -2, 0));
    RunFor(2.0);
    EXPECT_EQ(Calls("Picked"), 0);
}

TEST_F(LiftTargetsTest, AReleasedLoadSettlesInTheZoneAndASecondReleaseEasesTheFirstAgain) {
    OpenTargets();
    Transform& zone = Object("Zone").transform();
    _load = &Object("Load").transform();
    load().SetParent(&zone, true);
    ASSERT_EQ(&zone.GetChild(DropArea::kReleasedChild), &load());
    zone.GetComponent<DropArea>()->SetObjectPositionInDropArea();
    RunFor(1.1);
    EXPECT_EQ(load().localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_NEAR(load().localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(Calls("Dropped"), 1);

    // A second load becomes child 5; the zone eases child 4, the first load, again.
    Transform& second = Object("Mount").transform();
    second.SetParent(&zone, true);
    zone.GetComponent<DropArea>()->SetObjectPositionInDropArea();
    RunFor(1.1);
    EXPECT_EQ(second.position(), glm::vec3(0, 6, 0));
    EXPECT_EQ(Calls("Dropped"), 2);
}

}  // namespace
}  // namespace dd
