// Behaviour lifecycle across activation changes: Awake once when first active in the hierarchy,
// OnEnable/OnDisable at each change, Start once before the first Update, no per-frame calls while
// inactive or disabled. Each test is a script of actions and the callbacks each one produces.
#include "platform/engine/object/Behaviour.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/Recorder.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

// The world calls a registered behaviour only for the per-frame calls its type declares, inherited ones included.
struct NoCalls : Behaviour {
    void Start() override {}
};
struct Updates : Behaviour {
    void Update() override {}
};
struct UpdatesLate : Updates {
    void LateUpdate() override {}
};
struct Steps : UpdatesLate {
    void FixedUpdate() override {}
};
// The mask has one bit for each per-frame call and is worked out at compile time. Start is not a
// per-frame call, so overriding it alone leaves the mask at 0.
static_assert(Behaviour::HooksOf<NoCalls>() == 0);
static_assert(Behaviour::HooksOf<Updates>() == 1u << Behaviour::kUpdate);
// UpdatesLate declares only LateUpdate itself. The Update bit must come from its base, otherwise a
// derived behaviour would silently lose the calls its base relies on.
static_assert(Behaviour::HooksOf<UpdatesLate>() == (1u << Behaviour::kUpdate | 1u << Behaviour::kLateUpdate));
static_assert(Behaviour::HooksOf<Steps>() == Behaviour::kAllHooks);

// 0.02 s frames: exactly one fixed step each, so FixedUpdate shows up whenever it may run.
constexpr double kStepFrame = 0.02;

// One step of a script. `expected` is the whole log of that step in order, so an extra call fails
// the test just as a missing one does, and an empty list means that nothing may be called.
struct Action {
    const char* what;
    std::function<void()> run;
    CallLog expected;
};

class BehaviourTest : public WorldTest {
protected:
    // Runs the steps in order on the same world, so each step starts from the state the previous
    // one left. The log is cleared before each action, which keeps earlier callbacks out of the
    // comparison.
    void Play(const std::vector<Action>& script) {
        for (const Action& action : script) {
            SCOPED_TRACE(action.what);
            log.clear();
            action.run();
            EXPECT_EQ(log, action.expected);
        }
    }
    // Returns the action instead of running it, so the frame happens when Play reaches that step
    // and not while the script is being built.
    std::function<void()> Frame() {
        return [this] { Step(1, kStepFrame); };
    }
};

