// The AVX-512 build's eight lanes against the scalar operations (this source alone is compiled
// for AVX-512; LaneTest.cpp calls it where the processor has it), with the reads that only eight
// lanes make: placed now and read later, and eight rows of reads that lie close together.
#include "LaneChecks.h"

namespace zon::test {

namespace {

#if defined(ZON_AVX512)
void expectPlacedAndRunReadsMatchScalar() {
    const std::vector<LaneTable> tables = laneTables();
    for (const LaneTable& t : tables) {
        const Table table(t.buffer.view());
        for (int kind = 0; kind < kFractionKinds; ++kind) {
            const std::string what = std::string(t.name) + ", fractions of kind " + std::to_string(kind);
            alignas(64) double x[8][8], want[8][8];
            Wide at[8], truncated[8], interpolated[8];
            for (int r = 0; r < 8; ++r) {
                at[r] = fractionsOf<Wide>(r, kind, x[r]);
                alignas(64) int32_t index[8];
                alignas(64) double frac[8];
                for (int j = 0; j < 8; ++j) want[r][j] = Truncated::read(table, x[r][j]);
                Truncated::place(table, at[r], index, frac);
                expectLanesEqual(Truncated::readPlaced(table, index, frac), want[r], what + ", truncated, placed");
                for (int j = 0; j < 8; ++j) want[r][j] = Interpolated::read(table, x[r][j]);
                Interpolated::place(table, at[r], index, frac);
                expectLanesEqual(Interpolated::readPlaced(table, index, frac), want[r],
                                 what + ", interpolated, placed");
            }
            Truncated::readRuns(table, at, truncated);
            Interpolated::readRuns(table, at, interpolated);
            for (int r = 0; r < 8; ++r) {
                double wantTruncated[8];
                for (int j = 0; j < 8; ++j) wantTruncated[j] = Truncated::read(table, x[r][j]);
                expectLanesEqual(truncated[r], wantTruncated, what + ", truncated runs, row " + std::to_string(r));
                expectLanesEqual(interpolated[r], want[r], what + ", interpolated runs, row " + std::to_string(r));
            }
        }
    }
}
#endif

}  // namespace

void checkLanesAvx512() {
#if defined(ZON_AVX512)
    expectLaneOperationsMatchScalar<Oct>("eight lanes");
    expectTableReadsMatchScalar<Oct>("eight lanes");
    expectPlacedAndRunReadsMatchScalar();
#else
    FAIL() << "called in a build without AVX-512 code";
#endif
}

}  // namespace zon::test
