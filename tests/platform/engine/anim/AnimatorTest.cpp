// The animator at a fixed frame time (60 per second) with states read from a content file: the
// normalised time the percentage counters read, events calling methods by name exactly once per crossing
// (loops and replays included), tracks on children, and the lines that bad content gives.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/anim/AnimTypes.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/shell/RunServices.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the calls the animation makes, with the frame each came in.
class Probe : public Behaviour {
public:
    // Entries read "name argument@frame", in call order, so one list comparison checks which calls
    // came, their order and their frame.
    std::vector<std::string> calls;
    void Ring() { calls.push_back("Ring@" + std::to_string(Time::frameCount)); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n) + "@" + std::to_string(Time::frameCount)); }
    void Say(std::string text) { calls.push_back("Say " + text + "@" + std::to_string(Time::frameCount)); }
};

// A function-local static is built once and lives until the program ends, so the address each
// fixture passes to its run stays valid for every test.
const TypeRegistry& AnimTypes() {
    static TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterAnimTypes(r);
        // Events find methods by these strings. The three signatures cover no argument, an integer
        // and a text. "Fly" is left unregistered, which the bad-content test relies on.
        r.Component<Probe>("Probe")
            .Method("Ring", &Probe::Ring)
            .Method("Count", &Probe::Count)
            .Method("Say", &Probe::Say);
        return r;
    }();
    return registry;
}

// googletest builds a new fixture for each test, so every test starts with its own content
// directory, its own run and a null probe until Make is called.
class AnimatorTest : public ::testing::Test {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
    }
    // "Panel" with a probe and an animator for the states given, children "Bar" and "Icon";
    // the first state is playing, and the frame count is 0 when it starts.
    Animator& Make(const std::string& states) {
        // The states go in as raw JSON text, so a test can pass malformed entries. They end up
        // under "/states", the prefix of the locations in the expected log lines.
        WriteFile(content.Path(), "Anim/Panel.json", R"({"type": "AnimatorController", "states": )" + states + "}");
        GameObject& panel = GameObject::Create("Panel");
        // A borrowed pointer: the component belongs to the panel, so it must not be used once the
        // panel has been destroyed.
        probe = &panel.AddComponent<Probe>();
        GameObject& bar = GameObject::Create("Bar", &panel.transform());
        bar.AddComponent<RectTransform>();
        bar.AddComponent<Image>();
        GameObject::Create("Icon", &panel.transform());
        // The animator is added while the panel is inactive, so its controller is in place before
        // it is first enabled. Activating the panel below then starts the first state. Added to an
        // active panel, it would be enabled with no controller set.
        panel.SetActive(false);
        Animator& animator = panel.AddComponent<Animator>();
        animator.controller = Resources::LoadAsset<AnimatorController>("Anim/Panel");
        // An EXPECT and not an ASSERT, because googletest's fatal assertions return without a
        // value and so do not compile in a function that returns a reference.
        EXPECT_NE(animator.controller, nullptr);
        panel.SetActive(true);
        // Reset last, so that the first Step after Make is frame 1 and the numbers in the recorded
        // calls count frames since the state began.
        Time::frameCount = 0;
        return animator;
    }

    // The order of these members matters. The run is built from the path of the directory and the
    // world is a reference into the run, so each needs the one above it. Destruction goes in
    // reverse, so the run is gone before the directory is.
    TempDir content;
    RunServices run{RunDescription::WorldOver(&AnimTypes(), content.Path())};
    World& world = run.world();
    Probe* probe = nullptr;
};

