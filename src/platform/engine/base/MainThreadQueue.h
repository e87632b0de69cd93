// MainThreadQueue: hands work to the main thread. Any thread may Post an action for the next drain; main-
// thread code may PostAfter a delay of real time (the virtual clock in headless runs). Application::Step
// drains it once per frame, right after World::Frame; tests that step a world themselves call Drain.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace dd {

class MainThreadQueue {
public:
    // Any thread: runs `action` at the next drain.
    static void Post(std::function<void()> action);
    // Main thread: runs `action` at the first drain at least `seconds` of real time from now.
    static void PostAfter(double seconds, std::function<void()> action);
    // Main thread: runs, in order of due time and then of posting, the actions that were due before this
    // call began; actions posted while it runs wait for the next drain (the next frame).
    static void Drain();
    // Forgets every pending action (a run or a test ends).
    static void Clear();
    // Any thread: the real time at which the latest drain ran (so at most one frame behind the world).
    static double Clock() { return _clock.load(std::memory_order_relaxed); }

private:
    struct Entry {
        double due;  // real time; -1 for "the next drain"
        uint64_t seq;
        std::function<void()> action;
    };
    static void Add(double due, std::function<void()> action);

    static inline std::mutex _mutex;
    static inline std::vector<Entry> _pending;  // guarded by _mutex
    static inline std::vector<Entry> _batch;    // main thread only: the actions of the running drain
    static inline uint64_t _nextSeq = 1;        // guarded by _mutex
    static inline std::atomic<double> _clock{0.0};
};

}  // namespace dd
