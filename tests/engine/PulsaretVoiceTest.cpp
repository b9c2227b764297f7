// The pulsar voice: parameter operations, grain start and the sound of one grain.
#include "RenderFrame.h"
#include "EngineProbe.h"
#include "TestUtil.h"
#include "zonPulsaret.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zon::test {

namespace {

// NaN compares unequal to everything, itself included, so a row that uses it as an expected value
// has to be checked with isnan rather than EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A pulsaret engine with its three tables set (constant 1 unless given).
struct Pulsaret : zonPulsaret {
    // The fixture owns the samples; the tables in the base class are only views of them. These
    // members are built after the base and before the constructor body, so bind() there finds
    // finished buffers.
    TestBuffer w1 = TestBuffer::constant(1.0f), win = TestBuffer::constant(1.0f), w2 = TestBuffer::constant(1.0f);

    // The fixed seed makes the draws in initGrain repeat from run to run. A test that needs
    // particular draws seeds again after construction.
    Pulsaret() : zonPulsaret(44100.0) {
        seedRandom(4242);
        bind();
    }
    // A view keeps its own sample pointer and counts, so assigning a new buffer to w1, win or w2
    // does not reach the engine by itself. Call this again after such an assignment and before a
    // grain is started.
    void bind() {
        wave1 = w1.view();
        windowing = win.view();
        wave2 = w2.view();
    }
    // Starts a grain of `frames` samples at full amplitude, both gains 1.
    Grain startGrain(double frames) {
        // initGrain fills the voice's fields and uses up three random draws; the fields the engine
        // would normally set are then filled in by hand.
        Grain g;
        // This is EXPECT and not ASSERT because googletest's ASSERT macros return without a value
        // and so do not compile in a function that returns one.
        EXPECT_TRUE(initGrain(g));
        // After `frames` steps the progress reaches 1. The tests pass powers of two, whose
        // reciprocals are exact in binary, so the progress picks up no rounding error and can be
        // compared exactly.
        g.progressStep = 1.0 / frames;
        g.amplitude = 1.0;
        g.gainLeft = 1.0;
        g.gainRight = 1.0;
        return g;
    }
    // Renders a whole grain into one block; returns the left output of its samples.
    std::vector<double> renderAll(Grain g, int32_t frames) {
        // The outputs must start at zero because renderGrain adds to what they hold. The grain
        // comes in by value, so the caller's copy stays at its starting state.
        std::vector<double> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
        // False means the grain ended within the block, so `frames` must be the same length that
        // was given to startGrain.
        EXPECT_FALSE(renderGrain(g, left.data(), right.data(), frames));
        EXPECT_EQ(left, right);
        left.resize(static_cast<size_t>(frames) - 1);  // the last sample is the grain's end
        return left;
    }
};

}  // namespace

TEST(PulsaretParameters, StartValues) {
    Pulsaret p;
    EXPECT_EQ(p.cps.load(), 440.0);
    EXPECT_EQ(p.rndCps.load(), 0.0);
    EXPECT_EQ(p.attack.load(), 0.125);
    EXPECT_EQ(p.decay.load(), 0.125);
    EXPECT_EQ(p.glisson.load(), 0.0);
    EXPECT_EQ(p.rndGlisson.load(), 0.0);
    EXPECT_EQ(p.morph.load(), 0.0);
    EXPECT_EQ(p.rndMorph.load(), 0.0);
    EXPECT_EQ(p.poolCapacity, 1024);
    EXPECT_EQ(p.maxActive.load(), 1024);
    // The fixture binds its tables on construction, so a plain engine is needed to see that none
    // of the three is usable at the start.
    zonPulsaret fresh(44100.0);
    EXPECT_FALSE(fresh.wave1.usable() || fresh.windowing.usable() || fresh.wave2.usable());
}

