// What the processor offers beyond the baseline the engine is built for, asked once by a voice
// when it is made.
#pragma once

#include <cstddef>
#include <cstdint>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
// Asked with the CPUID and XGETBV instructions themselves: the compilers' own feature test needs
// a runtime library that a macOS build cannot link.
#define ZON_CPU_QUERY 1
#include <cpuid.h>
#if defined(__APPLE__)
#include <sys/sysctl.h>
#endif
#endif

namespace zon {

// The instruction sets a voice's groups of grains can be rendered with, narrowest first.
enum class LaneSet { Baseline, Avx2, Avx512 };

// What an x86-64 processor and its system report, as far as the choice of a set depends on it.
struct X86Features {
    bool osSavesState = false;  // CPUID.1 ECX bit 27: the system has turned XGETBV on
    bool avx = false;           // CPUID.1 ECX bit 28
    bool avx2 = false;          // CPUID.7.0 EBX bit 5
    bool avx512f = false;       // CPUID.7.0 EBX bit 16
    bool avx512dq = false;      // bit 17
    bool avx512bw = false;      // bit 30
    bool avx512vl = false;      // bit 31
    std::uint64_t xcr0 = 0;     // XGETBV 0: the register state the system saves on a switch
    // The system turns a thread's AVX-512 state on at its first AVX-512 instruction (macOS does),
    // so XCR0 does not show it beforehand.
    bool avx512StateOnDemand = false;
};

// The widest set of those this build holds whose instructions the processor has and whose
// registers the system saves: AVX2 needs the 256-bit state (XCR0 bits 1 and 2), AVX-512 also the
// mask and 512-bit state (bits 5 to 7) and F, DQ, VL and BW (with AVX2, which its code uses too).
constexpr LaneSet laneSetFor(const X86Features& f, bool haveAvx2, bool haveAvx512) {
    const bool ymmState = f.osSavesState && f.avx && (f.xcr0 & 0x6) == 0x6;
    const bool zmmState = ymmState && ((f.xcr0 & 0xe0) == 0xe0 || f.avx512StateOnDemand);
    if (haveAvx512 && zmmState && f.avx2 && f.avx512f && f.avx512dq && f.avx512vl && f.avx512bw) return LaneSet::Avx512;
    if (haveAvx2 && ymmState && f.avx2) return LaneSet::Avx2;
    return LaneSet::Baseline;
}

#if defined(ZON_CPU_QUERY)
// Asks this processor and system.
inline X86Features cpuX86Features() {
    X86Features f;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return f;
    f.osSavesState = (c >> 27) & 1;
    f.avx = (c >> 28) & 1;
    if (__get_cpuid_max(0, nullptr) >= 7) {
        __cpuid_count(7, 0, a, b, c, d);
        f.avx2 = (b >> 5) & 1;
        f.avx512f = (b >> 16) & 1;
        f.avx512dq = (b >> 17) & 1;
        f.avx512bw = (b >> 30) & 1;
        f.avx512vl = (b >> 31) & 1;
    }
    if (f.osSavesState) {
        std::uint32_t low = 0, high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        f.xcr0 = (static_cast<std::uint64_t>(high) << 32) | low;
    }
#if defined(__APPLE__)
    int supported = 0;
    std::size_t size = sizeof supported;
    f.avx512StateOnDemand = sysctlbyname("hw.optional.avx512f", &supported, &size, nullptr, 0) == 0 && supported == 1;
#endif
    return f;
}
#endif

// Whether this build holds code for a set (cpuLaneSet gives no other).
constexpr bool builtFor(LaneSet set) {
    return set == LaneSet::Baseline
#if defined(ZON_HAVE_AVX2)
           || set == LaneSet::Avx2
#endif
#if defined(ZON_HAVE_AVX512)
           || set == LaneSet::Avx512
#endif
        ;
}

// The widest set whose code this build holds and the processor runs.
inline LaneSet cpuLaneSet() {
#if defined(ZON_CPU_QUERY)
    return laneSetFor(cpuX86Features(), builtFor(LaneSet::Avx2), builtFor(LaneSet::Avx512));
#else
    return LaneSet::Baseline;
#endif
}

// The lanes a set's build renders side by side: eight doubles in an AVX-512 register, four in an
// AVX2 register, four in two SSE2 registers or four plain doubles.
constexpr int lanesIn(LaneSet set) { return set == LaneSet::Avx512 ? 8 : 4; }

// The narrower of two sets.
inline LaneSet narrower(LaneSet a, LaneSet b) { return static_cast<int>(a) < static_cast<int>(b) ? a : b; }

}  // namespace zon
