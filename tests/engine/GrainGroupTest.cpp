// Grains rendered side by side, against the plainest render (every grain on its own, every sample
// a guarded step): the same output bits and grain states, with each set of lanes (eight with
// AVX-512, four with AVX2, four baseline ones; one that the build or the processor cannot run is
// reported as skipped), for blocks shorter and longer than a group's
// chunk, tables with several channels, and dense clouds in which grains start and end in every
// block (so groups are cut short around them and the active list is reordered by retirements).
#include "EngineProbe.h"
#include "LaneSets.h"
#include "TestUtil.h"
#include "zonDensity.h"
#include "zonPulsaret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zon::test {
namespace {

struct Run {
    std::vector<double> out;
    std::vector<double> states;
    std::vector<int32_t> counts;
};

// With `reference`, every grain on its own in guarded steps; else groups in the lanes of `set`.
Run run(zonGranulator& engine, bool reference, LaneSet set, const std::vector<int32_t>& blocks) {
    engine.fastRuns = !reference;
    engine.widestLanes = set;
    engine.seedRandom(4242);
    engine.start(1);
    Run r;
    for (int32_t frames : blocks) {
        std::vector<double> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
        engine.process(left.data(), right.data(), frames);
        r.out.insert(r.out.end(), left.begin(), left.end());
        r.out.insert(r.out.end(), right.begin(), right.end());
        r.counts.push_back(engine.info());
    }
    for (const Grain& g : EngineProbe::activeGrains(engine)) {
        r.states.push_back(g.phase);
        r.states.push_back(g.progress);
    }
    return r;
}

// sine cycles over `frames` frames, in channel 0 of `channels`; the other channels hold noise
TestBuffer table(int32_t frames, int32_t channels, double cycles) {
    TestBuffer b;
    b.channels = channels;
    for (int32_t k = 0; k < frames; ++k) {
        for (int32_t c = 0; c < channels; ++c) {
            b.samples.push_back(c == 0 ? static_cast<float>(std::sin(6.283185307179586 * cycles * k / frames))
                                       : static_cast<float>(c * 7 % 5) - 2.0f);
        }
    }
    return b;
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<zonGranulator>()> make;
};

void expectLanesMatchTheReference(const Case& c, LaneSet set) {
    // blocks of 1, of a prime length, of one group chunk and of several chunks
    std::vector<int32_t> blocks;
    for (int k = 0; k < 40; ++k) {
        for (int32_t frames : {64, 1, 37, 200, 150}) blocks.push_back(frames);
    }
    for (int32_t interp : {0, 1}) {
        auto reference = c.make();
        reference->interp(interp);
        const Run ref = run(*reference, true, set, blocks);
        auto engine = c.make();
        engine->interp(interp);
        const Run lanes = run(*engine, false, set, blocks);
        bool sounded = false;
        for (double x : ref.out) sounded = sounded || x != 0.0;
        EXPECT_TRUE(sounded) << c.name;
        const std::string name =
            std::string(c.name) + (interp ? ", interpolated" : ", truncated") + ", " + laneSetName(set);
        ASSERT_EQ(lanes.out.size(), ref.out.size()) << name;
        for (size_t k = 0; k < ref.out.size(); ++k) {
            ASSERT_EQ(bits(lanes.out[k]), bits(ref.out[k])) << name << " differs at " << k;
        }
        EXPECT_EQ(lanes.counts, ref.counts) << name;
        EXPECT_EQ(lanes.states, ref.states) << name;
    }
}

const TestBuffer& sine() {
    static const TestBuffer t = table(512, 1, 1.0);
    return t;
}
const TestBuffer& stereoWave() {
    static const TestBuffer t = table(300, 2, 3.0);
    return t;
}
const TestBuffer& window() {
    static const TestBuffer t = [] {
        TestBuffer b = table(256, 1, 0.5);
        for (float& x : b.samples) x = x * x;
        return b;
    }();
    return t;
}

// a wave that does not start at 0, for grains that keep reading its first frames
const TestBuffer& raisedWave() {
    static const TestBuffer t = [] {
        TestBuffer b = table(300, 1, 3.0);
        for (float& x : b.samples) x = x + 0.25f;
        return b;
    }();
    return t;
}

// a second wave of the sine's length
const TestBuffer& raisedWave512() {
    static const TestBuffer t = [] {
        TestBuffer b = table(512, 1, 2.0);
        for (float& x : b.samples) x = x * 0.5f + 0.25f;
        return b;
    }();
    return t;
}

// Pulsarets whose windows differ from grain to grain: each grain starts with the next of a few
// attacks and decays (as the fields hold them, halves of the proportions that setAttack and
// setDecay take), so that the grains side by side in a group read windows of their own shape.
constexpr double kShiftingAttacks[] = {0.05, 0.5, 0.225, 0.0, 0.35};
constexpr double kShiftingDecays[] = {0.3, 0.0, 0.5, 0.125};
struct ShapeShiftingPulsarets : zonPulsaret {
    using zonPulsaret::zonPulsaret;
    int32_t started = 0;
    bool initGrain(Grain& grain) override {
        attack.store(kShiftingAttacks[started % 5], std::memory_order_relaxed);
        decay.store(kShiftingDecays[started % 4], std::memory_order_relaxed);
        ++started;
        return zonPulsaret::initGrain(grain);
    }
};

template <class Pulsarets = zonPulsaret>
std::unique_ptr<zonGranulator> pulsarCloud(const std::function<void(zonPulsaret&)>& setup) {
    auto p = std::make_unique<Pulsarets>(44100.0);
    p->wave1 = sine().view();
    p->windowing = window().view();
    p->wave2 = sine().view();
    p->setDensity(3000.0);
    p->setLength(20.0);  // some sixty at once
    p->setWidth(1.0);
    p->setRndLength(0.5);
    setup(*p);
    return p;
}

std::unique_ptr<zonGranulator> sampleCloud(const std::function<void(zonDensity&)>& setup) {
    auto d = std::make_unique<zonDensity>(44100.0);
    d->sample = stereoWave().view();
    d->windowing = window().view();
    d->setDensity(2000.0);
    d->setLength(15.0);
    d->setWidth(1.0);
    d->setRndPitch(12.0);
    setup(*d);
    return d;
}

class GrainGroups : public testing::TestWithParam<LaneSet> {};

TEST_P(GrainGroups, PulsaretsSideBySideRenderWhatOneByOneRenders) {
    ZON_SKIP_UNLESS_RUNS(GetParam());
    const Case cases[] = {
        {"one wave, whole-grain window",
         [] {
             return pulsarCloud([](zonPulsaret& p) {
                 p.setAttack(1.0);
                 p.setDecay(1.0);
             });
         }},
        {"morph to a wave of other length and stride, random frequency and glisson",
         [] {
             return pulsarCloud([](zonPulsaret& p) {
                 p.wave2 = stereoWave().view();
                 p.setMorph(0.4);
                 p.setRndMorph(0.8);
                 p.setRndCps(36.0);
                 p.setGlisson(12.0);
                 p.setRndGlisson(-40.0);
                 p.setAttack(0.3);
                 p.setDecay(0.5);
             });
         }},
        {"morph to another wave of the same length, so that one index serves both",
         [] {
             return pulsarCloud([](zonPulsaret& p) {
                 p.wave2 = raisedWave512().view();
                 p.setMorph(0.3);
                 p.setRndMorph(0.6);
             });
         }},
        {"every grain with a window shape of its own",
         [] { return pulsarCloud<ShapeShiftingPulsarets>([](zonPulsaret&) {}); }},
        {"frequency 0, every grain held at the start of a wave that does not start at 0",
         [] {
             return pulsarCloud([](zonPulsaret& p) {
                 p.wave1 = raisedWave().view();
                 p.wave2 = raisedWave().view();
                 p.setCps(0.0);
             });
         }},
        {"frequencies around and above the output rate, negative ones",
         [] {
             return pulsarCloud([](zonPulsaret& p) {
                 p.setCps(-30000.0);
                 p.setRndCps(60.0);
                 p.setGlisson(-30.0);
             });
         }},
    };
    for (const Case& c : cases) expectLanesMatchTheReference(c, GetParam());
}

// A wave rewritten between blocks, as a buffer~ may be: the groups, which may read it from frame
// pairs made for a block, render what one by one renders from the floats in every block.
TEST_P(GrainGroups, PulsaretsFollowAWaveRewrittenBetweenBlocks) {
    ZON_SKIP_UNLESS_RUNS(GetParam());
    const auto render = [](bool reference, LaneSet set) {
        TestBuffer wave = table(512, 1, 1.0);
        auto p = pulsarCloud([&](zonPulsaret& v) {
            v.wave1 = wave.view();
            v.wave2 = wave.view();
            v.setAttack(1.0);
            v.setDecay(1.0);
            v.interp(1);
        });
        p->fastRuns = !reference;
        p->widestLanes = set;
        p->seedRandom(4242);
        p->start(1);
        std::vector<double> out;
        for (int block = 0; block < 120; ++block) {
            for (size_t k = 0; k < wave.samples.size(); ++k) {
                wave.samples[k] = static_cast<float>(std::sin(0.0122718463 * static_cast<double>(k) + 0.05 * block));
            }
            std::vector<double> left(64), right(64);
            p->process(left.data(), right.data(), 64);
            out.insert(out.end(), left.begin(), left.end());
            out.insert(out.end(), right.begin(), right.end());
        }
        return out;
    };
    const std::vector<double> ref = render(true, GetParam());
    const std::vector<double> lanes = render(false, GetParam());
    ASSERT_EQ(lanes.size(), ref.size());
    for (size_t k = 0; k < ref.size(); ++k) {
        ASSERT_EQ(bits(lanes[k]), bits(ref[k])) << laneSetName(GetParam()) << " differs at " << k;
    }
}

TEST_P(GrainGroups, SampleGrainsSideBySideRenderWhatOneByOneRenders) {
    ZON_SKIP_UNLESS_RUNS(GetParam());
    const Case cases[] = {
        {"forward, random transposition", [] { return sampleCloud([](zonDensity& d) { d.setPhase(0.2); }); }},
        {"backward from the start, far transposed",
         [] {
             return sampleCloud([](zonDensity& d) {
                 d.reverse(1);
                 d.setPitch(70.0);
             });
         }},
        {"one channel, transposed up and down, so that some grains' reads lie close together and some not",
         [] {
             return sampleCloud([](zonDensity& d) {
                 d.sample = raisedWave().view();
                 d.setPitch(5.0);
                 d.setRndPitch(48.0);
             });
         }},
        {"backward from the start, so slow that a step below 0 wraps to 1 and then to 0",
         [] {
             return sampleCloud([](zonDensity& d) {
                 d.sample = raisedWave().view();
                 d.reverse(1);
                 d.setPitch(-600.0);
                 d.setRndPitch(0.0);
             });
         }},
    };
    for (const Case& c : cases) expectLanesMatchTheReference(c, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sets, GrainGroups, testing::ValuesIn(kLaneSets), laneSetParamName);

}  // namespace
}  // namespace zon::test
