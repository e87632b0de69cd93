// Timed routines at fixed frame times: frame waits, game-time waits (scaled), real-time waits,
// awaiting other routines, stopping, and the order of routines due in the same frame.
// Entries are "label@frame", the frame being Time::frameCount when the routine noted it.
#include "platform/engine/object/Routine.h"

#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "support/Recorder.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts coroutines on a component, steps the world by hand and compares the frames on which they
// noted something. Each routine of Clock uses one kind of wait and then writes its label to the
// shared log. StartCoroutine runs a routine at once up to its first wait, and the later parts run
// as the world steps its frames. Labels are passed by value because a coroutine keeps its own copy
// of such parameters, while a reference to a temporary string would dangle after the first wait.
class Clock : public Behaviour {
public:
    explicit Clock(CallLog& log) : _log(log) {}

    std::function<void(Clock&)> nextUpdate;  // runs once, in the next Update

    void Update() override {
        // Takes the action out before running it, so it runs once, and an action that sets
        // nextUpdate again has its new one kept for the next Update.
        if (auto action = std::exchange(nextUpdate, nullptr)) action(*this);
    }

    void Note(const std::string& what) { _log.push_back(what + "@" + std::to_string(Time::frameCount)); }

    Routine Frames(std::string label, int frames) {
        // Waits before noting, so a start after frame 2 with two frames gives entries at 3 and 4.
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            Note(label);
        }
    }
    Routine Game(std::string label, double seconds) {
        co_await Seconds(seconds);
        Note(label);
    }
    Routine Real(std::string label, double seconds) {
        co_await RealSeconds(seconds);
        Note(label);
    }
    Routine TwoSteps(std::string label) {
        co_await Seconds(0.1);
        // This wait is queued when the first one ends, not when the routine starts; the ordering
        // test relies on that.
        co_await Seconds(0.1);
        Note(label);
    }
    Routine Outer() {
        Note("outer begins");
        // Awaiting the routine itself runs it as a part of this one, and this one goes on in the
        // same frame in which the inner one ends.
        co_await Game("inner", 0.1);
        Note("outer ends");
    }
    Routine After(RoutineHandle other) {
        // Waits on a routine that was started separately. It goes on when that routine ends or is
        // stopped, or straight away if it is already over.
        co_await other;
        Note("after");
    }

private:
    CallLog& _log;
};

class RoutineTest : public WorldTest {
protected:
    RoutineTest() : clock(GameObject::Create("Clock").AddComponent<Clock>(log)) {}

    // Steps until something is noted (at most `limit` frames).
    void StepUntilNoted(int limit = 200) {
        // Needs an empty log on entry: with entries left over it would not step at all. The limit
        // ends the loop when nothing is ever noted.
        for (int i = 0; i < limit && log.empty(); ++i) Step();
    }

    Clock& clock;
};

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrame) {
    Step(2);
    clock.StartCoroutine(clock.Frames("between frames", 2));
    Step(3);
    EXPECT_THAT(log, ElementsAre("between frames@3", "between frames@4"));

    log.clear();
    // Starts the routine from inside a frame; its first wait must then last until frame 7 and not
    // end later in frame 6.
    clock.nextUpdate = [](Clock& c) { c.StartCoroutine(c.Frames("from Update", 2)); };
    Step(3);  // started in frame 6
    EXPECT_THAT(log, ElementsAre("from Update@7", "from Update@8"));
}

TEST(RoutineWaitTest, SecondsEndOnTheFrameWhereThatMuchGameTimeHasPassed) {
    struct Case {
        double seconds;
        double framesPerSecond;
        int frames;  // after the start
    };
    // Waits round up to whole frames: 0.25 s at 50 fps is 12.5 frames, so 13, and 0.01 s at 60 fps
    // is 0.6 of a frame, so 1. Where the division is exact, as with 0.1 s at 60 fps, small
    // rounding errors in the summed time must not cost an extra frame.
    const Case cases[] = {{0.5, 60, 30}, {0.1, 60, 6}, {1.0, 30, 30}, {0.25, 50, 13}, {0.01, 60, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.framesPerSecond << " fps");
        CallLog log;
        RunServices run{RunDescription::WorldOnly(&TestTypes())};
        World& world = run.world();
        Clock& clock = GameObject::Create("Clock").AddComponent<Clock>(log);
        // Moves the start away from frame 0, so the expected frame is 2 plus the length of the
        // wait.
        for (int i = 0; i < 2; ++i) world.Frame(1.0 / c.framesPerSecond);
        clock.StartCoroutine(clock.Game("done", c.seconds));
        for (int i = 0; i < 100 && log.empty(); ++i) world.Frame(1.0 / c.framesPerSecond);
        EXPECT_THAT(log, ElementsAre("done@" + std::to_string(2 + c.frames)));
    }
}

