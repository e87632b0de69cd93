// AllocationCounter: counts the calls of the global operator new made on this thread while one lives, so a
// test can hold a per-frame path to allocating nothing. Linking it in replaces the program's operator new
// with a counting one that hands on to malloc.
#pragma once

#include <cstddef>

namespace dd {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    size_t count() const;  // allocations since it was made
};

}  // namespace dd
