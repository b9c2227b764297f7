// Counting replacements of the global allocation functions, and the counters they feed. They
// live in this one object file so that any use of zon::AllocCounter pulls the replacements into
// the link as well.
#include "AllocCounter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

// Replaces the global allocation operators with versions that count per thread and can be told to
// refuse large requests. Every new form ends in allocate() or allocateAligned() and every delete
// form in release(), and these three update the thread's counts. AllocCounter reads those counts,
// and ScopedAllocRefusal moves the threshold in the same record. A one-time probe tells whether
// the operators here are the ones in effect. Default visibility keeps them exportable under
// hidden-visibility builds, so that loaded modules can bind to them.
#define ZON_EXPORT __attribute__((visibility("default")))

namespace {

// Plain counters in static TLS: reading them neither allocates nor takes a lock, so they are
// safe inside operator new itself.
struct ThreadCounts {
    uint64_t allocations;
    uint64_t deallocations;
    std::size_t refusedFrom;  // allocations of at least this size fail
};
// The initial-exec model reads the counters at a fixed offset from the thread pointer, without a
// lookup call that might itself allocate. A threshold of SIZE_MAX means no practical request is
// refused.
__attribute__((tls_model("initial-exec"))) thread_local ThreadCounts counts = {0, 0, SIZE_MAX};

void* allocate(std::size_t size) {
    // Refuses ahead of the retry loop, so a simulated failure never runs the new handler. The size
    // is compared as requested, before 0 becomes 1.
    if (size >= counts.refusedFrom) throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhaustion, whereas operator new must
    // return a distinct non-null pointer.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) {
            ++counts.allocations;
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        // A handler that returns is expected to have freed memory or installed another handler, so
        // the loop tries again and fetches the handler afresh. Failed attempts are not counted.
        handler();
    }
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    std::size_t a = static_cast<std::size_t>(alignment);
    // Raising the alignment keeps the promise made to the caller: with 8-byte pointers a request
    // for 4 becomes 8, and an address aligned to 8 is also aligned to 4.
    if (a < sizeof(void*)) a = sizeof(void*);  // posix_memalign's lower bound
    if (size >= counts.refusedFrom) throw std::bad_alloc();
    if (size == 0) size = 1;
    for (;;) {
        void* p = nullptr;
        if (posix_memalign(&p, a, size) == 0) {
            ++counts.allocations;
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

// Memory from posix_memalign is released with free just like that from malloc, so aligned and
// plain blocks share this function.
void release(void* p) noexcept {
    if (p == nullptr) return;
    ++counts.deallocations;
    std::free(p);
}

// Called through a volatile pointer so that the probe's allocation cannot be optimised away.
void* (*volatile probeNew)(std::size_t) = &::operator new;
void (*volatile probeDelete)(void*) noexcept = &::operator delete;

bool probe() {
    // Only the calling thread's counter is compared, so allocations in other threads cannot
    // disturb the result.
    const uint64_t before = counts.allocations;
    probeDelete(probeNew(16));
    return counts.allocations == before + 1;
}

}  // namespace

namespace zon {

bool AllocCounter::available() {
    // Initialised once, even with concurrent first calls. That first call adds one allocation and
    // one deallocation to its thread's counts, so make it before opening a counting scope.
    static const bool replaced = probe();
    return replaced;
}

uint64_t AllocCounter::allocations() { return counts.allocations; }
uint64_t AllocCounter::deallocations() { return counts.deallocations; }

// Saves the threshold in force so that refusals nest: an inner scope replaces the outer limit,
// even with a looser one, and its end restores it. Scopes must end in reverse order, on the thread
// that opened them.
ScopedAllocRefusal::ScopedAllocRefusal(std::size_t smallestRefused) : previous(counts.refusedFrom) {
    counts.refusedFrom = smallestRefused;
}
ScopedAllocRefusal::~ScopedAllocRefusal() { counts.refusedFrom = previous; }

}  // namespace zon

// ---- the replaceable global allocation functions ----------------------------------------------

ZON_EXPORT void* operator new(std::size_t size) { return allocate(size); }
// Goes straight to allocate() instead of through the single-object operator, so an array counts
// once.
ZON_EXPORT void* operator new[](std::size_t size) { return allocate(size); }
ZON_EXPORT void* operator new(std::size_t size, std::align_val_t al) { return allocateAligned(size, al); }
ZON_EXPORT void* operator new[](std::size_t size, std::align_val_t al) { return allocateAligned(size, al); }

ZON_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        // Turns a refusal, real exhaustion or an exception from the new handler into null.
        // Anything escaping a noexcept function would end the program.
        return nullptr;
    }
}
ZON_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
ZON_EXPORT void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, al);
    } catch (...) {
        return nullptr;
    }
}
ZON_EXPORT void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, al);
    } catch (...) {
        return nullptr;
    }
}

ZON_EXPORT void operator delete(void* p) noexcept { release(p); }
ZON_EXPORT void operator delete[](void* p) noexcept { release(p); }
// The size, and in later forms the alignment, is ignored because free() needs only the pointer.
ZON_EXPORT void operator delete(void* p, std::size_t) noexcept { release(p); }
ZON_EXPORT void operator delete[](void* p, std::size_t) noexcept { release(p); }
ZON_EXPORT void operator delete(void* p, std::align_val_t) noexcept { release(p); }
ZON_EXPORT void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
ZON_EXPORT void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
ZON_EXPORT void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
ZON_EXPORT void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
ZON_EXPORT void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
ZON_EXPORT void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
ZON_EXPORT void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