TEST(PulsaretParameters, OperationsNormaliseOrIgnore) {
    using Op = void (zonPulsaret::*)(double);
    using Field = std::atomic<double> zonPulsaret::*;
    // The field is preset to this value, which no operation in the table produces. A row that
    // expects it therefore shows that the argument was ignored and not stored as some default.
    const double before = 0.77;
    struct Row {
        const char* name;
        Op op;
        Field field;
        double argument;
        double expected;
    };
    // Attack and decay take the absolute value, limit it to 1 and halve it: -2 becomes 2, then 1,
    // then 0.5. For them NaN stores 0, while the other operations keep the old value. The random
    // frequency range is divided by 24 and both glisson values by 12, so 12 gives 0.5 and 1.
    const Row rows[] = {
        {"attack absolute, clamped, halved", &zonPulsaret::setAttack, &zonPulsaret::attack, -2.0, 0.5},
        {"attack halved", &zonPulsaret::setAttack, &zonPulsaret::attack, 0.3, 0.15},
        {"attack 0.25 is the start value", &zonPulsaret::setAttack, &zonPulsaret::attack, 0.25, 0.125},
        {"attack infinite", &zonPulsaret::setAttack, &zonPulsaret::attack, kInf, 0.5},
        {"attack NaN stores 0", &zonPulsaret::setAttack, &zonPulsaret::attack, kNaN, 0.0},
        {"decay absolute, halved", &zonPulsaret::setDecay, &zonPulsaret::decay, -0.5, 0.25},
        {"decay clamped", &zonPulsaret::setDecay, &zonPulsaret::decay, 7.0, 0.5},
        {"decay NaN stores 0", &zonPulsaret::setDecay, &zonPulsaret::decay, kNaN, 0.0},
        {"cps negative kept", &zonPulsaret::setCps, &zonPulsaret::cps, -440.0, -440.0},
        {"cps unbounded", &zonPulsaret::setCps, &zonPulsaret::cps, 1e6, 1e6},
        {"cps NaN ignored", &zonPulsaret::setCps, &zonPulsaret::cps, kNaN, before},
        {"rndCps semitones to octaves", &zonPulsaret::setRndCps, &zonPulsaret::rndCps, 12.0, 0.5},
        {"rndCps keeps the sign", &zonPulsaret::setRndCps, &zonPulsaret::rndCps, -6.0, -0.25},
        {"rndCps NaN ignored", &zonPulsaret::setRndCps, &zonPulsaret::rndCps, kNaN, before},
        {"glisson -12 is -1", &zonPulsaret::setGlisson, &zonPulsaret::glisson, -12.0, -1.0},
        {"glisson 24 is 2", &zonPulsaret::setGlisson, &zonPulsaret::glisson, 24.0, 2.0},
        {"glisson NaN ignored", &zonPulsaret::setGlisson, &zonPulsaret::glisson, kNaN, before},
        {"rndGlisson on the same scale", &zonPulsaret::setRndGlisson, &zonPulsaret::rndGlisson, 6.0, 0.5},
        {"rndGlisson NaN ignored", &zonPulsaret::setRndGlisson, &zonPulsaret::rndGlisson, kNaN, before},
        {"morph below 0 is 0", &zonPulsaret::setMorph, &zonPulsaret::morph, -0.2, 0.0},
        {"morph above 1 is 1", &zonPulsaret::setMorph, &zonPulsaret::morph, 1.7, 1.0},
        {"morph inside kept", &zonPulsaret::setMorph, &zonPulsaret::morph, 0.3, 0.3},
        {"morph NaN ignored", &zonPulsaret::setMorph, &zonPulsaret::morph, kNaN, before},
        {"rndMorph unbounded", &zonPulsaret::setRndMorph, &zonPulsaret::rndMorph, 5.0, 5.0},
        {"rndMorph negative kept", &zonPulsaret::setRndMorph, &zonPulsaret::rndMorph, -1.0, -1.0},
        {"rndMorph NaN ignored", &zonPulsaret::setRndMorph, &zonPulsaret::rndMorph, kNaN, before},
    };
    // A new engine for each row keeps one operation from affecting the next. The preset is written
    // straight to the field, past the operation under test.
    for (const Row& row : rows) {
        Pulsaret p;
        (p.*row.field).store(before);
        (p.*row.op)(row.argument);
        // Exact comparison also catches a stored NaN, since NaN equals no expected value.
        EXPECT_EQ((p.*row.field).load(), row.expected) << row.name;
    }
}

