// The counting operator new and delete.
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Replaces the program's global operator new and delete with forms built on malloc and free, and
// keeps a per-thread flag and count that AllocationCounter switches on and reads. Since both are
// thread_local, allocations on other threads leave the count alone.
thread_local bool tCounting = false;
thread_local size_t tCount = 0;

void* Allocate(std::size_t size) {
    if (tCounting) ++tCount;
    // malloc(0) may return null, which would pass for a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The library's temporary buffers come from the nothrow forms: they must pair with the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (tCounting) ++tCount;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace dd {

AllocationCounter::AllocationCounter() {
    // The thread has one count, so counters must not overlap: a second would restart the first's
    // count, and its end would stop the counting.
    tCount = 0;
    tCounting = true;
}

AllocationCounter::~AllocationCounter() { tCounting = false; }

size_t AllocationCounter::count() const { return tCount; }

}  // namespace dd
