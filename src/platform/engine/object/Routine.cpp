// The awaitables of timed routines: each hands its routine to the scheduler that started it.
#include "platform/engine/object/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/engine/object/Scheduler.h"

namespace dd {

void Routine::promise_type::unhandled_exception() {
    // Nothing throws across the frame; an escaping exception is an engine bug.
    std::fputs("routine: unhandled exception\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();  // never started
}

bool Routine::Awaiter::await_suspend(Handle waiting) {
    Scheduler& scheduler = *waiting.promise().scheduler;
    Behaviour* owner = scheduler.OwnerOf(waiting.promise().self);
    started = scheduler.Start(*owner, Routine(child));
    return scheduler.WaitFor(waiting.promise().self, started);
}

bool RoutineAwaiter::await_ready() const noexcept { return !target; }

bool RoutineAwaiter::await_suspend(Routine::Handle waiting) {
    return waiting.promise().scheduler->WaitFor(waiting.promise().self, target);
}

void NextFrame::await_suspend(Routine::Handle waiting) {
    waiting.promise().scheduler->WaitFrame(waiting.promise().self);
}

void Seconds::await_suspend(Routine::Handle waiting) {
    waiting.promise().scheduler->WaitGame(waiting.promise().self, seconds);
}

void RealSeconds::await_suspend(Routine::Handle waiting) {
    waiting.promise().scheduler->WaitReal(waiting.promise().self, seconds);
}

}  // namespace dd
