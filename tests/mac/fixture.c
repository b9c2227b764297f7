/* A minimal Max external for the structural check's fault cases: built like the objects (one
   bundle per fault, each with one thing wrong) so that the check can be shown to catch it. */
#include <stdint.h>

void post(const char*, ...);
void* gensym(const char*);

#if defined(ZON_FIXTURE_EXTRA_EXPORT)
/* A second name exported beside ext_main. */
__attribute__((visibility("default"))) int zon_fixture_extra(void) { return 1; }
#endif

#if defined(ZON_FIXTURE_UNKNOWN_NAME)
/* A name that neither Max nor MSP provides, left for the loader to find. */
void zon_fixture_unknown(void);
#endif

#if defined(ZON_FIXTURE_FMA)
/* A fused multiply-add: one rounding where the engine's arithmetic has two. */
static double fused(double a, double b, double c) { return __builtin_fma(a, b, c); }
#endif

__attribute__((visibility("default"))) void ext_main(void* r) {
    (void)r;
    post("fixture %p", gensym("fixture"));
#if defined(ZON_FIXTURE_UNKNOWN_NAME)
    zon_fixture_unknown();
#endif
#if defined(ZON_FIXTURE_FMA)
    volatile double a = 1.5, b = 2.5, c = 0.25;
    post("%f", fused(a, b, c));
#endif
#if defined(ZON_FIXTURE_CPU_MODEL) && defined(__x86_64__)
    /* The compiler's feature test reads a variable of its runtime library, which macOS builds
       do not have. */
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) post("avx2");
#endif
}