TEST(PulsaretInitGrain, DrawsFrequencyGlissonMorphInOrderAndFillsTheVoiceFields) {
    const int32_t seed = 1357911;
    zonPulsaret reference(44100.0);
    reference.seedRandom(seed);
    // The three draws share one sequence, so they must be taken here in the order initGrain uses
    // them: bipolar for frequency, then unipolar for glisson and for morph. In another order the
    // same numbers would land on the wrong parameters.
    const double d1 = reference.nextBipolar();
    const double d2 = reference.nextUnipolar();
    const double d3 = reference.nextUnipolar();

    Pulsaret p;
    // This replaces the fixture's seed, so both engines start from the same state.
    p.seedRandom(seed);
    p.setCps(300.0);
    p.setRndCps(12.0);       // 0.5 octave
    p.setGlisson(6.0);       // 0.5
    p.setRndGlisson(-30.0);  // -2.5
    p.setMorph(0.2);
    p.setRndMorph(0.3);
    p.setAttack(0.2);  // 0.1
    p.setDecay(0.6);   // 0.3
    // The grain starts with known marker values, so that a write to a field the voice does not own
    // can be detected at the end.
    Grain g = sentinelGrain();
    ASSERT_TRUE(p.initGrain(g));
    // The state must be exactly three steps on; an extra or missing draw would shift the random
    // values of whatever draws next.
    EXPECT_EQ(EngineProbe::randState(p), advance(seed, 3));

    // The random part is added before the sign is tested. A draw of 0.4 would give 0.5 - 1.0 =
    // -0.5, which is then halved to -0.25.
    double glisson = 0.5 + d2 * -2.5;
    if (glisson < 0.0) glisson *= 0.5;
    EXPECT_EQ(g.glisson, glisson);
    // The sum stays between about 0.2 and 0.5, so neither the reflection at 1 nor the limit at 0
    // comes into play here.
    EXPECT_EQ(g.morph, 0.2 + d3 * 0.3);
    // The deviation is in octaves: a draw of 1 would give 300 × 2^0.5, about 424 Hz. The
    // operations are written in an order that matches to the last bit, because the comparison is
    // exact.
    EXPECT_EQ(g.increment, (std::pow(2.0, d1 * 0.5) * 300.0) / 44100.0);
    EXPECT_EQ(g.phase, 0.0);
    EXPECT_EQ(g.attack, 0.1);
    EXPECT_EQ(g.decay, 0.3);
    EXPECT_EQ(g.sustain, 1.0 - (0.3 + 0.1));
    // the engine's own fields are left alone
    const Grain s = sentinelGrain();
    EXPECT_EQ(g.progress, s.progress);
    EXPECT_EQ(g.progressStep, s.progressStep);
    EXPECT_EQ(g.amplitude, s.amplitude);
    EXPECT_EQ(g.gainLeft, s.gainLeft);
    EXPECT_EQ(g.gainRight, s.gainRight);
    EXPECT_EQ(g.startOffset, s.startOffset);
}

// The render scales the increment by 1 + glisson at the grain's end. An octave down is stored as
// -1, and halving it gives -0.5, an end ratio of 0.5; an octave up stays 1 and gives 2. At -24 the
// ratio reaches 0. The random range starts at 0, so the draw adds nothing here.
TEST(PulsaretInitGrain, NegativeGlissonIsHalved) {
    struct Row {
        double setGlisson;
        double grainGlisson;
    };
    const Row rows[] = {{-12.0, -0.5}, {-24.0, -1.0}, {12.0, 1.0}, {0.0, 0.0}};
    for (const Row& row : rows) {
        Pulsaret p;
        p.setGlisson(row.setGlisson);
        Grain g;
        ASSERT_TRUE(p.initGrain(g));
        EXPECT_EQ(g.glisson, row.grainGlisson) << row.setGlisson;
    }
}

TEST(PulsaretInitGrain, MorphSumIsReflectedAtOneAndKeptInRange) {
    // the third draw is taken at a chosen state: INT32_MAX gives a draw just above 1,
    // INT32_MIN one just below 0
    struct Row {
        const char* name;
        double morph, rndMorph;
        int32_t thirdState;
        double expected;
    };
    // A sum above 1 becomes 2 minus the sum, and only then is the result raised to at least 0. So
    // 2.5 turns into -0.5 and ends at 0, and an infinite sum turns into minus infinity and ends
    // there too.
    const Row rows[] = {
        {"1.4 reflected to 0.6", 0.8, 0.6, INT32_MAX, 0.6},
        {"1.1 reflected to 0.9", 0.5, 0.6, INT32_MAX, 0.9},
        {"-0.3 raised to 0", 0.0, -0.3, INT32_MAX, 0.0},
        {"2.5 reflected to -0.5, raised to 0", 1.0, 1.5, INT32_MAX, 0.0},
        {"inside the range kept", 0.3, 0.5, INT32_MIN, 0.3},
        {"infinite sum ends at 0", 0.5, kInf, INT32_MAX, 0.0},
        {"NaN sum gives 0", 0.5, kNaN, INT32_MAX, 0.0},
    };
    for (const Row& row : rows) {
        Pulsaret p;
        // The seed lies three steps before the wanted state. Frequency and glisson take the first
        // two draws, so the morph draw lands on it.
        p.seedRandom(precede(row.thirdState, 3));
        // The fields are stored directly because setRndMorph ignores NaN, so the NaN row could not
        // be set up through it.
        p.morph.store(row.morph);
        p.rndMorph.store(row.rndMorph);
        Grain g;
        ASSERT_TRUE(p.initGrain(g)) << row.name;
        // The tolerance covers the draws that lie slightly outside 0 to 1. The two checks after it
        // have no tolerance, so a morph even slightly out of range still fails.
        EXPECT_NEAR(g.morph, row.expected, 1e-8) << row.name;
        EXPECT_GE(g.morph, 0.0) << row.name;
        EXPECT_LE(g.morph, 1.0) << row.name;
    }
}