TEST(RoutineWaitTest, GameWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float timeScale;
        std::vector<std::string> noted;  // over 70 frames at 60 fps, waits of 0.5 s
    };
    // The game wait needs 30 frames divided by the scale: 15 at double speed, 60 at half speed,
    // and no end at scale 0. At scale 1 both are due on frame 30 and run in the order they were
    // started.
    const Case cases[] = {
        {1.0f, {"game@30", "real@30"}},
        {2.0f, {"game@15", "real@30"}},
        {0.5f, {"real@30", "game@60"}},
        {0.0f, {"real@30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        CallLog log;
        RunServices run{RunDescription::WorldOnly(&TestTypes())};
        World& world = run.world();
        Clock& clock = GameObject::Create("Clock").AddComponent<Clock>(log);
        Time::timeScale = c.timeScale;
        clock.StartCoroutine(clock.Game("game", 0.5));
        clock.StartCoroutine(clock.Real("real", 0.5));
        // Ten frames more than the slowest wait needs, so a missing "game" entry at scale 0 is not
        // just a late one.
        for (int i = 0; i < 70; ++i) world.Frame(1.0 / 60.0);
        EXPECT_EQ(log, c.noted);
    }
}

TEST_F(RoutineTest, AFrozenGameWaitResumesWhenTimeRunsAgain) {
    clock.StartCoroutine(clock.Game("game", 0.1));
    Step(3);  // 0.05 s of game time
    Time::timeScale = 0.0f;
    Step(100);
    EXPECT_THAT(log, IsEmpty());
    Time::timeScale = 1.0f;
    StepUntilNoted();
    // Three frames before the freeze and 100 during it make 103; the remaining 0.05 s takes three
    // more. The time that had passed before the freeze is kept.
    EXPECT_THAT(log, ElementsAre("game@106"));
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    clock.StartCoroutine(clock.Outer());
    // Noted before any step, which shows that the start itself runs the routine up to its first
    // wait.
    EXPECT_THAT(log, ElementsAre("outer begins@0"));
    Step(10);
    EXPECT_THAT(log, ElementsAre("outer begins@0", "inner@6", "outer ends@6"));
}

TEST_F(RoutineTest, AwaitingAHandleResumesWhenThatRoutineEndsOrIsStopped) {
    const RoutineHandle first = clock.StartCoroutine(clock.Game("first", 0.1));
    clock.StartCoroutine(clock.After(first));
    Step(10);
    EXPECT_THAT(log, ElementsAre("first@6", "after@6"));
    EXPECT_FALSE(world.scheduler().IsRunning(first));

    log.clear();
    clock.StartCoroutine(clock.After(first));  // already over: goes straight on
    // No step lies between the start and this check, so the routine did not wait even one frame.
    EXPECT_THAT(log, ElementsAre("after@10"));

    log.clear();
    const RoutineHandle endless = clock.StartCoroutine(clock.Frames("tick", 1000));
    clock.StartCoroutine(clock.After(endless));
    Step(2);
    // Stopped between frames 12 and 13. The waiting routine is not resumed inside this call but on
    // the next frame, hence "after@13".
    clock.StopCoroutine(endless);
    Step(2);
    EXPECT_THAT(log, ElementsAre("tick@11", "tick@12", "after@13"));
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutines) {
    const RoutineHandle a = clock.StartCoroutine(clock.Frames("a", 100));
    const RoutineHandle b = clock.StartCoroutine(clock.Frames("b", 100));
    Step(2);
    clock.StopCoroutine(a);
    EXPECT_FALSE(world.scheduler().IsRunning(a));
    EXPECT_TRUE(world.scheduler().IsRunning(b));
    Step(2);
    clock.StopAllCoroutines();
    Step(2);
    // Stopping one routine leaves the other running on the same component; frames 5 and 6 add
    // nothing after both are stopped.
    EXPECT_THAT(log, ElementsAre("a@1", "b@1", "a@2", "b@2", "b@3", "b@4"));
    EXPECT_EQ(world.scheduler().RunningCount(), 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    clock.StartCoroutine(clock.Frames("tick", 100));
    clock.StartCoroutine(clock.Game("game", 0.1));
    Step(2);
    clock.gameObject().SetActive(false);
    // Checked before the next step: the routines end inside SetActive, not on a later frame.
    EXPECT_EQ(world.scheduler().RunningCount(), 0);
    Step(2);
    clock.gameObject().SetActive(true);
    // Reaches frame 14, well past frame 6, where the game wait would have ended, so reactivating
    // would show if it revived either routine.
    Step(10);
    EXPECT_THAT(log, ElementsAre("tick@1", "tick@2"));

    clock.gameObject().SetActive(false);
    LogCapture capture;
    // A refused start returns a handle that tests false, and the routine's body never notes
    // anything.
    EXPECT_FALSE(clock.StartCoroutine(clock.Frames("never", 1)));
    EXPECT_THAT(capture.Lines(), ElementsAre("routine: not started, \"Clock\" is inactive"));
}

TEST_F(RoutineTest, RoutinesDueInOneFrameRunInTheOrderTheyWereStarted) {
    // All four are due on frame 12 (0.2 s); they were started in this order, and their waits were
    // queued in another (the two-step one queues its last wait on frame 6).
    clock.StartCoroutine(clock.TwoSteps("two steps"));
    clock.StartCoroutine(clock.Frames("frames", 12));
    clock.StartCoroutine(clock.Real("real", 0.2));
    clock.StartCoroutine(clock.Game("game", 0.2));
    Step(12);
    CallLog onFrame12;
    // "frames" notes its label on every frame from 1 to 12, so the earlier entries are filtered
    // out before the order is compared.
    for (const std::string& entry : log)
        if (entry.ends_with("@12")) onFrame12.push_back(entry);
    EXPECT_THAT(onFrame12, ElementsAre("two steps@12", "frames@12", "real@12", "game@12"));
}

}  // namespace
}  // namespace dd
