// Each form of allocation, made inside a scope, must be counted once and released once.
#include "AllocCounter.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// Runs each form of operator new and delete inside a counting scope and compares the counts with a
// table of expected values. The cases are small functions in kCases, and keep() holds their
// pointers observable so that the pairs really happen. This over-aligned type makes plain new
// expressions choose the align_val_t overloads. A further test loads a module and counts what it
// allocates, and another checks the addresses aligned new returns. The counting tests skip
// themselves when the replacement is not in effect.
struct alignas(64) Wide {
    char bytes[64];
};

// Keeps the compiler from eliding a new/delete pair.
template <class T>
T* keep(T* p) {
    // The empty assembly takes the pointer as input and claims to touch memory, so the compiler
    // must assume that the object is used.
    asm volatile("" : : "g"(p) : "memory");
    return p;
}

void probeModule() {
    void* module = dlopen(ZON_ALLOC_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto allocate = reinterpret_cast<void (*)()>(dlsym(module, "zonProbeAllocate"));
    ASSERT_NE(allocate, nullptr);
    // Opened only after dlopen and dlsym, so that whatever the loader allocates stays out of the
    // count.
    zon::ScopedAllocCount scope;
    allocate();
    EXPECT_EQ(scope.allocations(), 2u) << "the module's operator new is not the counting one";
    EXPECT_EQ(scope.deallocations(), 2u);
    dlclose(module);
}

// One figure serves for both directions: each run must release as many blocks as it allocates.
struct Case {
    const char* name;
    void (*run)();
    uint64_t allocations;
};

const Case kCases[] = {
    {"new", [] { delete keep(new int(1)); }, 1},
    {"new[]", [] { delete[] keep(new int[7]); }, 1},
    {"nothrow new", [] { delete keep(new (std::nothrow) int(1)); }, 1},
    {"nothrow new[]", [] { delete[] keep(new (std::nothrow) int[7]); }, 1},
    {"aligned new", [] { delete keep(new Wide); }, 1},
    {"aligned new[]", [] { delete[] keep(new Wide[3]); }, 1},
    {"aligned nothrow new", [] { delete keep(new (std::nothrow) Wide); }, 1},
    {"aligned nothrow new[]", [] { delete[] keep(new (std::nothrow) Wide[3]); }, 1},
    {"sized delete", [] { ::operator delete(keep(::operator new(24)), 24); }, 1},
    {"sized delete[]", [] { ::operator delete[](keep(::operator new[](24)), 24); }, 1},
    {"aligned sized delete",
     [] { ::operator delete (keep(::operator new (24, std::align_val_t{128})), 24, std::align_val_t{128}); }, 1},
    {"nothrow delete", [] { ::operator delete(keep(::operator new(8, std::nothrow)), std::nothrow); }, 1},
    {"aligned nothrow delete[]",
     [] {
         ::operator delete[](keep(::operator new[](8, std::align_val_t{32}, std::nothrow)), std::align_val_t{32},
                             std::nothrow);
     },
     1},
    // allocates inside the shared C++ runtime, which must bind to the counting operator new
    {"inside the C++ runtime", [] { (void)std::runtime_error(std::string(200, 'x')).what(); }, 2},
};

TEST(AllocCounter, CountsEveryForm) {
    // Asked before a scope opens, since the first call makes a probe allocation that would
    // otherwise be counted.
    if (!zon::AllocCounter::available()) GTEST_SKIP() << "operator new is not replaceable in this build";
    for (const Case& c : kCases) {
        zon::ScopedAllocCount scope;
        c.run();
        // EXPECT rather than ASSERT, so one miscounted form does not hide the results of those
        // after it.
        EXPECT_EQ(scope.allocations(), c.allocations) << c.name;
        EXPECT_EQ(scope.deallocations(), c.allocations) << c.name;
    }
}

TEST(AllocCounter, AlignedNewHonoursAlignment) {
    // An alignment of 4 is below the minimum posix_memalign accepts and exercises the path that
    // raises it. The size of 10 is deliberately no multiple of the larger alignments.
    for (std::size_t a : {std::size_t{4}, std::size_t{64}, std::size_t{4096}}) {
        void* p = ::operator new (10, std::align_val_t{a});
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % a, 0u) << a;
        ::operator delete (p, std::align_val_t{a});
    }
}

TEST(AllocCounter, CountsAllocationsOfADlopenedModule) {
    if (!zon::AllocCounter::available()) GTEST_SKIP() << "operator new is not replaceable in this build";
    probeModule();
}

}  // namespace
