// Both voices: fast runs sound exactly like guarded steps, sample for sample and bit for bit,
// and leave every sounding grain in the same state, over the settings that steer a grain towards
// or away from the fast path.
#include "EngineProbe.h"
#include "TestUtil.h"
#include "zonDensity.h"
#include "zonPulsaret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zon::test {
namespace {

// A named change to a voice that the tests apply after prepare() and start(1) but before the first
// process() call, so a value set here replaces the one prepare() gave.
template <class Voice>
struct Setting {
    const char* name;
    std::function<void(Voice&)> setup;
};

// What FastRuns needs from a case: the Voice type, kSeed, prepare(), duringBlock() and settings().
// The case owns the tables and the voice holds views into them, so the case must outlive every
// voice it prepares.
struct PulsaretCase {
    using Voice = zonPulsaret;
    // The tables have 7, 6 and 3 frames. With unequal wave lengths, a frame index found for wave 1
    // cannot serve wave 2 here; the two derived cases below cover the shared reads.
    TestBuffer wave1 = TestBuffer({0.1f, 0.9f, -0.4f, 0.3f, -0.8f, 0.6f, 0.2f});
    TestBuffer window = TestBuffer({0.0f, 0.3f, 0.8f, 1.0f, 0.7f, 0.2f});
    TestBuffer wave2 = TestBuffer({-0.5f, 0.5f, 0.25f});
    static constexpr int32_t kSeed = 777;

    void prepare(zonPulsaret& p) const {
        p.wave1 = wave1.view();
        p.windowing = window.view();
        p.wave2 = wave2.view();
        p.setDensity(150.0);
        p.setLength(25.0);
    }
    // Does nothing, but the typed test calls it on every case before each block.
    void duringBlock(zonPulsaret&, int) const {}

    static std::vector<Setting<zonPulsaret>> settings() {
        return {
            {"start values", [](zonPulsaret&) {}},
            {"randomised everything",
             [](zonPulsaret& p) {
                 p.setRndCps(24.0);
                 p.setGlisson(6.0);
                 p.setRndGlisson(-30.0);
                 p.setMorph(0.3);
                 p.setRndMorph(0.9);
                 p.setRndLength(1.0);
                 p.setRndDensity(1.0);
                 p.setWidth(1.0);
                 p.setAttack(0.7);
                 p.setDecay(0.1);
             }},
            {"negative frequency", [](zonPulsaret& p) { p.setCps(-440.0); }},
            {"gliding down to a standstill", [](zonPulsaret& p) { p.setGlisson(-24.0); }},
            {"gliding through zero",
             [](zonPulsaret& p) {
                 p.setCps(900.0);
                 p.setGlisson(-40.0);
             }},
            {"gliding up past the fast limit",
             [](zonPulsaret& p) {
                 p.setCps(2000.0);
                 p.setGlisson(24.0);
             }},
            {"too high for fast runs", [](zonPulsaret& p) { p.setCps(30000.0); }},
            {"above the output rate", [](zonPulsaret& p) { p.setCps(66150.0); }},
            {"low frequency, long grains",
             [](zonPulsaret& p) {
                 // A 300 ms grain lasts 13230 samples at 44100 Hz, longer than the 12800 a test
                 // renders, so it is still sounding when the states are compared.
                 p.setCps(3.0);
                 p.setLength(300.0);
             }},
        };
    }
};

// Both waves one table (one read serves both), and two tables of the same frame count (one index
// serves both), each with wave 2 heard.
struct PulsaretOneTableCase : PulsaretCase {
    // Hides the base version rather than overriding it, which works because the test calls
    // prepare() on the concrete case type. Settings are inherited and run later, so "randomised
    // everything" turns the morph of 0.5 into 0.3.
    void prepare(zonPulsaret& p) const {
        PulsaretCase::prepare(p);
        p.wave2 = wave1.view();
        p.setMorph(0.5);
    }
};

struct PulsaretSameCountCase : PulsaretCase {
    // Seven frames, as many as wave1 has; a different count would lose the shared index this case
    // is there for.
    TestBuffer sameCount = TestBuffer({-0.5f, 0.5f, 0.25f, 0.0f, 0.7f, -0.9f, 0.4f});
    void prepare(zonPulsaret& p) const {
        PulsaretCase::prepare(p);
        p.wave2 = sameCount.view();
        p.setMorph(0.5);
    }
};

struct DensityCase {
    using Voice = zonDensity;
    TestBuffer sample = sineSample();
    TestBuffer window = TestBuffer({0.0f, 0.4f, 0.9f, 1.0f, 0.6f, 0.1f});
    static constexpr int32_t kSeed = 555;

