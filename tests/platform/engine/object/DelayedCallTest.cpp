// Delayed calls (Invoke): once after the delay in game time, cancellable by method or all at once,
// kept while the object is inactive, dropped when the component is destroyed.
// Entries are "Method@frame" at 60 frames per second.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/Time.h"
#include "platform/engine/object/Behaviour.h"
#include "support/Recorder.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Schedules member functions by pointer and reads from a shared log the frame on which each one
// ran. Caller's methods append their name and the current frame count, so one exact comparison
// shows which calls ran, when and how often. Tests step the frames by hand, so each due frame can
// be worked out from the delay.
class Caller : public Behaviour {
public:
    explicit Caller(CallLog& log) : _log(log) {}
    void Ping() { _log.push_back("Ping@" + std::to_string(Time::frameCount)); }
    void Pong() { _log.push_back("Pong@" + std::to_string(Time::frameCount)); }

private:
    CallLog& _log;
};

class DelayedCallTest : public WorldTest {
protected:
    DelayedCallTest() : caller(GameObject::Create("Caller").AddComponent<Caller>(log)) {}

    Caller& caller;
};

TEST(DelayedCallTimingTest, ACallRunsOnceAfterItsDelay) {
    struct Case {
        float delay;
        // 0.5 s is 30 frames, giving 32, and 0.1 s is 6, giving 8. A zero delay waits for the next
        // frame; a call made inside Invoke would note frame 2.
        int frame;  // scheduled after frame 2
    };
    for (const Case& c : {Case{0.5f, 32}, Case{0.1f, 8}, Case{0.0f, 3}}) {
        SCOPED_TRACE(c.delay);
        // Declared before the run so that it is destroyed after it, since the Caller keeps a
        // reference to this log.
        CallLog calls;
        RunServices run{RunDescription::WorldOnly(&TestTypes())};
        World& world = run.world();
        Caller& target = GameObject::Create("Caller").AddComponent<Caller>(calls);
        for (int i = 0; i < 2; ++i) world.Frame(1.0 / 60.0);
        target.Invoke(&Caller::Ping, c.delay);
        for (int i = 0; i < 100; ++i) world.Frame(1.0 / 60.0);
        EXPECT_THAT(calls, ElementsAre("Ping@" + std::to_string(c.frame)));
    }
}

TEST_F(DelayedCallTest, CancelInvokeByMethodAndAll) {
    caller.Invoke(&Caller::Ping, 0.1f);
    caller.Invoke(&Caller::Pong, 0.2f);
    EXPECT_TRUE(caller.IsInvoking(&Caller::Ping));
    EXPECT_TRUE(caller.IsInvoking());
    caller.CancelInvoke(&Caller::Ping);
    EXPECT_FALSE(caller.IsInvoking(&Caller::Ping));
    EXPECT_TRUE(caller.IsInvoking(&Caller::Pong));
    // Runs past frames 6 and 12, so a Ping that outlived its cancel would show up.
    Step(20);
    EXPECT_THAT(log, ElementsAre("Pong@12"));
    EXPECT_FALSE(caller.IsInvoking());

    log.clear();
    caller.Invoke(&Caller::Ping, 0.1f);
    caller.Invoke(&Caller::Pong, 0.1f);
    caller.CancelInvoke();
    EXPECT_FALSE(caller.IsInvoking());
    Step(20);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(DelayedCallTest, CallsSurviveDeactivationAndDisabling) {
    caller.Invoke(&Caller::Ping, 0.1f);
    caller.Invoke(&Caller::Pong, 0.2f);
    caller.gameObject().SetActive(false);
    // Frame 6 falls here, with the object inactive; frame 12 falls in the second eight frames,
    // with the object active but the component disabled.
    Step(8);
    caller.gameObject().SetActive(true);
    caller.SetEnabled(false);
    Step(8);
    EXPECT_THAT(log, ElementsAre("Ping@6", "Pong@12"));
}

TEST_F(DelayedCallTest, DestroyingTheComponentCancelsItsCalls) {
    caller.Invoke(&Caller::Ping, 0.1f);
    GameObject& other = GameObject::Create("Other");
    Caller& second = other.AddComponent<Caller>(log);
    second.Invoke(&Caller::Pong, 0.1f);
    // Removes one component alone, then a whole object together with its component; both calls
    // were due on frame 6.
    Destroy(caller);
    Destroy(other);
    Step(20);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(world.Find("Other"), nullptr);
}

}  // namespace
}  // namespace dd
