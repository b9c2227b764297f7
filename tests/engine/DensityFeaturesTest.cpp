// Scales, scattered positions and levels, and the choice of channels: each off until set.
#include "EngineProbe.h"
#include "TestUtil.h"
#include "zonDensity.h"
#include "zonPulsaret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace zon::test {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// the audio side takes a new scale over at the start of a block
void takeScale(zonGranulator& e) { e.process(nullptr, nullptr, 0); }

}  // namespace

TEST(Scale, RoundsToTheNearestStepInEveryOctave) {
    struct Row {
        std::vector<double> steps;
        double root;
        double in;
        double out;
    };
    const Row rows[] = {
        {{0, 4, 7}, 0, 0.4, 0},  {{0, 4, 7}, 0, 2.0, 0},   // halfway: the lower step
        {{0, 4, 7}, 0, 2.1, 4},  {{0, 4, 7}, 0, 9.6, 12},  // the next octave's first step
        {{0, 4, 7}, 0, -0.4, 0}, {{0, 4, 7}, 0, -3, -5},   // the octave below's last step
        {{0, 4, 7}, 0, 25, 24},  {{0, 4, 7}, 0, -12.4, -12},
        {{0, 4, 7}, 2, 2.4, 2},  {{0, 4, 7}, 2, 0, 2},   // steps 2, 6, 9 and -3
        {{19, -8}, 0, 5, 4},     {{19, -8}, 0, 6.9, 7},  // taken into the octave: 7 and 4
        {{0.5}, 0, 6.4, 0.5},    {{0.5}, 0, 6.6, 12.5},
    };
    for (const Row& r : rows) {
        Scale scale;
        ASSERT_TRUE(scale.set(r.steps.data(), static_cast<int32_t>(r.steps.size())));
        scale.setRoot(r.root);
        scale.refresh();
        ASSERT_TRUE(scale.active());
        EXPECT_EQ(scale.nearest(r.in), r.out) << r.in << " with root " << r.root;
    }
}

TEST(Scale, RefusalsKeepTheStepsAndNoStepsSwitchItOff) {
    Scale scale;
    const double major[] = {0, 2, 4, 5, 7, 9, 11};
    ASSERT_TRUE(scale.set(major, 7));
    const std::vector<double> tooMany(25, 1.0);
    const double bad[][2] = {{1.0, kNaN}, {std::numeric_limits<double>::infinity(), 1.0}};
    EXPECT_FALSE(scale.set(tooMany.data(), 25));
    for (const auto& steps : bad) EXPECT_FALSE(scale.set(steps, 2));
    scale.setRoot(kNaN);  // ignored
    scale.refresh();
    EXPECT_EQ(scale.nearest(1.4), 2.0);
    EXPECT_TRUE(scale.set(nullptr, 0));
    scale.refresh();
    EXPECT_FALSE(scale.active());
}

// Each grain's random transposition lands on a step of the scale, for the sample voice
// (setRndPitch) and the pulsar voice (setRndCps); the draws still spread over the steps.
TEST(Scale, EveryDrawnTranspositionIsAStep) {
    TestBuffer ramp = TestBuffer::ramp(1024), one = TestBuffer::constant(1.0f);
    zonDensity density(44100.0);
    density.sample = ramp.view();
    density.windowing = one.view();
    density.setRndPitch(24);
    zonPulsaret pulsaret(44100.0);
    pulsaret.wave1 = pulsaret.windowing = pulsaret.wave2 = one.view();
    pulsaret.setRndCps(24);
    pulsaret.setCps(441);

    struct Voice {
        zonGranulator& engine;
        double unshifted;  // the increment without transposition
    };
    const Voice voices[] = {{density, 1.0 / 1024.0}, {pulsaret, 0.01}};
    for (const Voice& v : voices) {
        const double steps[] = {0, 4, 7};
        ASSERT_TRUE(v.engine.setScale(steps, 3));
        takeScale(v.engine);
        v.engine.seedRandom(97);
        std::set<long> seen;
        for (int k = 0; k < 500; ++k) {
            Grain g;
            ASSERT_TRUE(v.engine.initGrain(g));
            const double semitones = 12.0 * std::log2(g.increment / v.unshifted);
            const long step = std::lround(semitones);
            ASSERT_NEAR(semitones, static_cast<double>(step), 1e-9);
            ASSERT_LE(std::labs(step), 12);
            const long within = ((step % 12) + 12) % 12;
            ASSERT_TRUE(within == 0 || within == 4 || within == 7) << step;
            seen.insert(step);
        }
        EXPECT_EQ(seen.size(), 7u);  // -12, -8, -5, 0, 4, 7, 12
    }
}

