// Scheduler: owns the running routines and the pending delayed calls of one world and resumes them
// in frame step 4, in the order they were started. Routines that wait on time sit in a heap, so a
// frame costs nothing for routines that are not due beyond one look at the top.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Routine.h"

namespace dd {

class Scheduler {
public:
    ~Scheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const { return _liveRoutines; }

    void Invoke(Behaviour& owner, const Behaviour::MethodKey& key, std::function<void()> call, double delay);
    void CancelInvokes(const Behaviour& owner, const Behaviour::MethodKey* key);  // null key: all of the owner
    bool HasInvoke(const Behaviour& owner, const Behaviour::MethodKey* key) const;

    // The clocks that waits and delays scheduled from now on count from (set at each frame's start).
    void SetClock(double gameTime, double realTime);
    // Frame step 4: due delayed calls, then routines whose wait is over.
    void RunDue();

    // Used by the awaitables of Routine.h.
    void WaitFrame(RoutineHandle routine);
    void WaitGame(RoutineHandle routine, double seconds);
    void WaitReal(RoutineHandle routine, double seconds);
    bool WaitFor(RoutineHandle routine, RoutineHandle target);  // false when target has already ended
    Behaviour* OwnerOf(RoutineHandle routine) const;

private:
    struct Record {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        uint64_t seq = 0;      // start order
        RoutineHandle waiter;  // routine waiting for this one to end
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct Wake {
        double due;
        uint64_t seq;
        RoutineHandle routine;
        bool operator>(const Wake& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using WakeHeap = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

    struct Call {
        Behaviour* owner = nullptr;
        Behaviour::MethodKey key{};
        std::function<void()> call;
        uint32_t generation = 1;
        bool live = false;
    };
    struct CallDue {
        double due;
        uint64_t seq;
        uint32_t index;
        uint32_t generation;
        bool operator>(const CallDue& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    Record* Live(RoutineHandle handle);
    const Record* Live(RoutineHandle handle) const;
    void Resume(RoutineHandle handle);
    void Finish(uint32_t index);
    void RunCalls(double gameTime);
    void CollectDue(WakeHeap& heap, double now);
    void FreeCall(uint32_t index);

    std::vector<Record> _records{1};  // slot 0 reserved for the empty handle
    std::vector<uint32_t> _freeRecords;
    int _liveRoutines = 0;
    uint64_t _nextSeq = 1;
    double _gameTime = 0.0;
    double _realTime = 0.0;

    std::vector<Wake> _frameWaiters;
    size_t _frameWaitersDue = 0;  // how many of them waited before this frame began
    WakeHeap _gameWaiters;
    WakeHeap _realWaiters;
    std::vector<RoutineHandle> _ready;  // waiters of routines that ended
    std::vector<Wake> _due;             // scratch, kept to avoid allocation per frame
    std::vector<RoutineHandle> _readyScratch;

    std::vector<Call> _calls{1};
    std::vector<uint32_t> _freeCalls;
    std::priority_queue<CallDue, std::vector<CallDue>, std::greater<CallDue>> _callHeap;
    std::vector<CallDue> _lateCalls;  // scratch
};

}  // namespace dd
