// What "dsp64" does with the objects' named slots at every build of the signal chain.
#include "ObjectFixture.h"

namespace zon::test {
namespace {

using ChainBuild = ObjectTest;

// Every build points each named slot's reference at its name again (Max re-resolves a reference
// only when it is set); slots never named have no reference to re-point.
TEST_F(ChainBuild, EveryBuildRepointsEachNamedSlotOnce) {
    struct Row {
        const char* className;
        Atoms creation;
        long named;
    };
    const Row rows[] = {
        {kPulsaret, {symAtom("w1"), symAtom("win"), symAtom("w2")}, 3},
        {kPulsaret, {symAtom("w1"), longAtom(0), symAtom("w2")}, 2},
        {kPulsaret, {}, 0},
        {kDensity, {symAtom("s"), symAtom("win")}, 2},
        {kDensity, {longAtom(0), symAtom("win")}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className + std::to_string(row.named));
        maxhost::reset();
        t_object* x = make(row.className, row.creation);
        const long before = maxhost::refStats(x).repointed;
        maxhost::buildChain(44100.0, 64);
        EXPECT_EQ(maxhost::refStats(x).repointed - before, row.named);
        maxhost::buildChain(48000.0, 32);
        EXPECT_EQ(maxhost::refStats(x).repointed - before, 2 * row.named);
        EXPECT_EQ(maxhost::refStats(x).created, row.named);
    }
}

}  // namespace
}  // namespace zon::test