// setRndPosition 200 spreads start positions uniformly over ± 100 ms around the position, drawn
// after the pitch, so that a seed gives the same pitches with or without it.
TEST(DensityScatter, PositionsSpreadUniformlyOverTheWidth) {
    TestBuffer tenSeconds = TestBuffer::ramp(441000), one = TestBuffer::constant(1.0f);
    const auto starts = [&](double widthMs, std::vector<double>* increments) {
        zonDensity d(44100.0);
        d.setViews(tenSeconds.view(), one.view());
        d.setPhase(0.5);
        d.setRndPitch(3);
        d.setRndPosition(widthMs);
        d.seedRandom(31337);
        std::vector<double> ms;
        for (int k = 0; k < 5000; ++k) {
            Grain g;
            EXPECT_TRUE(d.initGrain(g));
            ms.push_back((g.phase - 0.5) * 10000.0);
            increments->push_back(g.increment);
            // each grain draws its pitch first, then its position: a plain run skips the second
            if (widthMs == 0) d.nextBipolar();
        }
        return ms;
    };
    std::vector<double> plainIncrements, scatteredIncrements, againIncrements;
    const std::vector<double> plain = starts(0, &plainIncrements);
    const std::vector<double> scattered = starts(200, &scatteredIncrements);
    EXPECT_EQ(scattered, starts(200, &againIncrements));
    EXPECT_EQ(plainIncrements, scatteredIncrements);
    for (double p : plain) ASSERT_NEAR(p, 0.0, 1e-9);

    int bins[10] = {};
    for (double p : scattered) {
        ASSERT_GE(p, -100.0);
        ASSERT_LE(p, 100.0);
        ++bins[std::min(9, static_cast<int>((p + 100.0) / 20.0))];
    }
    for (int count : bins) EXPECT_NEAR(count, 500, 100);
}

// A scattered start beyond either end of the sample wraps around it.
TEST(DensityScatter, ScatteredStartsWrapAroundTheSample) {
    TestBuffer second = TestBuffer::ramp(44100), one = TestBuffer::constant(1.0f);
    zonDensity d(44100.0);
    d.setViews(second.view(), one.view());
    d.setRndPosition(1000);  // ± 500 ms around the start of a 1 s sample
    d.seedRandom(5);
    bool early = false, late = false;
    for (int k = 0; k < 200; ++k) {
        Grain g;
        ASSERT_TRUE(d.initGrain(g));
        ASSERT_GE(g.phase, 0.0);
        ASSERT_LT(g.phase, 1.0);
        early = early || g.phase < 0.5;
        late = late || g.phase > 0.5;
    }
    EXPECT_TRUE(early && late);
}

// setRndLevel 12 gives each new grain a level within ± 6 dB of setLevel, in both voices.
TEST(LevelScatter, LevelsSpreadOverTheWidthInDecibels) {
    TestBuffer ramp = TestBuffer::ramp(1024), one = TestBuffer::constant(1.0f);
    zonDensity density(44100.0);
    density.setViews(ramp.view(), one.view());
    zonPulsaret pulsaret(44100.0);
    pulsaret.setViews(one.view(), one.view(), one.view());
    for (zonGranulator* e : {static_cast<zonGranulator*>(&density), static_cast<zonGranulator*>(&pulsaret)}) {
        e->seedRandom(4242);
        e->setLevel(0.5);
        e->setRndLevel(-12);  // a width: its sign does not matter
        e->setLength(1000);
        double lowest = 100, highest = -100;
        double left[1], right[1];
        for (int k = 0; k < 60; ++k) {
            e->grain();
            e->process(left, right, 1);
            const double db = 20.0 * std::log10(EngineProbe::activeGrains(*e).back().amplitude / 0.5);
            ASSERT_LE(std::fabs(db), 6.0 + 1e-9);
            lowest = std::min(lowest, db);
            highest = std::max(highest, db);
        }
        EXPECT_LT(lowest, -4.0);
        EXPECT_GT(highest, 4.0);
    }
}