TEST(PulsaretInitGrain, RefusesUnusableTablesWithoutTouchingTheGrainButStillDraws) {
    // Each row spoils one table in one way: a default view, no frames, no channels or no sample
    // pointer. The other two tables stay usable, so the refusal can only come from the spoilt one.
    const Refusal<Pulsaret, zonPulsaret> rows[] = {
        {"wave 1 empty", [](zonPulsaret& p) { p.wave1 = BufferView(); }},
        {"window empty", [](zonPulsaret& p) { p.windowing = BufferView(); }},
        {"wave 2 empty", [](zonPulsaret& p) { p.wave2 = BufferView(); }},
        {"window without frames", [](zonPulsaret& p) { p.windowing.frameCount = 0; }},
        {"wave 2 without channels", [](zonPulsaret& p) { p.wave2.channelCount = 0; }},
        {"wave 1 without samples", [](zonPulsaret& p) { p.wave1.samples = nullptr; }},
    };
    // Three is also the number of draws of a successful start, so a refused grain moves the random
    // sequence on just as far as an accepted one.
    expectRefusalsKeepGrainAndDraws(rows, 3);
}

TEST(PulsaretRender, WindowIsStretchedOverAttackSustainAndDecay) {
    // constant waves and a ramp window: every sample is the window position at its progress
    struct Row {
        const char* name;
        double setAttack, setDecay;
        std::function<double(double)> position;
    };
    // Attack covers the first half of the window and decay the second half. With the stored attack
    // of 0.125 the position rises by 0.5 / 0.125 = 4 per unit of progress: 0.0625 reads at 0.25,
    // and 0.125 reaches the midpoint. In the decay, 0.9375 reads at 1 - 0.0625 × 4 = 0.75.
    const Row rows[] = {
        {"start values", 0.25, 0.25, [](double p) { return p < 0.125   ? 4 * p
                                                           : p < 0.875 ? 0.5
                                                                       : 1 - (1 - p) * 4; }},
        {"attack and decay 0.5: the whole window", 1.0, 1.0, [](double p) { return p; }},
        {"no attack: starts at the midpoint", 0.0, 0.5, [](double p) { return p < 0.75 ? 0.5 : 1 - (1 - p) * 2; }},
        {"no decay: holds the midpoint to the end", 0.5, 0.0, [](double p) { return p < 0.25 ? 2 * p : 0.5; }},
    };
    for (const Row& row : rows) {
        for (int32_t interp : {0, 1}) {
            Pulsaret p;
            // With 4096 frames and a progress in steps of 1/1024, each position falls exactly on a
            // frame, so truncated and interpolated reads must give the same value.
            p.win = TestBuffer::ramp(4096);
            p.bind();
            p.interp(interp);
            p.setAttack(row.setAttack);
            p.setDecay(row.setDecay);
            const std::vector<double> out = p.renderAll(p.startGrain(1024), 1024);
            ASSERT_EQ(out.size(), 1023u);
            for (size_t j = 0; j < out.size(); ++j) {
                // Progress is advanced before the sample is read, so sample 0 belongs to progress
                // 1/1024 and not to 0.
                const double progress = static_cast<double>(j + 1) / 1024;
                ASSERT_EQ(out[j], row.position(progress))
                    << row.name << ", interp " << interp << ", progress " << progress;
            }
        }
    }
}

