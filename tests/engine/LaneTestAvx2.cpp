// The AVX2 build's four lanes against the scalar operations (this source alone is compiled with
// -mavx2; LaneTest.cpp calls it where the processor has AVX2).
#include "LaneChecks.h"

namespace zon::test {

void checkLanesAvx2() {
    static_assert(kWideLanes == kQuadLanes, "four lanes");
    expectLanesMatchScalar<Quad>("AVX2 four lanes");
}

}  // namespace zon::test