// setChannel chooses what each output reads: one channel on both sides (the last channel for a
// number past it), or channels 0 and 1 on the left and right, each weighted by its side's gain;
// a one-channel sample reads its channel on both, also where its frames carry more than the
// channel (a Pd array's points). Grains rendered in groups and one by one.
TEST(DensityChannels, EachSideReadsItsChannel) {
    // three channels, constant: 0.25, 0.75, 0.5
    TestBuffer three({0.25f, 0.75f, 0.5f, 0.25f, 0.75f, 0.5f, 0.25f, 0.75f, 0.5f, 0.25f, 0.75f, 0.5f}, 3);
    TestBuffer mono = TestBuffer::constant(0.25f, 4), one = TestBuffer::constant(1.0f);
    // one channel, each frame followed by a float that is not part of the sample
    TestBuffer padded({0.25f, 9.0f, 0.25f, 9.0f, 0.25f, 9.0f, 0.25f, 9.0f});
    padded.stride = 2;
    struct Row {
        int32_t channel;
        const TestBuffer* sample;
        double width;  // manual panning: gains 1 - width and width; -1 for random width 0 (both 1)
        double left, right;
    };
    const Row rows[] = {
        {0, &three, -1, 0.25, 0.25},
        {1, &three, -1, 0.75, 0.75},
        {2, &three, -1, 0.5, 0.5},
        {9, &three, -1, 0.5, 0.5},
        {-1, &three, -1, 0.25, 0.75},
        {-1, &mono, -1, 0.25, 0.25},
        {-1, &three, 0.25, 0.25 * 0.75, 0.75 * 0.25},
        {1, &mono, -1, 0.25, 0.25},
        {1, &padded, -1, 0.25, 0.25},
        {-1, &padded, -1, 0.25, 0.25},
    };
    for (const Row& r : rows) {
        for (bool fast : {true, false}) {
            zonDensity d(44100.0);
            d.fastRuns = fast;
            ASSERT_TRUE(d.setChannel(r.channel));
            d.setLevel(1.0);
            d.setLength(100);
            if (r.width >= 0) {
                d.setPanningMode(1);
                d.setWidth(r.width);
            }
            const int grains = 3;
            for (int k = 0; k < grains; ++k) d.grain();
            std::vector<double> left(64), right(64);
            for (int block = 0; block < 4; ++block) {
                d.setViews(r.sample->view(), one.view());
                d.process(left.data(), right.data(), 64);
                for (int i = 0; i < 64; ++i) {
                    ASSERT_EQ(left[i], grains * r.left) << "channel " << r.channel << ", frame " << i;
                    ASSERT_EQ(right[i], grains * r.right) << "channel " << r.channel << ", frame " << i;
                }
            }
        }
    }
    zonDensity d(44100.0);
    EXPECT_FALSE(d.setChannel(-2));
    EXPECT_EQ(d.channel.load(), 0);
}

// setNormalize on the sample voice keeps the rule for uncorrelated grains (its coherence factor
// is 1): it holds the loudness for grains of a noise-like sample, even read from one position, and
// for grains of a periodic sample whose positions scatter over more than its period. (Grains of a
// periodic sample read from one position add up as identical pulsarets do, which it does not
// follow.)
TEST(Normalize, SampleGrainsHoldTheirLoudnessByTheOverlapAlone) {
    TestBuffer noise, cycle, hann;
    uint32_t state = 12345u;
    for (int k = 0; k < 88200; ++k) {
        state = state * 1664525u + 1013904223u;
        noise.samples.push_back(static_cast<float>(static_cast<double>(state) / 2147483648.0 - 1.0));
    }
    for (int k = 0; k < 100; ++k) cycle.samples.push_back(static_cast<float>(std::sin(2.0 * M_PI * k / 100.0)));
    for (int k = 0; k < 1024; ++k)
        hann.samples.push_back(static_cast<float>(0.5 - 0.5 * std::cos(2.0 * M_PI * k / 1024.0)));
    struct Row {
        const char* name;
        const TestBuffer* sample;
        double scatter;  // ms
    };
    const Row rows[] = {{"white noise from one position", &noise, 0.0},
                        {"a 441 Hz cycle scattered over 100 ms", &cycle, 100.0}};
    for (const Row& row : rows) {
        double low[2] = {1e9, 1e9}, high[2] = {-1e9, -1e9};
        for (double dens : {50.0, 100.0, 200.0, 400.0, 800.0}) {
            for (int normalize : {0, 1}) {
                zonDensity d(44100.0);
                d.seedRandom(7);
                d.setViews(row.sample->view(), hann.view());
                d.setPhase(0.3);
                d.setRndPosition(row.scatter);
                d.setDensity(dens);
                d.setLength(20.0);
                d.setNormalize(normalize);
                d.start(1);
                std::vector<double> left(64), right(64);
                double sum = 0.0;
                long counted = 0;
                for (int b = 0; b < 2 * 44100 / 64; ++b) {
                    d.setViews(row.sample->view(), hann.view());
                    d.process(left.data(), right.data(), 64);
                    if (b < 44100 / 2 / 64) continue;
                    for (double x : left) sum += x * x;
                    counted += 64;
                }
                const double db = 10.0 * std::log10(sum / static_cast<double>(counted));
                low[normalize] = std::fmin(low[normalize], db);
                high[normalize] = std::fmax(high[normalize], db);
            }
        }
        EXPECT_LE(high[1] - low[1], 4.0) << row.name;  // all within 2 dB of one level
        EXPECT_GT(high[0] - low[0], 4.0) << row.name;  // what normalizing made up for
    }
}

}  // namespace zon::test
