// What the processor offers beyond the baseline the engine is built for, asked once by a voice
// when it is made.
#pragma once

namespace zon {

// Whether code compiled for AVX2 may run here: the processor has it and the system saves its
// registers. Always false where the build has no AVX2 code (ZON_HAVE_AVX2 unset).
inline bool cpuHasAvx2() {
#if defined(ZON_HAVE_AVX2) && (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(_M_X64))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

}  // namespace zon
