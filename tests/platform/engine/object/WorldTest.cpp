// World: the order of one frame, the number of fixed steps per frame, destruction at the end of the
// frame, and finding objects. Frames are stepped by hand at fixed frame times.
#include "platform/engine/object/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/object/Ref.h"
#include "support/Recorder.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;

TEST_F(WorldTest, AFrameRunsItsStepsInOrder) {
    world.hooks.input = [this] { log.push_back("input"); };
    world.hooks.physicsStep = [this](float step) {
        EXPECT_FLOAT_EQ(step, 0.02f);
        log.push_back("physics");
    };
    world.hooks.render = [this] { log.push_back("render"); };
    Recorder& a = GameObject::Create("A").AddComponent<Recorder>(log);
    a.onStart = [](Recorder& r) {
        r.Invoke(&Recorder::Ping, 0.05f);
        r.StartCoroutine(r.Tick(1));
    };
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable"));

    log.clear();
    Step(1, 0.05);  // two fixed steps, but A has not started yet
    EXPECT_THAT(log, ElementsAre("input", "physics", "physics", "A.Start", "A.Update", "A.LateUpdate", "render"));

    log.clear();
    Step(1, 0.05);  // 0.01 s left over + 0.05 s: three fixed steps; the call is due; the routine's frame has passed
    EXPECT_THAT(log, ElementsAre("input", "A.FixedUpdate", "physics", "A.FixedUpdate", "physics", "A.FixedUpdate",
                                 "physics", "A.Update", "A.Ping", "A.Routine", "A.LateUpdate", "render"));
}

TEST(WorldFixedStepTest, StepsPerFrameFollowGameTimeInFixedSteps) {
    struct Case {
        double frameTime;
        std::vector<int> steps;  // per frame, from the first frame on
    };
    const Case cases[] = {
        {1.0 / 60.0, {0, 1, 1, 1, 1, 1, 0, 1}},  // 0.0167 s frames: a step most frames, none every sixth
        {0.02, {1, 1, 1, 1}},
        {0.01, {0, 1, 0, 1}},
        {0.05, {2, 3, 2, 3}},
        {0.3, {8, 8, 8}},  // a stall is capped at maxFixedStepsPerFrame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        CallLog log;
        RunServices run{RunDescription::WorldOnly(&TestTypes())};
        World& world = run.world();
        GameObject::Create("A").AddComponent<Recorder>(log);
        int physicsSteps = 0;
        world.hooks.physicsStep = [&physicsSteps](float) { ++physicsSteps; };
        world.Frame(0.0);  // starts A without advancing game time
        std::vector<int> fixedUpdates, physics;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            log.clear();
            physicsSteps = 0;
            world.Frame(c.frameTime);
            fixedUpdates.push_back(static_cast<int>(Only(log, "FixedUpdate").size()));
            physics.push_back(physicsSteps);
        }
        EXPECT_EQ(fixedUpdates, c.steps);
        EXPECT_EQ(physics, c.steps);
    }
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& doomed = GameObject::Create("Doomed");
    Recorder& doomedRecorder = doomed.AddComponent<Recorder>(log);
    GameObject& child = GameObject::Create("Child", &doomed.transform());
    Gauge& childGauge = child.AddComponent<Gauge>();
    Recorder& watcher = GameObject::Create("Watcher").AddComponent<Recorder>(log);
    const Ref<GameObject> doomedRef = &doomed;
    const Ref<Recorder> recorderRef = &doomedRecorder;
    const Ref<GameObject> childRef = &child;
    const Ref<Gauge> childGaugeRef = &childGauge;
    Step(1, 0.02);  // 0.02 s frames: one fixed step each from here on
    log.clear();

    bool aliveInLateUpdate = false;
    watcher.onUpdate = [&](Recorder&) {
        if (doomedRef) Destroy(*doomedRef);
    };
    watcher.onLateUpdate = [&](Recorder&) {
        aliveInLateUpdate = doomedRef && recorderRef && childRef && childGaugeRef && doomed.activeInHierarchy();
    };
    Step(1, 0.02);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_THAT(log, ElementsAre("Doomed.FixedUpdate", "Watcher.FixedUpdate", "Doomed.Update", "Watcher.Update",
                                 "Doomed.LateUpdate", "Watcher.LateUpdate", "Doomed.OnDisable", "Doomed.OnDestroy"));
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childGaugeRef);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    EXPECT_NE(world.Find("Watcher"), nullptr);
}

TEST_F(WorldTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("Truck");
    Recorder& recorder = object.AddComponent<Recorder>(log);
    const Ref<Recorder> recorderRef = &recorder;
    const Ref<GameObject> objectRef = &object;
    Destroy(recorder);
    EXPECT_TRUE(recorderRef);
    Step();
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(log, ElementsAre("Truck.Awake", "Truck.OnEnable", "Truck.Start", "Truck.Update", "Truck.LateUpdate",
                                 "Truck.OnDisable", "Truck.OnDestroy"));
}

TEST_F(WorldTest, FindObjectOfTypeFindsTheFirstActiveOne) {
    EXPECT_EQ(FindObjectOfType<Gauge>(), nullptr);
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<Gauge>();
    off.SetActive(false);
    GameObject& holder = GameObject::Create("Holder");
    Gauge& inner = GameObject::Create("Inner", &holder.transform()).AddComponent<Gauge>();
    Gauge& later = GameObject::Create("Later").AddComponent<Gauge>();

    EXPECT_EQ(FindObjectOfType<Gauge>(), &inner);  // depth first: a child comes before the next root
    holder.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Gauge>(), &later);
    later.gameObject().SetActive(false);
    EXPECT_EQ(FindObjectOfType<Gauge>(), nullptr);
    off.SetActive(true);
    EXPECT_EQ(FindObjectOfType<Gauge>(), off.GetComponent<Gauge>());
}

}  // namespace
}  // namespace dd
