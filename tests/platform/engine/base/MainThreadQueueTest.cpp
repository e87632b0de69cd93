// The queue of actions handed to the main thread: order, delays on the real-time clock, actions posted
// while it drains, and posts from other threads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Time.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

class MainThreadQueueTest : public WorldTest {
protected:
    // The queue is reached through static calls and outlives a test, and most actions here capture
    // the fixture. Clearing at both ends keeps one test's leftovers from running in the next, on a
    // fixture that is gone.
    MainThreadQueueTest() { MainThreadQueue::Clear(); }
    ~MainThreadQueueTest() override { MainThreadQueue::Clear(); }
    // The clock moves before the drain, so an action that falls due with this step runs in the
    // same frame.
    void Frame() {
        Step();
        MainThreadQueue::Drain();
    }
    std::vector<std::string> ran;
};

TEST_F(MainThreadQueueTest, ActionsRunByDueTimeThenInTheOrderTheyWerePosted) {
    MainThreadQueue::PostAfter(0.5, [this] { ran.push_back("late"); });
    MainThreadQueue::Post([this] { ran.push_back("first"); });
    MainThreadQueue::PostAfter(0.1, [this] { ran.push_back("soon"); });
    MainThreadQueue::Post([this] { ran.push_back("second"); });
    // Due at the same moment as "soon", because the clock stands still between the posts; the
    // order of posting decides between the two.
    MainThreadQueue::PostAfter(0.1, [this] { ran.push_back("soon too"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    Step(4);  // 0.083 s: without a drain nothing runs
    Frame();  // 0.1 s
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "soon", "soon too"}));
    // One, four and one frames have passed, six in all. 23 more make 29, just short of the 30 that
    // fill half a second.
    for (int i = 0; i < 23; ++i) Frame();  // 0.483 s
    EXPECT_EQ(ran.size(), 4u);
    Frame();  // 0.5 s exactly: a whole number of frames is not a frame late
    EXPECT_EQ(ran.back(), "late");
}

// The inner action is due at once, yet it must wait: if a drain also took what is posted during
// it, an action that posts itself again would keep the frame from ending.
TEST_F(MainThreadQueueTest, AnActionPostedWhileTheQueueDrainsWaitsForTheNextFrame) {
    MainThreadQueue::Post([this] {
        ran.push_back("outer");
        MainThreadQueue::Post([this] { ran.push_back("inner"); });
    });
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueueTest, OtherThreadsPostAndTheActionsRunOnTheMainThread) {
    const auto main = std::this_thread::get_id();
    std::vector<std::thread::id> where;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            // The posting threads just hand over closures. The vector is written when those run in
            // the drain, so it needs no lock as long as the drain stays on one thread.
            for (int i = 0; i < 100; ++i) MainThreadQueue::Post([&] { where.push_back(std::this_thread::get_id()); });
        });
    // Joining first guarantees that the 400 posts are in the queue before the single drain that is
    // expected to run them.
    for (auto& p : posters) p.join();
    Frame();
    ASSERT_EQ(where.size(), 400u);
    for (auto id : where) EXPECT_EQ(id, main);
    EXPECT_DOUBLE_EQ(MainThreadQueue::Clock(), Time::realtimeSinceStartupAsDouble);
}

TEST_F(MainThreadQueueTest, ClearForgetsWhatWasPending) {
    MainThreadQueue::Post([this] { ran.push_back("gone"); });
    MainThreadQueue::PostAfter(1.0, [this] { ran.push_back("gone too"); });
    MainThreadQueue::Clear();
    // 90 frames are 1.5 s, well past the 1.0 s delay, so a delayed action that survived Clear
    // would show up.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace dd