TEST(PulsaretRender, SustainHoldsTheWindowAsTheGrainsReadGivesItAtTheMidpoint) {
    // constant waves: every sustain sample is the window at 0.5, read as the grain reads; an odd
    // length puts the midpoint between two frames, where the two reads differ
    struct Row {
        const char* name;
        TestBuffer window;
    };
    // With three frames the midpoint is at 1.5: truncation reads 1.0, interpolation gives (1.0 -
    // 0.5) / 2 = 0.25. With five frames it is at 2.5, giving 0.75 or 0.25. The 9s fill the second
    // channel, so a sample taken from there would stand out.
    const Row rows[] = {
        {"three frames", {0.25f, 1.0f, -0.5f}},
        {"five frames, stereo", TestBuffer({0.0f, 9, 0.5f, 9, 0.75f, 9, -0.25f, 9, 1.0f, 9}, 2)},
        {"one frame", {0.75f}},
    };
    for (const Row& row : rows) {
        for (int32_t interp : {0, 1}) {
            Pulsaret p;
            p.win = row.window;
            p.bind();
            p.interp(interp);
            // The expected value comes from the bound view, so it has to be read after bind().
            const double held = (interp ? readInterpolated : readTruncated)(p.windowing, 0.5);
            const std::vector<double> out = p.renderAll(p.startGrain(1024), 1024);
            // progress (j + 1) / 1024 lies within [0.125, 0.875) for j from 127 to 894
            for (size_t j = 127; j < 895; ++j) {
                // Comparing the bits is stricter than ==, which would accept 0.0 for -0.0.
                ASSERT_EQ(bits(out[j]), bits(held)) << row.name << ", interp " << interp << ", sample " << j;
            }
        }
    }
}

TEST(PulsaretRender, CrossFadesTheWavesAndScalesByAmplitudeAndGains) {
    Pulsaret p;
    p.w1 = TestBuffer::constant(0.5f);
    p.w2 = TestBuffer::constant(-1.0f);
    p.win = TestBuffer::constant(0.5f);
    p.bind();
    p.setMorph(0.25);
    Grain g = p.startGrain(64);
    g.amplitude = 2.0;
    g.gainLeft = 0.5;
    g.gainRight = 0.25;
    // The outputs start at 1 and not 0, to show that the grain is mixed in and does not overwrite
    // them.
    std::vector<double> left(64, 1.0), right(64, 1.0);
    EXPECT_FALSE(p.renderGrain(g, left.data(), right.data(), 64));
    // 0.5 × (0.5 × 0.75 − 1 × 0.25) × 2 = 0.125, added to what the outputs held
    for (size_t j = 0; j < 63; ++j) {
        ASSERT_EQ(left[j], 1.0625) << j;
        ASSERT_EQ(right[j], 1.03125) << j;
    }
    // The sample at which progress reaches 1 ends the grain and gets nothing added, so the output
    // keeps its old value.
    EXPECT_EQ(left[63], 1.0);
}

TEST(PulsaretRender, EachWaveIsReadAtThePhaseWhateverTheTableSizes) {
    // one sample per call: the stored phase is the phase the sample was read at
    struct Row {
        const char* name;
        TestBuffer wave1, wave2;
        bool oneTable;  // both waves are views of wave1
    };
    const Row rows[] = {
        {"equal sizes", {0.1f, 0.9f, -0.4f, 0.3f, -0.8f}, {-0.5f, 0.5f, 0.25f, 0.75f, -1.0f}, false},
        {"equal sizes, stereo wave 2",
         {0.1f, 0.9f, -0.4f, 0.3f, -0.8f},
         TestBuffer({-0.5f, 9, 0.5f, 9, 0.25f, 9, 0.75f, 9, -1.0f, 9}, 2),
         false},
        {"different sizes", {0.1f, 0.9f, -0.4f, 0.3f, -0.8f}, {-0.5f, 0.5f, 0.25f}, false},
        {"one table for both waves", {0.1f, 0.9f, -0.4f, 0.3f, -0.8f}, {}, true},
    };
    for (const Row& row : rows) {
        for (int32_t interp : {0, 1}) {
            Pulsaret p;
            p.w1 = row.wave1;
            p.w2 = row.wave2;
            p.bind();
            // The row's own second wave is empty, so the view bound from it is unusable. It must
            // be replaced before startGrain, or initGrain would refuse the grain.
            if (row.oneTable) p.wave2 = p.wave1;
            p.interp(interp);
            // The phase moves about 0.028 per sample, or 2.8 cycles in 100 samples, so the reads
            // also cross the wrap at the end of the tables.
            p.setCps(1234.5);
            p.setMorph(0.3);
            // The grain is far longer than the 100 samples taken, so each call has to report that
            // it is still running.
            Grain g = p.startGrain(4096);
            for (int k = 0; k < 100; ++k) {
                double left = 0.0, right = 0.0;
                ASSERT_TRUE(p.renderGrain(g, &left, &right, 1));
                const auto read = interp ? readInterpolated : readTruncated;
                // The stored phase has already been advanced when the sample is read, so it can be
                // used here without stepping back. Window, amplitude and gain are all 1 and drop
                // out.
                const double expected = read(p.wave1, g.phase) * (1.0 - 0.3) + read(p.wave2, g.phase) * 0.3;
                ASSERT_EQ(left, expected) << row.name << ", interp " << interp << ", sample " << k;
            }
        }
    }
}

