// The AVX-512 build's eight lanes against the scalar operations (this source alone is compiled
// for AVX-512; LaneTest.cpp calls it where the processor has it), with the reads that only eight
// lanes make from one load: eight rows of reads that lie close together.
#include "LaneChecks.h"

namespace zon::test {

void checkLanesAvx512() {
#if defined(ZON_AVX512)
    expectLanesMatchScalar<Oct>("eight lanes");
#else
    FAIL() << "called in a build without AVX-512 code";
#endif
}

}  // namespace zon::test
