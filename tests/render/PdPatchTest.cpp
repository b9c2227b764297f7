// zon-render --to-pd: what Pd cannot carry is refused with the line at fault. (The patches it
// writes are played in real Pd and compared with zon-render by tests/pd.)
#include "RenderHarness.h"

#include <gtest/gtest.h>

namespace rendertest {
namespace {

TEST(ToPd, RefusesWhatPdCannotCarry) {
    const std::string head = "0 buffer w sine 64\n0 buffer win hann 64\n0 object p zon.pulsaret~ w win w\n";
    const struct {
        const char* what;
        std::string score;
        std::vector<std::string> options;
        const char* says;
    } cases[] = {
        {"another block size", head, {"-n", "128"}, "--vector 64"},
        {"an infinite number", head + "1 p setCps inf\n", {}, "score.txt:4: --to-pd: Pd cannot carry this number"},
        {"a number beyond a float", head + "1 p setCps 1e300\n", {}, "score.txt:4: --to-pd: Pd cannot carry"},
        {"a name with a blank", "0 buffer \"my wave\" sine 64\n", {}, "score.txt:1: --to-pd: Pd cannot carry the word"},
        {"a dollar sign", head + "1 p setWave1 $1\n", {}, "score.txt:4: --to-pd: Pd cannot carry the word '$1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace work;
        work.write("score.txt", c.score);
        std::vector<std::string> args = {"--to-pd", "out", "score.txt"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult run = work.render(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace rendertest
