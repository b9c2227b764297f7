// Every number message of both objects given infinities and NaN, as a new user might send them:
// the outputs stay finite, and grains still end once the scheduler is off.
#include "ObjectFixture.h"

#include <limits>

namespace zon::test {
namespace {

using NonFinite = ObjectTest;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Message {
    std::string selector;
    double value;
};

struct Row {
    const char* className;
    std::vector<Message> prelude;  // sent first, with finite values
    std::string selector;          // then this, with each non-finite value
};

bool allFinite(const Render& r) {
    for (size_t i = 0; i < r.left.size(); ++i)
        if (!std::isfinite(r.left[i]) || !std::isfinite(r.right[i])) return false;
    return true;
}

TEST_F(NonFinite, OutputsStayFiniteAndGrainsStillEnd) {
    const std::vector<Row> rows = {
        {kPulsaret, {}, "setLevel"},
        {kPulsaret, {}, "setWidth"},
        {kPulsaret, {}, "setAttack"},
        {kPulsaret, {}, "setDecay"},
        {kPulsaret, {}, "setLength"},
        {kPulsaret, {{"setRndLength", 0.5}}, "setLength"},
        {kPulsaret, {{"setLength", 40}}, "setRndLength"},
        {kPulsaret, {}, "setDensity"},
        {kPulsaret, {{"setRndDensity", 1}}, "setDensity"},
        {kPulsaret, {}, "setRndDensity"},
        {kPulsaret, {}, "setCps"},
        {kPulsaret, {{"setRndCps", 12}}, "setCps"},
        {kPulsaret, {}, "setRndCps"},
        {kPulsaret, {}, "setGlisson"},
        {kPulsaret, {{"setGlisson", 12}}, "setRndGlisson"},
        {kPulsaret, {}, "setMorph"},
        {kPulsaret, {}, "setRndMorph"},
        {kDensity, {}, "setLevel"},
        {kDensity, {}, "setWidth"},
        {kDensity, {}, "setLength"},
        {kDensity, {{"setRndLength", 0.5}}, "setLength"},
        {kDensity, {}, "setRndLength"},
        {kDensity, {{"setRndDensity", 1}}, "setDensity"},
        {kDensity, {}, "setRndDensity"},
        {kDensity, {}, "setPitch"},
        {kDensity, {{"setRndPitch", 12}}, "setPitch"},
        {kDensity, {}, "setRndPitch"},
        {kDensity, {}, "setSamplePosition"},
        {kDensity, {}, "setPhase"},
    };
    for (const Row& row : rows) {
        for (double value : {kInf, -kInf, kNaN}) {
            const std::string name = std::string(row.className) + " " + row.selector + " " + std::to_string(value);
            maxhost::reset();
            sineBuffer("wave", 512);
            hannBuffer("win", 512);
            const bool pulsaret = std::string(row.className) == kPulsaret;
            t_object* x = pulsaret ? make(kPulsaret, {symAtom("wave"), symAtom("win"), symAtom("wave")})
                                   : make(kDensity, {symAtom("wave"), symAtom("win")});
            send(x, "setDensity", {floatAtom(200)});
            for (const Message& m : row.prelude) send(x, m.selector, {floatAtom(m.value)});
            maxhost::buildChain(44100.0, 64);
            maxhost::runVector(64);  // the density object learns its sample's duration
            send(x, row.selector, {floatAtom(value)});
            send(x, "start", {longAtom(1)});
            EXPECT_TRUE(allFinite(run(x, 200, 64, 44100.0, false))) << name;
            // Every length these rows can give is below 85 ms x 1.5, about 90 vectors; a grain
            // that is still sounding after three times that never ends.
            send(x, "start", {longAtom(0)});
            EXPECT_TRUE(allFinite(run(x, 300, 64, 44100.0, false))) << name;
            EXPECT_EQ(info(x), 0) << name;
        }
    }
}

}  // namespace
}  // namespace zon::test