TEST_F(AnimatorTest, NormalisedTimeIsZeroAtTheStartAndOneAtTheEndOfTheFirstPlay) {
    // Half a second is 30 frames; a finished state keeps counting, a loop counts its plays.
    for (const char* loop : {"false", "true"}) {
        SCOPED_TRACE(std::string("loop ") + loop);
        Animator& animator = Make(std::string(R"([{"name": "Count", "length": 0.5, "loop": )") + loop + "}]");
        // The first state is current as soon as Make returns, with its time at 0, before any frame
        // has run.
        EXPECT_EQ(animator.currentStateName(), "Count");
        EXPECT_EQ(animator.normalizedTime(), 0.0f);
        Step(1);
        EXPECT_NEAR(animator.normalizedTime(), 1.0f / 30.0f, 1e-6f);  // times are kept to a millionth
        Step(14);
        // 15 of 30 frames have run by now, as Step adds to the frames already played.
        EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
        Step(14);
        EXPECT_LT(animator.normalizedTime(), 1.0f);  // 99%: the counter is not done yet
        Step(1);
        // Exact equality matters here: thirty steps of 1/60 s must not add up to a hair under 1,
        // or code waiting for the time to reach 1 would see the end one frame late.
        EXPECT_EQ(animator.normalizedTime(), 1.0f);
        Step(15);
        EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.5f);
        // The object goes at the end of a frame, so one more step clears this panel away before
        // the next pass creates another.
        Destroy(animator.gameObject());
        Step(1);
    }
}

TEST_F(AnimatorTest, EventsCallTheirMethodOnceWhenTheirTimeIsCrossed) {
    // The events are listed out of time order: "done" at 1.0 comes first in the file yet is called
    // last. The two at 0.5 share a frame and keep their order in the file.
    Make(R"([{"name": "Loading", "length": 1.0, "events": [
        {"time": 1.0, "method": "Say", "argument": "done"},
        {"time": 0.0, "method": "Ring"},
        {"time": 0.5, "method": "Count", "argument": 50},
        {"time": 0.5, "method": "Count", "argument": 51},
        {"time": 0.51, "method": "Count", "argument": 52}]}])");
    // Twice the length of the state, so the second half shows that a finished state does not fire
    // its events again.
    Step(120);
    // Time 0 comes with the first update; 0.5 is reached on frame 30, 0.51 on 31 (30.6 frames), 1 on 60.
    EXPECT_THAT(probe->calls, ElementsAre("Ring@1", "Count 50@30", "Count 51@30", "Count 52@31", "Say done@60"));
}

TEST_F(AnimatorTest, ALoopFiresItsEventsOncePerPlayAcrossTheWrap) {
    Make(R"([{"name": "Shake", "length": 0.1, "loop": true, "events": [
        {"time": 0.0, "method": "Count", "argument": 0},
        {"time": 0.5, "method": "Count", "argument": 5},
        {"time": 1.0, "method": "Count", "argument": 10}]}])");
    Step(12);  // two plays of 6 frames
    // On frame 6 the end of one play and the start of the next fall together. The event at 1.0
    // belongs to the play that ends, so it comes before the one at 0.0, although the file lists
    // them the other way round.
    EXPECT_THAT(probe->calls, ElementsAre("Count 0@1", "Count 5@3", "Count 10@6", "Count 0@6", "Count 5@9",
                                          "Count 10@12", "Count 0@12"));
    // A frame longer than a play (a stall) still fires each crossed event once per play.
    probe->calls.clear();
    // 0.25 s on top of the 0.2 s played moves the time from 2 to 4.5. The 0.0 event at time 2
    // already fired on frame 12 and must not repeat, which leaves 2.5, 3 (end, then start), 3.5, 4
    // (end, then start) and 4.5: seven calls, all on frame 13.
    world.Frame(0.25);  // 2.5 plays: times 2 .. 4.5
    EXPECT_THAT(probe->calls, ElementsAre("Count 5@13", "Count 10@13", "Count 0@13", "Count 5@13", "Count 10@13",
                                          "Count 0@13", "Count 5@13"));
}

