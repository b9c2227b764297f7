// Every lane type against the scalar operations (see LaneChecks.h), one test per lane set: the
// baseline's pair and four lanes here, the AVX2 and AVX-512 lanes in sources compiled for them,
// which run only where the processor has the set and are reported as skipped elsewhere.
#include "LaneChecks.h"
#include "LaneSets.h"

namespace zon::test {

void checkLanesAvx2();    // LaneTestAvx2.cpp
void checkLanesAvx512();  // LaneTestAvx512.cpp

namespace {

void checkLanesBaseline() {
    expectLaneOperationsMatchScalar<Pair>("pair");
    expectTableReadsMatchScalar<Pair>("pair");
    expectLaneOperationsMatchScalar<Quad>("four lanes");
    expectTableReadsMatchScalar<Quad>("four lanes");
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
