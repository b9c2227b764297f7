// Counts the global operator new calls of a thread, to show that a piece of code allocates
// nothing.
//
// Linking the static library zon_alloc_counter into an executable replaces every form of the
// global operator new and operator delete (plain, array, nothrow, sized, aligned) with versions
// that count and forward to malloc / posix_memalign and free. malloc and friends called
// directly are not counted.
//
// Modules loaded with dlopen resolve operator new through the executable only if the
// executable exports it: link such an executable with
//     set_target_properties(<exe> PROPERTIES ENABLE_EXPORTS ON)   # -rdynamic
// Without it the modules may bind to the C++ runtime's operator new and go uncounted.
//
// Under AddressSanitizer (GCC or Clang) the replacement still takes effect: the executable's
// definitions win over the sanitizer's, and the malloc/free they forward to are the sanitizer's,
// so heap errors are still caught (only new/delete mismatch reports are lost). Whether the
// replacement is in effect is checked at run time by available(); a caller must skip its check
// when it returns false instead of trusting a count of 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zon {

class AllocCounter {
public:
    // True when operator new of this process is the counting one (probed once, at first call).
    static bool available();
    // Successful operator new calls (every form) made by the calling thread so far.
    static uint64_t allocations();
    // operator delete calls with a non-null pointer made by the calling thread so far.
    static uint64_t deallocations();
};

// Counts the allocations the calling thread makes from construction on. Other threads'
// allocations are not counted. Scopes nest freely.
class ScopedAllocCount {
public:
    ScopedAllocCount()
        : allocationsAtStart(AllocCounter::allocations()), deallocationsAtStart(AllocCounter::deallocations()) {}
    ScopedAllocCount(const ScopedAllocCount&) = delete;
    ScopedAllocCount& operator=(const ScopedAllocCount&) = delete;

    uint64_t allocations() const { return AllocCounter::allocations() - allocationsAtStart; }
    uint64_t deallocations() const { return AllocCounter::deallocations() - deallocationsAtStart; }
    static bool available() { return AllocCounter::available(); }

private:
    uint64_t allocationsAtStart;
    uint64_t deallocationsAtStart;
};

// While it lives, every operator new of the calling thread asking for `smallestRefused` bytes or
// more fails as an exhausted heap would (std::bad_alloc, or null from the nothrow forms).
class ScopedAllocRefusal {
public:
    explicit ScopedAllocRefusal(std::size_t smallestRefused);
    ~ScopedAllocRefusal();
    ScopedAllocRefusal(const ScopedAllocRefusal&) = delete;
    ScopedAllocRefusal& operator=(const ScopedAllocRefusal&) = delete;

private:
    std::size_t previous;
};

}  // namespace zon