TEST_F(AnimatorTest, ReplayingFiresAgainOnlyWhenTheTimeIsCrossedAgain) {
    Animator& animator = Make(R"([
        {"name": "Idle", "length": 1.0},
        {"name": "Lift", "length": 1.0, "events": [{"time": 0.5, "method": "Ring"}]}])");
    // "Idle" is playing after Make. Switching before any frame has run means "Lift" starts at
    // frame 0, so its event at 0.5 falls on frame 30.
    animator.Play("Lift");
    Step(40);
    EXPECT_THAT(probe->calls, ElementsAre("Ring@30"));
    animator.Play("Lift");  // already playing: goes on
    Step(30);
    EXPECT_THAT(probe->calls, ElementsAre("Ring@30"));
    // 40 and 30 frames with no restart between them make 70 of 60. A Play that restarted the state
    // would give 0.5 here and a second Ring.
    EXPECT_NEAR(animator.normalizedTime(), 70.0f / 60.0f, 1e-6f);

    animator.Play("Idle");
    // One frame of "Idle" makes "Lift" no longer the current state, so the next Play starts it
    // anew. It also takes the frame count to 71, so the half-second mark of the replay falls on
    // frame 101.
    Step(1);
    animator.Play("Lift");  // from the start again: nothing fires for going back to 0
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    Step(29);
    EXPECT_THAT(probe->calls, ElementsAre("Ring@30"));
    Step(1);
    EXPECT_THAT(probe->calls, ElementsAre("Ring@30", "Ring@101"));
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldStatesEvents) {
    // Both events of "Open" are due on frame 30. The first switches the state, so "late", next in
    // the same batch, must be dropped. Probe registers no "Play", so the event has to reach a
    // method of another component on the panel.
    Animator& animator = Make(R"([
        {"name": "Open", "length": 1.0, "events": [
            {"time": 0.5, "method": "Play", "argument": "Close"},
            {"time": 0.5, "method": "Say", "argument": "late"}]},
        {"name": "Close", "length": 0.5, "events": [{"time": 0.0, "method": "Say", "argument": "closing"}]}])");
    Step(31);
    EXPECT_EQ(animator.currentStateName(), "Close");
    // The event at time 0 of "Close" waits for that state's own first update, on frame 31, and is
    // not called within the frame that made the switch.
    EXPECT_THAT(probe->calls, ElementsAre("Say closing@31"));
}

