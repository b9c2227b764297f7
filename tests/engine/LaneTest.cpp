// Every lane type against the scalar operations (see LaneChecks.h), one test per lane set: the
// baseline's pair and four lanes here (and the plain C++ lanes), the AVX2 and AVX-512 lanes in
// sources compiled for them, which run only where the processor has the set and are reported as
// skipped elsewhere.
#include "LaneChecks.h"
#include "LaneSets.h"

#include <type_traits>

namespace zon::test {

void checkLanesAvx2();    // LaneTestAvx2.cpp
void checkLanesAvx512();  // LaneTestAvx512.cpp

namespace {

void checkLanesBaseline() {
    expectLanesMatchScalar<Pair>("pair");
    expectLanesMatchScalar<Quad>("four lanes");
    // the plain C++ lanes, which the baseline renders with only where it has no SSE2 (and in the
    // plain lanes build, where they are the two above)
    if constexpr (!std::is_same_v<Pair, plain::Pair>) expectLanesMatchScalar<plain::Pair>("plain pair");
    if constexpr (!std::is_same_v<Quad, plain::Quad>) expectLanesMatchScalar<plain::Quad>("plain four lanes");
}

class LaneOperations : public testing::TestWithParam<LaneSet> {};

TEST_P(LaneOperations, EveryOperationAndReadEqualsTheScalarOneInEachLane) {
    ZON_SKIP_UNLESS_RUNS(GetParam());
    switch (GetParam()) {
        case LaneSet::Avx512:
            checkLanesAvx512();
            break;
        case LaneSet::Avx2:
            checkLanesAvx2();
            break;
        case LaneSet::Baseline:
            checkLanesBaseline();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, LaneOperations, testing::ValuesIn(kLaneSets), laneSetParamName);

}  // namespace
}  // namespace zon::test