    static TestBuffer sineSample() {
        TestBuffer s = TestBuffer::ramp(2000, 48000.0);
        for (size_t k = 0; k < s.samples.size(); ++k) s.samples[k] = std::sin(0.05f * static_cast<float>(k));
        return s;
    }
    void prepare(zonDensity& d) const {
        d.sample = sample.view();
        d.windowing = window.view();
        d.setDensity(120.0);
        d.setLength(40.0);
    }
    // turns the sounding grains around once, part way through
    void duringBlock(zonDensity& d, int block) const {
        // Block 120 begins at sample 7680 of 12800, leaving output on both sides of the turn. The
        // argument depends on the current direction, so settings that start reversed are turned
        // forward.
        if (block == 120) d.reverse(d.direction.load() > 0.0 ? 1 : 0);
    }

    static std::vector<Setting<zonDensity>> settings() {
        return {
            {"start values", [](zonDensity&) {}},
            {"randomised, transposed down",
             [](zonDensity& d) {
                 d.setPitch(-5.0);
                 d.setRndPitch(24.0);
                 d.setRndLength(1.0);
                 d.setRndDensity(1.0);
                 d.setWidth(1.0);
                 d.setPhase(0.3);
             }},
            {"reversed",
             [](zonDensity& d) {
                 d.reverse(1);
                 d.setPhase(0.1);
             }},
            {"from the end", [](zonDensity& d) { d.setPhase(1.0); }},
            {"reversed from the start", [](zonDensity& d) { d.reverse(1); }},
            {"transposed past the fast limit", [](zonDensity& d) { d.setPitch(60.0); }},
            {"transposed far past the fast limit", [](zonDensity& d) { d.setPitch(96.0); }},
            {"more than one cycle per sample",
             [](zonDensity& d) {
                 // Static because the voice keeps only a view, which must stay valid after this
                 // lambda returns. Eight frames at 48000 Hz pass 6000 times a second, and 60
                 // semitones up multiply that by 2^(60/12) = 32.
                 static const TestBuffer shortSample({0.3f, -0.6f, 0.9f, 0.1f, -0.2f, 0.5f, -0.8f, 0.4f}, 1, 48000.0);
                 d.sample = shortSample.view();  // increment 32 × 6000 / 44100, about 4.35
                 d.setPitch(60.0);
             }},
        };
    }
};

template <class Case>
class FastRuns : public ::testing::Test {};

using Voices = ::testing::Types<PulsaretCase, PulsaretOneTableCase, PulsaretSameCountCase, DensityCase>;
TYPED_TEST_SUITE(FastRuns, Voices);

// Renders each setting, truncated and interpolated, with two fresh voices that differ only in
// fastRuns. Index 0 of outputs and states holds the fast render, index 1 the guarded one.
TYPED_TEST(FastRuns, SoundExactlyLikeGuardedSteps) {
    using Voice = typename TypeParam::Voice;
    const TypeParam tables;
    for (const Setting<Voice>& setting : TypeParam::settings()) {
        for (int32_t interp : {0, 1}) {
            std::vector<double> outputs[2];
            std::vector<double> states[2];
            for (bool fastRuns : {true, false}) {
                Voice v(44100.0);
                // Both renders need the same seed: otherwise the randomised settings would draw
                // different grains and the outputs could not be compared.
                v.seedRandom(TypeParam::kSeed);
                v.fastRuns = fastRuns;
                tables.prepare(v);
                v.interp(interp);
                v.start(1);
                setting.setup(v);
                std::vector<double> left(64), right(64);
                std::vector<double>& out = outputs[fastRuns ? 0 : 1];
                // Each block appends 64 left samples and then 64 right ones, 25600 values in all.
                // A reported difference at k = 200 is therefore in block 1, offset 72: right
                // channel, sample 8.
                for (int block = 0; block < 200; ++block) {
                    tables.duringBlock(v, block);
                    v.process(left.data(), right.data(), 64);
                    out.insert(out.end(), left.begin(), left.end());
                    out.insert(out.end(), right.begin(), right.end());
                }
                // Phase and progress are gathered after the last block, in the order of the active
                // list, so a grain that has drifted without yet changing the output is still
                // caught.
                for (const Grain& g : EngineProbe::activeGrains(v)) {
                    states[fastRuns ? 0 : 1].push_back(g.phase);
                    states[fastRuns ? 0 : 1].push_back(g.progress);
                }
            }
            const std::string name = std::string(setting.name) + (interp ? ", interpolated" : ", truncated");
            ASSERT_EQ(outputs[0].size(), outputs[1].size());
            bool sounded = false;
            for (size_t k = 0; k < outputs[0].size(); ++k) {
                // Comparing bits tells 0.0 from -0.0, which == would not. The ASSERT ends the test
                // at the first difference instead of reporting thousands.
                ASSERT_EQ(bits(outputs[0][k]), bits(outputs[1][k])) << name << " differs at " << k;
                sounded = sounded || outputs[0][k] != 0.0;
            }
            // Two silent renders would also match bit for bit, so a setting counts only if some
            // sample is not zero.
            EXPECT_TRUE(sounded) << name;
            EXPECT_EQ(states[0], states[1]) << name;
        }
    }
}

// Both waves one table sound exactly as two tables holding the same samples.
TEST(FastRunsOneTable, SoundsLikeACopyOfTheTable) {
    const PulsaretCase tables;
    // The copy has its own sample storage, so it equals wave1 in values but is a separate table in
    // memory.
    const TestBuffer copy = tables.wave1;
    for (const Setting<zonPulsaret>& setting : PulsaretCase::settings()) {
        for (int32_t interp : {0, 1}) {
            std::vector<double> outputs[2];
            for (int copied : {0, 1}) {
                zonPulsaret p(44100.0);
                p.seedRandom(PulsaretCase::kSeed);
                tables.prepare(p);
                // Must follow prepare(), which sets wave2 to the three-frame table. The loop value
                // also picks the output: 0 for the shared table, 1 for the copy.
                p.wave2 = copied ? copy.view() : tables.wave1.view();
                p.setMorph(0.5);
                p.interp(interp);
                p.start(1);
                setting.setup(p);
                std::vector<double> left(64), right(64);
                for (int block = 0; block < 200; ++block) {
                    p.process(left.data(), right.data(), 64);
                    outputs[copied].insert(outputs[copied].end(), left.begin(), left.end());
                    outputs[copied].insert(outputs[copied].end(), right.begin(), right.end());
                }
            }
            const std::string name = std::string(setting.name) + (interp ? ", interpolated" : ", truncated");
            for (size_t k = 0; k < outputs[0].size(); ++k)
                ASSERT_EQ(bits(outputs[0][k]), bits(outputs[1][k])) << name << " differs at " << k;
            // Checking one render for silence is enough, as the loop above has shown the other to
            // be identical.
            EXPECT_NE(outputs[0], std::vector<double>(outputs[0].size(), 0.0)) << name;
        }
    }
}

}  // namespace
}  // namespace zon::test