TEST(PulsaretRender, InterpolateFlagChoosesTheRead) {
    // increment 0.25 on a two-frame wave: the first sample reads at position 0.5
    struct Row {
        int32_t interp;
        double first, second;
    };
    // The first sample has phase 0.25, which is position 0.5 of two frames: truncation takes frame
    // 0, interpolation gives the mean 0.5. The second has phase 0.5, exactly frame 1, where both
    // reads agree.
    const Row rows[] = {{0, 0.0, 1.0}, {1, 0.5, 1.0}};
    for (const Row& row : rows) {
        Pulsaret p;
        p.w1 = TestBuffer({0.0f, 1.0f});
        p.bind();
        p.setCps(11025.0);
        p.interp(row.interp);
        const std::vector<double> out = p.renderAll(p.startGrain(8), 8);
        EXPECT_EQ(out[0], row.first) << row.interp;
        EXPECT_EQ(out[1], row.second) << row.interp;
    }
}

TEST(PulsaretRender, GlissonGlidesTheIncrementLinearlyOverTheGrain) {
    // increment 0.001 at the start; the last sample's increment is the start one times the ratio
    struct Row {
        double setGlisson;
        double endRatio;
    };
    // The end ratio is 1 plus the grain's glisson after the halving of negative values, so -12
    // gives 1 - 0.5 and 12 gives 1 + 1.
    const Row rows[] = {{-12.0, 0.5}, {12.0, 2.0}, {-24.0, 0.0}, {0.0, 1.0}};
    for (const Row& row : rows) {
        Pulsaret p;
        p.setCps(44.1);
        p.setGlisson(row.setGlisson);
        Grain g = p.startGrain(1024);
        std::vector<double> steps;
        double left = 0.0, right = 0.0;
        double before = g.phase;
        // Rendering one sample per call exposes each phase step. The call that ends the grain
        // returns false and is not recorded, which leaves 1023 steps for 1024 samples.
        while (p.renderGrain(g, &left, &right, 1)) {
            double step = g.phase - before;
            // A wrap from 0.9995 to 0.0005 shows up as -0.999, and adding 1 restores the true step
            // of 0.001.
            if (step < -0.5) step += 1.0;  // wrapped
            steps.push_back(step);
            before = g.phase;
        }
        ASSERT_EQ(steps.size(), 1023u);
        // The first step already contains 1/1024 of the glide and the last recorded one falls
        // short of the end by as much; the 1 % tolerance covers both.
        EXPECT_NEAR(steps.front(), 0.001, 0.001 * 0.01) << row.setGlisson;
        EXPECT_NEAR(steps.back(), 0.001 * row.endRatio, 0.001 * 0.01) << row.setGlisson;
        // Index 511 is the 512th sample, at progress 0.5, where a linear glide is at the mean of
        // its start and end increments.
        EXPECT_NEAR(steps[511], 0.001 * (1.0 + row.endRatio) / 2, 0.001 * 0.01) << row.setGlisson;
    }
}

