// Routine and delayed-call bookkeeping of one world.
#include "platform/engine/object/Scheduler.h"

#include <algorithm>
#include <cstddef>

namespace dd {
namespace {

// Fixed frame times add up with rounding error; a wait that is due within this margin counts as due,
// so "0.5 s at 60 frames per second" ends on frame 30, not 31.
constexpr double kDueMargin = 1e-7;

}  // namespace

// Start takes each frame over from its Routine, so routines still suspended here have no other
// owner to destroy them.
Scheduler::~Scheduler() {
    for (auto& r : _records)
        if (r.live && r.handle) r.handle.destroy();
}

// Null for the empty handle, an index out of range or a record whose routine has ended: Finish
// raises the generation, so a handle of generation 4 misses a record now at 5.
Scheduler::Record* Scheduler::Live(RoutineHandle h) {
    if (h.index == 0 || h.index >= _records.size()) return nullptr;
    Record& r = _records[h.index];
    return r.live && r.generation == h.generation ? &r : nullptr;
}

const Scheduler::Record* Scheduler::Live(RoutineHandle h) const { return const_cast<Scheduler*>(this)->Live(h); }

bool Scheduler::IsRunning(RoutineHandle h) const { return Live(h) != nullptr; }

Behaviour* Scheduler::OwnerOf(RoutineHandle h) const {
    const Record* r = Live(h);
    return r ? r->owner : nullptr;
}

// Runs the routine at once up to its first wait, before returning. If it ends in that stretch, the
// returned handle is already stale and IsRunning gives false.
RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    uint32_t index;
    if (!_freeRecords.empty()) {
        index = _freeRecords.back();
        _freeRecords.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[index];
    r.handle = handle;
    r.owner = &owner;
    // Fixed for the life of the routine. RunDue sorts by it, so routines due together resume in
    // the order they were started.
    r.seq = _nextSeq++;
    r.waiter = {};
    r.live = true;
    r.running = false;
    r.stopRequested = false;
    RoutineHandle self{index, r.generation};
    handle.promise().scheduler = this;
    handle.promise().self = self;
    ++owner._routineCount;
    ++_liveRoutines;
    Resume(self);
    return self;
}

void Scheduler::Resume(RoutineHandle h) {
    Record* r = Live(h);
    if (!r || r->running) return;
    r->running = true;
    Routine::Handle handle = r->handle;
    handle.resume();
    r = &_records[h.index];  // the record table may have grown meanwhile
    r->running = false;
    if (handle.done() || r->stopRequested) Finish(h.index);
}

// Frees the record of a suspended or finished routine. Wakes still queued for it stay where they
// are, and the raised generation makes Resume skip them.
void Scheduler::Finish(uint32_t index) {
    Record& r = _records[index];
    r.handle.destroy();
    r.handle = {};
    r.live = false;
    ++r.generation;
    --r.owner->_routineCount;
    --_liveRoutines;
    if (Live(r.waiter)) _ready.push_back(r.waiter);
    r.waiter = {};
    r.owner = nullptr;
    _freeRecords.push_back(index);
}

void Scheduler::Stop(RoutineHandle h) {
    Record* r = Live(h);
    if (!r) return;
    // The frame cannot be destroyed while its own code is on the stack, so Resume finishes it once
    // control comes back.
    if (r->running) {
        r->stopRequested = true;  // ends when it next suspends
        return;
    }
    Finish(h.index);
}

void Scheduler::StopAll(const Behaviour& owner) {
    if (owner._routineCount == 0) return;
    for (uint32_t i = 1; i < _records.size() && owner._routineCount > 0; ++i) {
        Record& r = _records[i];
        if (r.live && r.owner == &owner) Stop({i, r.generation});
    }
}

void Scheduler::WaitFrame(RoutineHandle h) {
    if (Record* r = Live(h)) _frameWaiters.push_back({0.0, r->seq, h});
}

void Scheduler::WaitGame(RoutineHandle h, double seconds) {
    if (Record* r = Live(h)) _gameWaiters.push({_gameTime + seconds, r->seq, h});
}

void Scheduler::WaitReal(RoutineHandle h, double seconds) {
    if (Record* r = Live(h)) _realWaiters.push({_realTime + seconds, r->seq, h});
}

bool Scheduler::WaitFor(RoutineHandle h, RoutineHandle target) {
    Record* t = Live(target);
    // False lets the caller go on without suspending: the target has already ended, or is the
    // caller itself, which would wait forever.
    if (!t || target == h) return false;
    t->waiter = h;
    return true;
}

void Scheduler::CollectDue(WakeHeap& heap, double now) {
    while (!heap.empty() && heap.top().due <= now + kDueMargin) {
        _due.push_back(heap.top());
        heap.pop();
    }
}

void Scheduler::SetClock(double gameTime, double realTime) {
    _gameTime = gameTime;
    _realTime = realTime;
    // Marks off the frame waits queued before this point: with 3 here and 2 added during Update,
    // RunDue resumes the first 3 and leaves 2. RunDue resets the mark to 0, so without a new
    // SetClock no frame wait ends.
    _frameWaitersDue = _frameWaiters.size();
}

void Scheduler::RunDue() {
    const double gameTime = _gameTime;
    const double realTime = _realTime;
    RunCalls(gameTime);

    // A frame wait begun in this frame (in Start or Update) ends in the next one.
    const auto begunBefore = _frameWaiters.begin() + static_cast<std::ptrdiff_t>(_frameWaitersDue);
    _due.assign(_frameWaiters.begin(), begunBefore);
    _frameWaiters.erase(_frameWaiters.begin(), begunBefore);
    _frameWaitersDue = 0;
    CollectDue(_gameWaiters, gameTime);
    CollectDue(_realWaiters, realTime);
    std::sort(_due.begin(), _due.end(), [](const Wake& a, const Wake& b) { return a.seq < b.seq; });
    // Resuming may start routines that wait a frame: they join _frameWaiters for the next frame.
    for (size_t i = 0; i < _due.size(); ++i) Resume(_due[i].routine);
    _due.clear();

    // Waiters of routines that ended resume in the same frame, in the order the routines ended.
    while (!_ready.empty()) {
        // Swapped out because resuming can end more routines and refill _ready; the outer loop
        // repeats until a whole chain of waiters is through.
        _readyScratch.clear();
        _readyScratch.swap(_ready);
        for (RoutineHandle h : _readyScratch) Resume(h);
    }
}

void Scheduler::Invoke(Behaviour& owner, const Behaviour::MethodKey& key, std::function<void()> call, double delay) {
    uint32_t index;
    if (!_freeCalls.empty()) {
        index = _freeCalls.back();
        _freeCalls.pop_back();
    } else {
        index = static_cast<uint32_t>(_calls.size());
        _calls.emplace_back();
    }
    Call& c = _calls[index];
    c.owner = &owner;
    c.key = key;
    c.call = std::move(call);
    c.live = true;
    ++owner._invokeCount;
    // A negative delay counts as zero. The generation ties the heap entry to this use of the slot.
    _callHeap.push({_gameTime + std::max(0.0, delay), _nextSeq++, index, c.generation});
}

void Scheduler::FreeCall(uint32_t index) {
    Call& c = _calls[index];
    c.live = false;
    // Makes the heap entry left behind by a cancelled call stale, even if the slot is reused
    // before that entry is due.
    ++c.generation;
    --c.owner->_invokeCount;
    c.owner = nullptr;
    c.call = nullptr;
    _freeCalls.push_back(index);
}

void Scheduler::CancelInvokes(const Behaviour& owner, const Behaviour::MethodKey* key) {
    if (owner._invokeCount == 0) return;
    for (uint32_t i = 1; i < _calls.size(); ++i) {
        Call& c = _calls[i];
        if (c.live && c.owner == &owner && (!key || c.key == *key)) FreeCall(i);
    }
}

bool Scheduler::HasInvoke(const Behaviour& owner, const Behaviour::MethodKey* key) const {
    if (owner._invokeCount == 0) return false;
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.live && c.owner == &owner && (!key || c.key == *key); });
}

void Scheduler::RunCalls(double gameTime) {
    // Calls scheduled while these run (even with no delay) wait for the next frame.
    const uint64_t lastSeq = _nextSeq;
    _lateCalls.clear();
    while (!_callHeap.empty() && _callHeap.top().due <= gameTime + kDueMargin) {
        CallDue due = _callHeap.top();
        _callHeap.pop();
        // Without this, a call that schedules itself again with no delay would keep the loop going
        // forever. If _nextSeq was 40 at the start, calls numbered 40 and up wait.
        if (due.seq >= lastSeq) {
            _lateCalls.push_back(due);
            continue;
        }
        Call& c = _calls[due.index];
        if (!c.live || c.generation != due.generation) continue;
        // Taken out and freed before it runs, because the call may schedule others, which can
        // reuse this slot or grow _calls and leave c dangling.
        std::function<void()> call = std::move(c.call);
        FreeCall(due.index);
        call();
    }
    // Put back after the loop; pushed earlier, they would come straight to the top again.
    for (const CallDue& due : _lateCalls) _callHeap.push(due);
}

}  // namespace dd
