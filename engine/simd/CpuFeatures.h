// What the processor offers beyond the baseline the engine is built for, asked once by a voice
// when it is made.
#pragma once

namespace zon {

// The instruction sets a voice's groups of grains can be rendered with, narrowest first.
enum class LaneSet { Baseline, Avx2, Avx512 };

// The widest set whose code this build holds and the processor runs (with the system saving its
// registers): AVX-512 needs F, DQ, VL and BW. Baseline where the build has no wider code
// (ZON_HAVE_AVX2 and ZON_HAVE_AVX512 unset).
inline LaneSet cpuLaneSet() {
#if (defined(ZON_HAVE_AVX2) || defined(ZON_HAVE_AVX512)) && (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__x86_64__) || defined(_M_X64))
    __builtin_cpu_init();
#if defined(ZON_HAVE_AVX512)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512bw")) {
        return LaneSet::Avx512;
    }
#endif
#if defined(ZON_HAVE_AVX2)
    if (__builtin_cpu_supports("avx2")) return LaneSet::Avx2;
#endif
#endif
    return LaneSet::Baseline;
}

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

// The lanes a set's build renders side by side: eight doubles in an AVX-512 register, four in an
// AVX2 register, four in two SSE2 registers or four plain doubles.
constexpr int lanesIn(LaneSet set) { return set == LaneSet::Avx512 ? 8 : 4; }

// The narrower of two sets.
inline LaneSet narrower(LaneSet a, LaneSet b) { return static_cast<int>(a) < static_cast<int>(b) ? a : b; }

}  // namespace zon