TEST_F(AnimatorTest, TracksMoveChildrenAndToggleTheirActiveState) {
    Animator& animator = Make(R"([{"name": "Show", "length": 1.0, "tracks": [
        {"path": "Icon", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [2, 0, 0]], [1, [2, 4, 0]]]},
        {"path": "Icon", "property": "scale", "keys": [[0.5, [1, 1, 1]], [1, [3, 3, 1]]]},
        {"path": "Icon", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
        {"path": "Bar", "property": "active", "keys": [[0, true], [0.5, false], [0.75, true]]},
        {"path": "Bar", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Bar", "property": "anchoredPosition", "keys": [[0, [0, -5]], [1, [100, -5]]]}]}])");
    // References taken once and kept through the test: the tracks change these objects in place
    // and do not replace them.
    Transform& icon = *animator.transform().Find("Icon");
    GameObject& bar = animator.transform().Find("Bar")->gameObject();
    struct Sample {
        int frame;
        glm::vec3 position, scale;
        float yaw;
        bool barActive;
        float alpha, barX;
    };
    // The frames must ascend, since the loop steps by the difference. At frame 45 the time is
    // 0.75, halfway between the last two keys of position and scale, giving y = 2 and scale 2.
    // Before its first key at 0.5 the scale holds that key's value. "active" does not blend: it is
    // still true on frame 29 and turns false on frame 30. Frame 90 lies past the end and keeps the
    // last pose.
    const Sample samples[] = {
        {15, {1, 0, 0}, {1, 1, 1}, 22.5f, true, 0.25f, 25},
        {29, {2 * 29 / 30.0f, 0, 0}, {1, 1, 1}, 43.5f, true, 29 / 60.0f, 29 * 100 / 60.0f},
        {30, {2, 0, 0}, {1, 1, 1}, 45, false, 0.5f, 50},
        {45, {2, 2, 0}, {2, 2, 1}, 67.5f, true, 0.75f, 75},
        {60, {2, 4, 0}, {3, 3, 1}, 90, true, 1.0f, 100},
        {90, {2, 4, 0}, {3, 3, 1}, 90, true, 1.0f, 100},
    };
    int frame = 0;
    for (const Sample& s : samples) {
        Step(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(glm::distance(icon.localPosition(), s.position), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(icon.localScale(), s.scale), 0.0f, 1e-4f);
        EXPECT_NEAR(icon.localEulerAngles().y, s.yaw, 1e-3f);
        EXPECT_EQ(bar.activeSelf(), s.barActive);
        EXPECT_NEAR(bar.GetComponent<Image>()->color.a, s.alpha, 1e-5f);
        EXPECT_NEAR(bar.GetComponent<RectTransform>()->anchoredPosition.x, s.barX, 1e-3f);
        EXPECT_EQ(bar.GetComponent<RectTransform>()->anchoredPosition.y, -5.0f);
    }
    // A finished state has written its last pose and leaves the properties to others.
    icon.SetLocalPosition(glm::vec3(7, 7, 7));
    bar.SetActive(false);
    Step(5);
    EXPECT_EQ(icon.localPosition(), glm::vec3(7, 7, 7));
    EXPECT_FALSE(bar.activeSelf());
}

TEST_F(AnimatorTest, ALoopingTrackStartsOverAndEnablingStartsTheFirstStateAgain) {
    Animator& animator = Make(R"([
        {"name": "Sway", "length": 0.5, "loop": true, "tracks": [
            {"path": "Icon", "property": "position", "keys": [[0, [0, 0, 0]], [1, [3, 0, 0]]]}]},
        {"name": "Still", "length": 1.0}])");
    Transform& icon = *animator.transform().Find("Icon");
    // 40 frames of a 30-frame loop is time 1.333. The track is read at the fraction 0.333, so x =
    // 3 * 0.333 = 1, while normalizedTime keeps the whole plays as well.
    Step(40);  // a third of the second play
    EXPECT_NEAR(icon.localPosition().x, 1.0f, 1e-4f);

    animator.SetEnabled(false);  // frozen
    Step(10);
    EXPECT_NEAR(icon.localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(animator.normalizedTime(), 40.0f / 30.0f, 1e-6f);
    animator.Play("Still");  // a switched-off animator plays nothing
    EXPECT_EQ(animator.currentStateName(), "Sway");

    // Enabling does not resume from the frozen 1.333: the first state starts again at 0.
    animator.SetEnabled(true);
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    // Moves off the first state, so that finding "Sway" after the object is switched off and on
    // proves a return to the first state and not a resume of the last one.
    animator.Play("Still");
    animator.gameObject().SetActive(false);
    animator.gameObject().SetActive(true);
    EXPECT_EQ(animator.currentStateName(), "Sway");
    Step(15);
    EXPECT_NEAR(icon.localPosition().x, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, BonesAreFoundByName) {
    // This state gives neither a length nor tracks: the test needs only bones, and a state that
    // can start.
    WriteFile(content.Path(), "Anim/Walk.json", R"({"type": "AnimatorController", "states": [{"name": "Walk"}]})");
    // The bone paths begin with "Model", the animator's own object, so they are resolved from the
    // root of the content and not from the animator, unlike track paths, which name children of
    // the animator's object.
    WriteFile(content.Path(), "Human.json", R"({"name": "Human", "children": [
        {"name": "Model", "components": [{"type": "Animator", "controller": "Anim/Walk",
            "bones": [{"name": "Spine", "bone": "Model/Hips/Spine"}, {"name": "Head", "bone": "Model/Hips/Spine/Head"}]}],
         "children": [{"name": "Hips", "children": [{"name": "Spine", "children": [{"name": "Head"}]}]}]}]})");
    GameObject* original = Resources::Load("Human");
    ASSERT_NE(original, nullptr);
    GameObject& human = Instantiate(*original);
    auto* animator = human.transform().Find("Model")->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Bones must point into the instance. A reference still aimed at the loaded original would
    // have the right name but be a different transform, and this comparison would fail.
    EXPECT_EQ(animator->GetBoneTransform("Spine"), human.transform().Find("Model/Hips/Spine"));  // the copy's own
    EXPECT_EQ(animator->GetBoneTransform("Head"), human.transform().Find("Model/Hips/Spine/Head"));
    EXPECT_EQ(animator->GetBoneTransform("Tail"), nullptr);
    // The copy plays its first state on being instantiated, without a frame having run.
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, BadStatesTracksAndEventsLogOneLineEachAndAreSkipped) {
    // Capturing starts before Make because the first group of errors is logged while the
    // controller loads.
    LogCapture log;
    Animator& animator = Make(R"([
        {"name": "Broken", "length": 0},
        {"name": "Open", "length": 1.0,
         "tracks": [
            {"path": "Icon", "property": "position", "keys": [[0, [1, 2]]]},
            {"path": "Icon", "property": "glow", "keys": [[0, 1]]},
            {"path": "Icon", "property": "alpha", "keys": [[0, 1]]},
            {"path": "Lid", "property": "active", "keys": [[0, false]]},
            {"path": "Bar", "property": "active", "keys": [[0.6, true], [0.2, false]]},
            {"path": "Icon", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}],
         "events": [
            {"time": 0.1, "method": "Fly"},
            {"time": 0.2, "method": "Count", "argument": "three"},
            {"time": 0.3, "method": "Ring", "argument": 1},
            {"time": 0.4, "method": "Count"},
            {"time": 1.5, "method": "Ring"},
            {"time": 0.9, "method": "Count", "argument": 9}]}])");
    // Faults visible in the file alone are reported at load, each with the position of the faulty
    // entry as numbered in the file. In "/keys/0/1" the last 1 is the value half of the key, whose
    // list has two numbers instead of three.
    EXPECT_EQ(log.Count("content: Anim/Panel.json at /states/0: the \"length\" of a state must be positive"), 1);
    EXPECT_EQ(log.Count("content: Anim/Panel.json at /states/1/tracks/0/keys/0/1: expected a list of 3 numbers"), 1);
    EXPECT_EQ(log.Count("content: Anim/Panel.json at /states/1/tracks/1/property: unknown value \"glow\""), 1);
    EXPECT_EQ(log.Count("content: Anim/Panel.json at /states/1/tracks/4/keys/1: key times must not decrease"), 1);
    EXPECT_EQ(log.Count("content: Anim/Panel.json at /states/1/events/4/time: expected a normalised time 0..1"), 1);
    EXPECT_EQ(animator.currentStateName(), "Open");  // the broken first state is gone

    // The remaining faults depend on the panel's real children, components and method signatures,
    // so they surface only when the state is bound to the object, and their lines name the state
    // and the object.
    Step(1);  // binding comes with the first update
    const std::string at = "content: Anim/Panel.json at /states: state \"Open\" on \"Panel\": ";
    EXPECT_EQ(log.Count(at + "\"Icon\" has no Image or Text, track skipped"), 1);
    EXPECT_EQ(log.Count(at + "no child \"Lid\", track skipped"), 1);
    EXPECT_EQ(log.Count(at + "no component has a method \"Fly\", event skipped"), 1);
    EXPECT_EQ(log.Count("content: Anim/Panel.json at /states: expected an integer"), 1);
    EXPECT_EQ(log.Count(at + "Ring takes no argument, event skipped"), 1);
    EXPECT_EQ(log.Count(at + "Count needs an argument (int), event skipped"), 1);
    const size_t reported = log.Lines().size();
    // Five lines from loading and six from binding. The exact total catches a stray or doubled
    // message that the separate counts would not notice.
    EXPECT_EQ(reported, 11u);

    Step(59);  // what was good still plays, and nothing is reported again
    // 0.9 of 60 frames is frame 54. This one call also shows that the skipped events, such as
    // "Ring" with an argument, are never called in some reduced form.
    EXPECT_THAT(probe->calls, ElementsAre("Count 9@54"));
    // The last "Icon" track is good and still runs to its end, although an earlier track on the
    // same property was rejected.
    EXPECT_NEAR(animator.transform().Find("Icon")->localPosition().y, 1.0f, 1e-5f);
    EXPECT_EQ(log.Lines().size(), reported);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateOrOnAnInactiveAnimatorLogsAndChangesNothing) {
    LogCapture log;
    Animator& animator = Make(R"([{"name": "Idle", "length": 1.0}])");
    animator.Play("Jump");
    EXPECT_EQ(log.Count("animator: \"Panel\" has no state \"Jump\""), 1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // "Idle" does exist and is the state that was playing, so the refusal logged next can only
    // come from the panel being inactive.
    animator.gameObject().SetActive(false);
    animator.Play("Idle");
    EXPECT_EQ(log.Count("animator: \"Panel\" is inactive, cannot play \"Idle\""), 1);
    EXPECT_THAT(probe->calls, IsEmpty());
}

}  // namespace
}  // namespace dd
