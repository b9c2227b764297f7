// The choice of instruction set from what the processor and system report, and the report itself
// read with CPUID and XGETBV as every x86-64 build (macOS too) reads it, checked against the
// compiler's own feature test on this machine.
#include "simd/CpuFeatures.h"

#include <gtest/gtest.h>

namespace zon {
namespace {

// A processor with AVX-512 F, DQ, VL and BW whose system saves every register.
X86Features everything() {
    X86Features f;
    f.osSavesState = f.avx = f.avx2 = f.avx512f = f.avx512dq = f.avx512bw = f.avx512vl = true;
    f.xcr0 = 0xe7;
    return f;
}

TEST(CpuFeatures, ChoosesTheWidestSetTheProcessorSystemAndBuildAllow) {
    struct Case {
        const char* what;
        void (*change)(X86Features&);
        bool haveAvx2, haveAvx512;
        LaneSet expected;
    };
    const Case cases[] = {
        {"everything", [](X86Features&) {}, true, true, LaneSet::Avx512},
        {"build without AVX-512 code", [](X86Features&) {}, true, false, LaneSet::Avx2},
        {"build without wider code", [](X86Features&) {}, false, false, LaneSet::Baseline},
        {"AVX-512 code only", [](X86Features& f) { f.avx512f = false; }, false, true, LaneSet::Baseline},
        {"no AVX-512 DQ", [](X86Features& f) { f.avx512dq = false; }, true, true, LaneSet::Avx2},
        {"no AVX-512 VL", [](X86Features& f) { f.avx512vl = false; }, true, true, LaneSet::Avx2},
        {"no AVX-512 BW", [](X86Features& f) { f.avx512bw = false; }, true, true, LaneSet::Avx2},
        {"512-bit state not saved", [](X86Features& f) { f.xcr0 = 0x7; }, true, true, LaneSet::Avx2},
        {"mask state not saved", [](X86Features& f) { f.xcr0 = 0xc7; }, true, true, LaneSet::Avx2},
        {"512-bit state turned on at first use",
         [](X86Features& f) {
             f.xcr0 = 0x7;
             f.avx512StateOnDemand = true;
         },
         true, true, LaneSet::Avx512},
        {"on demand, yet no 256-bit state",
         [](X86Features& f) {
             f.xcr0 = 0x3;
             f.avx512StateOnDemand = true;
         },
         true, true, LaneSet::Baseline},
        {"256-bit state not saved", [](X86Features& f) { f.xcr0 = 0x3; }, true, true, LaneSet::Baseline},
        {"XGETBV off", [](X86Features& f) { f.osSavesState = false; }, true, true, LaneSet::Baseline},
        {"no AVX", [](X86Features& f) { f.avx = false; }, true, true, LaneSet::Baseline},
        {"AVX-512 without AVX2", [](X86Features& f) { f.avx2 = false; }, true, true, LaneSet::Baseline},
    };
    for (const Case& c : cases) {
        X86Features f = everything();
        c.change(f);
        EXPECT_EQ(laneSetFor(f, c.haveAvx2, c.haveAvx512), c.expected) << c.what;
    }
}

#if defined(ZON_CPU_QUERY)
// The compiler's test (libgcc's) also asks whether the system saves the registers.
TEST(CpuFeatures, ReadsWhatTheCompilersOwnTestFinds) {
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2");
    const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
    const X86Features f = cpuX86Features();
    EXPECT_FALSE(f.avx512StateOnDemand);
    const LaneSet expected = avx512 ? LaneSet::Avx512 : avx2 ? LaneSet::Avx2 : LaneSet::Baseline;
    EXPECT_EQ(laneSetFor(f, true, true), expected);
    EXPECT_EQ(laneSetFor(f, true, false), avx2 ? LaneSet::Avx2 : LaneSet::Baseline);
}
#endif

}  // namespace
}  // namespace zon