// The first active frame shows no FixedUpdate although it contains a fixed step: that step comes
// before Start in the frame, and a behaviour gets no FixedUpdate until it has started. From the
// next frame on, FixedUpdate leads the list. Awake and Start appear once, while OnEnable returns
// with each activation.
TEST_F(BehaviourTest, AChildOfAnInactiveParentWaitsForTheParent) {
    GameObject& parent = GameObject::Create("P");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("C", &parent.transform());
    Play({
        {"added under an inactive parent", [&] { child.AddComponent<Recorder>(log); }, {}},
        {"frame while inactive", Frame(), {}},
        {"parent activates", [&] { parent.SetActive(true); }, {"C.Awake", "C.OnEnable"}},
        {"first frame", Frame(), {"C.Start", "C.Update", "C.LateUpdate"}},
        {"frame", Frame(), {"C.FixedUpdate", "C.Update", "C.LateUpdate"}},
        {"parent deactivates", [&] { parent.SetActive(false); }, {"C.OnDisable"}},
        {"frame while inactive", Frame(), {}},
        {"parent activates again", [&] { parent.SetActive(true); }, {"C.OnEnable"}},
        {"frame", Frame(), {"C.FixedUpdate", "C.Update", "C.LateUpdate"}},
        {"child deactivates itself", [&] { child.SetActive(false); }, {"C.OnDisable"}},
        {"parent toggles while the child is off",
         [&] {
             // The child is off by its own flag, so its state in the hierarchy stays inactive
             // through both calls and neither may produce a callback.
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {}},
        {"child activates", [&] { child.SetActive(true); }, {"C.OnEnable"}},
    });
}

// The last frame has one started and one new behaviour. Calls go phase by phase across objects,
// not object by object: A's FixedUpdate, then B's Start, then both Updates, then both LateUpdates.
TEST_F(BehaviourTest, AnActiveObjectWakesItsComponentsAtOnce) {
    GameObject& a = GameObject::Create("A");
    GameObject& inactive = GameObject::Create("B");
    inactive.SetActive(false);
    Play({
        {"added to an active object", [&] { a.AddComponent<Recorder>(log); }, {"A.Awake", "A.OnEnable"}},
        {"added to an inactive root", [&] { inactive.AddComponent<Recorder>(log); }, {}},
        {"frame", Frame(), {"A.Start", "A.Update", "A.LateUpdate"}},
        {"B activates", [&] { inactive.SetActive(true); }, {"B.Awake", "B.OnEnable"}},
        {"frame", Frame(), {"A.FixedUpdate", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
    });
}

// Start waits for the first frame in which the behaviour is enabled, even though Awake has long
// run. Later the object is deactivated first and the behaviour disabled second: OnDisable comes
// once, and activating the object alone brings no OnEnable, because both switches must be on.
TEST_F(BehaviourTest, ADisabledBehaviourGetsNoCallsUntilEnabled) {
    GameObject& a = GameObject::Create("A");
    Recorder* recorder = nullptr;
    Play({
        {"added, then disabled before its first frame",
         [&] {
             // The later steps use this pointer through a reference capture, so this step has to
             // stay ahead of them in the script.
             recorder = &a.AddComponent<Recorder>(log);
             recorder->SetEnabled(false);
         },
         {"A.Awake", "A.OnEnable", "A.OnDisable"}},
        {"frame while disabled", Frame(), {}},
        {"enabled", [&] { recorder->SetEnabled(true); }, {"A.OnEnable"}},
        {"first frame", Frame(), {"A.Start", "A.Update", "A.LateUpdate"}},
        {"disabled", [&] { recorder->SetEnabled(false); }, {"A.OnDisable"}},
        {"frame while disabled", Frame(), {}},
        {"enabled again", [&] { recorder->SetEnabled(true); }, {"A.OnEnable"}},
        {"frame", Frame(), {"A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        {"object deactivated", [&] { a.SetActive(false); }, {"A.OnDisable"}},
        {"disabled while inactive", [&] { recorder->SetEnabled(false); }, {}},
        {"object activated", [&] { a.SetActive(true); }, {}},
        {"enabled", [&] { recorder->SetEnabled(true); }, {"A.OnEnable"}},
    });
    EXPECT_TRUE(recorder->isActiveAndEnabled());
}

// The callback is set after AddComponent returns, which is in time because Start waits for the
// next frame. Switching off inside Start gives OnDisable at once and drops the Update and
// LateUpdate of that same frame. Start is not repeated after reactivation.
TEST_F(BehaviourTest, AnObjectSwitchedOffInItsOwnStartIsDisabledProperly) {
    GameObject& a = GameObject::Create("A");
    Play({
        {"added",
         [&] { a.AddComponent<Recorder>(log).onStart = [](Recorder& r) { r.gameObject().SetActive(false); }; },
         {"A.Awake", "A.OnEnable"}},
        {"first frame", Frame(), {"A.Start", "A.OnDisable"}},
        {"frame while inactive", Frame(), {}},
        {"activated", [&] { a.SetActive(true); }, {"A.OnEnable"}},
        {"frame", Frame(), {"A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    });
}

TEST_F(BehaviourTest, OnDestroyOnlyFollowsAnAwake) {
    GameObject& woken = GameObject::Create("A");
    GameObject& neverActive = GameObject::Create("B");
    neverActive.SetActive(false);
    Play({
        {"added",
         [&] {
             woken.AddComponent<Recorder>(log);
             neverActive.AddComponent<Recorder>(log);
         },
         {"A.Awake", "A.OnEnable"}},
        {"both destroyed",
         [&] {
             // Destroy does not take effect at once: A still gets its Start, Update and LateUpdate
             // in this frame, and OnDisable and OnDestroy follow at its end. B never woke, so its
             // destruction leaves no trace in the log.
             Destroy(woken);
             Destroy(neverActive);
             Step(1, kStepFrame);
         },
         {"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
    });
}

}  // namespace
}  // namespace dd