TEST(PulsaretRender, WithoutGlissonAnInfiniteProgressStillTurnsTheIncrementIntoNaN) {
    // (0 × progress + 1) × increment is the increment only while progress is finite
    struct Row {
        const char* name;
        double progress, progressStep;
        double phase;  // stored after 8 samples; NaN stands for any NaN
    };
    const double step = 1.0 / 64;
    double advanced = 0.25;
    // The expected phase is built by repeated addition, as the render does it. Steps of 1/64 are
    // exact, so it ends at 0.375.
    for (int k = 0; k < 8; ++k) advanced += step;
    // Zero times infinity is NaN, so the increment is lost even without glisson. In the last row
    // the first step already takes the progress to -2e308, beyond the range of a double, and so to
    // minus infinity.
    const Row rows[] = {
        {"finite progress: the increment itself", 0.5, 1.0 / 1024, advanced},
        {"progress -inf on entry: the fast run carries NaN", -kInf, 1.0 / 1024, kNaN},
        {"a negative step reaching -inf: the guarded wrap turns NaN into 0", -1e308, -1e308, 0.0},
    };
    for (const Row& row : rows) {
        for (int32_t interp : {0, 1}) {
            Pulsaret p;
            p.interp(interp);
            Grain g = p.startGrain(1024);
            // This overrides the increment that initGrain derived from the frequency, so the phase
            // follows values that are exact in binary.
            g.increment = step;
            g.phase = 0.25;
            g.progress = row.progress;
            g.progressStep = row.progressStep;
            std::vector<double> left(8), right(8);
            EXPECT_TRUE(p.renderGrain(g, left.data(), right.data(), 8)) << row.name;
            if (std::isnan(row.phase)) {
                EXPECT_TRUE(std::isnan(g.phase)) << row.name << ", interp " << interp << ": " << g.phase;
            } else {
                EXPECT_EQ(bits(g.phase), bits(row.phase)) << row.name << ", interp " << interp << ": " << g.phase;
            }
        }
    }
}

TEST(PulsaretRender, FrequencyAboveTheOutputRateHoldsThePhase) {
    // cps 1.5 × the output rate: increment 1.5, never applied; the grain plays frame 0 throughout
    for (int32_t interp : {0, 1}) {
        Pulsaret p;
        // Frame 0 differs from all other frames, so any movement of the phase would show in the
        // output.
        p.w1 = TestBuffer({0.25f, 0.75f, -0.5f, 1.0f});
        p.w2 = p.w1;
        p.bind();
        p.interp(interp);
        p.setCps(1.5 * 44100.0);
        // The grain is twice as long as the block, so it is still running when the phase is
        // checked.
        Grain g = p.startGrain(256);
        EXPECT_EQ(g.increment, 1.5);
        std::vector<double> left(128), right(128);
        EXPECT_TRUE(p.renderGrain(g, left.data(), right.data(), 128));
        EXPECT_EQ(g.phase, 0.0);
        EXPECT_EQ(left, std::vector<double>(128, 0.25)) << interp;
    }
}

TEST(PulsaretRender, NegativeFrequencyRunsThePhaseDownwardsFromZero) {
    Pulsaret p;
    p.setCps(-440.0);
    Grain g = p.startGrain(4096);
    double left = 0.0, right = 0.0;
    ASSERT_TRUE(p.renderGrain(g, &left, &right, 1));
    // The first step goes to about -0.00998 and is wrapped to 0.99002. The second step needs no
    // wrap, so it is a plain addition of the negative increment.
    EXPECT_EQ(g.phase, -440.0 / 44100.0 + 1.0);
    const double afterOne = g.phase;
    ASSERT_TRUE(p.renderGrain(g, &left, &right, 1));
    EXPECT_EQ(g.phase, afterOne + -440.0 / 44100.0);
}

TEST(PulsaretEngine, NewFrequencyReachesOnlyGrainsStartedAfterwards) {
    std::vector<double> out[2];
    for (int changed : {0, 1}) {
        Pulsaret p;
        p.setLength(20.0);
        // A ramp makes the output depend on the phase. With the default constant wave a change of
        // frequency would be inaudible and the comparison would prove nothing.
        p.w1 = TestBuffer::ramp(64);
        p.bind();
        p.grain();
        std::vector<double> left(512), right(512);
        p.process(left.data(), right.data(), 512);
        // The grain got its increment when it started, so a new frequency set between the two
        // blocks must leave its second block unchanged.
        if (changed) p.setCps(880.0);
        p.process(left.data(), right.data(), 512);
        out[changed] = left;
    }
    EXPECT_EQ(out[0], out[1]);
    // Two silent blocks would also be equal, so this makes sure the grain was still sounding in
    // the second block.
    EXPECT_NE(out[0], std::vector<double>(512, 0.0));
}

}  // namespace zon::test
