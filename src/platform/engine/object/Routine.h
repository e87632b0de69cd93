// Timed routines: C++20 coroutines started on a Behaviour with StartCoroutine. Inside one,
// `co_await NextFrame()`, `co_await Seconds(t)` (game time), `co_await RealSeconds(t)` or
// `co_await AnotherRoutine(...)` / `co_await handle` waits; the Scheduler resumes it (frame step 4).
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace dd {

class Scheduler;

struct RoutineHandle {
    uint32_t index = 0;  // 0: no routine
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineHandle self;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames are kept for reuse by size, so a routine started again and again (a check every few
        // seconds) allocates only the first time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Hands the coroutine frame to whoever starts it.
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine starts it on the same behaviour and resumes when it ends.
    struct Awaiter {
        Handle child;
        RoutineHandle started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return {Release(), {}}; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Waits until the routine behind the handle has ended (or been stopped).
struct RoutineAwaiter {
    RoutineHandle target;
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle handle) { return {handle}; }

// Waits until step 4 of the next frame, wherever in this frame the wait began.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled by Time::timeScale).
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time (the virtual clock in headless runs), whatever the time scale.
struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

}  // namespace dd
