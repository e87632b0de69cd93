// The awaitables of timed routines: each hands its routine to the scheduler that started it.
#include "platform/engine/object/Routine.h"

#include <array>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/engine/object/Scheduler.h"

namespace dd {

namespace {

// Free frames by size in steps of kStep bytes, each list linked through the frames themselves.
constexpr std::size_t kStep = 32;
constexpr std::size_t kKeptUpTo = 4096;  // larger frames go straight back to the heap
struct FreeFrame {
    FreeFrame* next;
};
thread_local std::array<FreeFrame*, kKeptUpTo / kStep + 1> tFree{};

std::size_t SlotOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > kKeptUpTo) return ::operator new(size);
    FreeFrame*& head = tFree[SlotOf(size)];
    if (!head) return ::operator new(SlotOf(size) * kStep);
    return std::exchange(head, head->next);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (size > kKeptUpTo) return ::operator delete(frame);
    FreeFrame*& head = tFree[SlotOf(size)];
    head = new (frame) FreeFrame{head};
}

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
