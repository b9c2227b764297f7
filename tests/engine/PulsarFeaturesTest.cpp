// Masks, duty cycle and cycles, sync, overload and normalizing, on the pulsar voice with a sine
// and a Hann window: what each does, and that masking only ever takes grains away.
#include "EngineProbe.h"
#include "TestUtil.h"
#include "zonPulsaret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zon::test {

namespace {

TestBuffer table(int32_t frames, const std::function<double(double)>& shape) {
    TestBuffer b;
    for (int32_t k = 0; k < frames; ++k) b.samples.push_back(static_cast<float>(shape(k / double(frames))));
    return b;
}

// A running pulsar voice whose grains draw from every random deviation, so that a change in
// the draws would show.
struct Voice : zonPulsaret {
    TestBuffer sine = table(2048, [](double x) { return std::sin(2.0 * M_PI * x); });
    TestBuffer hann = table(2048, [](double x) { return 0.5 - 0.5 * std::cos(2.0 * M_PI * x); });

    explicit Voice(int32_t seedValue = 99, double rate = 44100.0) : zonPulsaret(rate) {
        seedRandom(seedValue);
        seed(seedValue);  // the mask stream too
        setViews(sine.view(), hann.view(), sine.view());
        setDensity(300.0);
        setRndDensity(0.3);
        setLength(20.0);
        setRndLength(0.4);
        setRndCps(3.0);
        setWidth(0.6);
        start(1);
    }
};

struct Output {
    std::vector<double> left, right, onsets;
};

// Renders `blocks` blocks; `sync`, when given, is the signal input from the first frame on.
Output render(Voice& v, int blocks, int32_t frames = 64, const std::vector<double>* sync = nullptr) {
    Output out;
    std::vector<double> l(static_cast<size_t>(frames)), r(l), o(l);
    for (int b = 0; b < blocks; ++b) {
        v.setSignals(sync != nullptr ? sync->data() + static_cast<size_t>(b) * static_cast<size_t>(frames) : nullptr,
                     o.data());
        v.process(l.data(), r.data(), frames);
        out.left.insert(out.left.end(), l.begin(), l.end());
        out.right.insert(out.right.end(), r.begin(), r.end());
        out.onsets.insert(out.onsets.end(), o.begin(), o.end());
    }
    return out;
}

std::vector<int64_t> onsetFrames(const Output& out) {
    std::vector<int64_t> frames;
    for (size_t i = 0; i < out.onsets.size(); ++i)
        for (int n = 0; n < static_cast<int>(out.onsets[i]); ++n) frames.push_back(static_cast<int64_t>(i));
    return frames;
}

double rmsDb(const std::vector<double>& x, size_t from) {
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i) sum += x[i] * x[i];
    return 10.0 * std::log10(sum / static_cast<double>(x.size() - from));
}

using Configure = std::function<void(Voice&)>;

}  // namespace

// Two complementary masks together give the unmasked render: the grains that sound are the very
// grains of the unmasked timetable, with all their draws.
TEST(Masks, ComplementaryMasksAddUpToTheUnmaskedRender) {
    const std::vector<double> keep2{1, 1, 0}, keep1{0, 0, 1}, evenLeft{1, 0}, oddRight{0, 1}, positions{0.3, 0.7};
    struct Row {
        const char* name;
        Configure plain, first, second;
    };
    const std::vector<Row> rows = {
        {"gain masks", [](Voice&) {}, [&](Voice& v) { v.setGainMask(keep2.data(), 3); },
         [&](Voice& v) { v.setGainMask(keep1.data(), 3); }},
        {"burst and its complement", [](Voice&) {}, [](Voice& v) { v.setBurst(2, 1); },
         [&](Voice& v) { v.setGainMask(keep1.data(), 3); }},
        {"burst muting first", [](Voice&) {}, [](Voice& v) { v.setBurst(0, 0); },
         [](Voice& v) { v.setBurst(0, 5); }},  // the second mutes everything
        {"channel mask against manual positions", [&](Voice& v) { v.setChannelMask(positions.data(), 2); },
         [&](Voice& v) {
             v.setPanningMode(1);
             v.setWidth(0.3);
             v.setGainMask(evenLeft.data(), 2);
         },
         [&](Voice& v) {
             v.setPanningMode(1);
             v.setWidth(0.7);
             v.setGainMask(oddRight.data(), 2);
         }},
    };
    for (const Row& row : rows) {
        Voice plain, first, second;
        row.plain(plain);
        row.first(first);
        row.second(second);
        const Output a = render(plain, 200), b = render(first, 200), c = render(second, 200);
        double sound = 0.0;
        for (size_t i = 0; i < a.left.size(); ++i) {
            ASSERT_NEAR(b.left[i] + c.left[i], a.left[i], 1e-12) << row.name << " at " << i;
            ASSERT_NEAR(b.right[i] + c.right[i], a.right[i], 1e-12) << row.name << " at " << i;
            sound += std::fabs(a.left[i]);
        }
        EXPECT_GT(sound, 1.0) << row.name;
    }
}

TEST(Masks, BurstSoundsTheFirstOnOfEveryOnPlusOffEmissions) {
    Voice plain, masked;
    masked.setBurst(2, 1);
    const std::vector<int64_t> all = onsetFrames(render(plain, 300));
    const std::vector<int64_t> kept = onsetFrames(render(masked, 300));
    std::vector<int64_t> expected;
    for (size_t k = 0; k < all.size(); ++k)
        if (k % 3 != 2) expected.push_back(all[k]);
    ASSERT_GT(all.size(), 30u);
    EXPECT_EQ(kept, expected);
}

// Masks count emissions from when they are set, and "grain" requests count like the timetable.
TEST(Masks, CountFromWhenTheyAreSetAndMaskRequests) {
    Voice v;
    v.start(0);
    const std::vector<double> gains{1, 0};
    render(v, 1);
    v.grain();  // before the mask: sounds
    render(v, 1);
    v.setGainMask(gains.data(), 2);
    std::vector<double> sounded;
    for (int k = 0; k < 4; ++k) {
        v.grain();
        sounded.push_back(render(v, 1).onsets[0]);
    }
    EXPECT_EQ(sounded, (std::vector<double>{1, 0, 1, 0}));
    v.setGainMask(gains.data(), 2);  // set again: counting starts over
    v.grain();
    EXPECT_EQ(render(v, 1).onsets[0], 1.0);
}

TEST(Masks, ProbabilityMutesItsShareFromAStreamOfItsOwn) {
    // 20,000 emissions of grains two frames long, ten frames apart
    auto run = [](int32_t seedValue, bool waitFirst) {
        Voice v(seedValue);
        v.setRndDensity(0.0);
        v.setDensity(4410.0);
        v.setLength(0.05);
        v.setRndLength(0.0);
        if (waitFirst) render(v, 100);  // emissions before the mask is set
        v.setMask(0.25);
        return render(v, 3125).onsets;
    };
    const std::vector<double> once = run(5, false);
    double sounded = 0.0;
    for (double n : once) sounded += n;
    EXPECT_NEAR(1.0 - sounded / 20000.0, 0.25, 0.01);
    EXPECT_EQ(run(5, false), once);  // seeded alike, muted alike
    EXPECT_NE(run(6, false), once);

    // While the probability is 0 nothing is drawn: the mutes after it is set follow the same
    // stream as from the start (the timetable is regular, so only the mutes can differ).
    const std::vector<double> later = run(5, true);
    std::vector<double> laterMutes, onceMutes;
    for (size_t i = 0; i < once.size(); i += 10) {
        onceMutes.push_back(once[i]);
        laterMutes.push_back(later[i]);
    }
    laterMutes.resize(1000);
    onceMutes.resize(1000);
    EXPECT_EQ(laterMutes, onceMutes);
}

TEST(Masks, RefusedValuesChangeNothing) {
    Voice v;
    const std::vector<double> bad{0.5, std::nan("")}, far{0.5, 1.5}, many(33, 1.0);
    EXPECT_FALSE(v.setBurst(-1, 2));
    EXPECT_FALSE(v.setGainMask(bad.data(), 2));
    EXPECT_FALSE(v.setGainMask(many.data(), 33));
    EXPECT_FALSE(v.setChannelMask(far.data(), 2));
    EXPECT_FALSE(v.setChannelMask(many.data(), 33));
    Voice plain;
    EXPECT_EQ(render(v, 50).left, render(plain, 50).left);
}

// Lengths in emission intervals or periods of the grain's own frequency, until setLength.
TEST(LengthModes, DutyAndCyclesSetThePulsaretLength) {
    struct Row {
        const char* name;
        Configure setup;
        double milliseconds;
    };
    const std::vector<Row> rows = {
        {"duty 0.5 at 100 a second", [](Voice& v) { v.setDuty(0.5); }, 5.0},
        {"duty 3 at 100 a second: overlapping", [](Voice& v) { v.setDuty(3.0); }, 30.0},
        {"3 cycles at 600 Hz",
         [](Voice& v) {
             v.setCps(600.0);
             v.setCycles(3.0);
         },
         5.0},
        {"cycles, then duty",
         [](Voice& v) {
             v.setCycles(3.0);
             v.setDuty(0.25);
         },
         2.5},
        {"duty, then setLength",
         [](Voice& v) {
             v.setDuty(0.5);
             v.setLength(12.0);
         },
         12.0},
        {"duty 0 is off",
         [](Voice& v) {
             v.setDuty(0.5);
             v.setDuty(0.0);
         },
         20.0},
        {"out of range refused",
         [](Voice& v) {
             EXPECT_FALSE(v.setDuty(65.0));
             EXPECT_FALSE(v.setDuty(-1.0));
             EXPECT_FALSE(v.setCycles(1025.0));
             EXPECT_FALSE(v.setCycles(std::nan("")));
         },
         20.0},
    };
    for (const Row& row : rows) {
        Voice v;
        v.setRndDensity(0.0);
        v.setRndLength(0.0);
        v.setRndCps(0.0);
        v.setDensity(100.0);
        row.setup(v);
        render(v, 1);
        const std::vector<Grain> g = EngineProbe::activeGrains(v);
        ASSERT_EQ(g.size(), 1u) << row.name;
        EXPECT_NEAR(1.0 / g[0].progressStep / 44.1, row.milliseconds, 1e-9) << row.name;
    }

    // setRndLength deviates around the duty length as around a length in milliseconds
    Voice byDuty, byLength;
    byDuty.setDensity(100.0);
    byLength.setDensity(100.0);
    byDuty.setRndDensity(0.0);
    byLength.setRndDensity(0.0);
    byDuty.setDuty(2.0);
    byLength.setLength(20.0);
    render(byDuty, 200);
    render(byLength, 200);
    const auto a = EngineProbe::activeGrains(byDuty), b = EngineProbe::activeGrains(byLength);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k].progressStep, b[k].progressStep, 1e-12);
}

// A rising edge at frame k of a block starts a grain at frame k: the same grain as a "grain"
// request at the start of a block that begins at k.
TEST(Sync, AnEdgeStartsItsGrainOnItsFrame) {
    for (int32_t k : {0, 1, 37, 63}) {
        Voice bySync, byRequest;
        bySync.start(0);
        byRequest.start(0);
        bySync.sync(1);
        std::vector<double> input(64 * 40, -0.5);
        for (size_t i = 64 + static_cast<size_t>(k); i < input.size(); ++i) input[i] = 0.25;  // one edge
        const Output a = render(bySync, 40, 64, &input);

        std::vector<double> l(64 + static_cast<size_t>(k)), r(l);
        byRequest.process(l.data(), r.data(), 64 + k);  // up to the edge's frame
        byRequest.grain();
        const Output b = render(byRequest, 39);
        ASSERT_EQ(onsetFrames(a), std::vector<int64_t>{64 + k});
        for (size_t i = 0; i + 64 + static_cast<size_t>(k) < a.left.size(); ++i) {
            ASSERT_EQ(a.left[64 + static_cast<size_t>(k) + i], b.left[i]) << k << " at " << i;
            ASSERT_EQ(a.right[64 + static_cast<size_t>(k) + i], b.right[i]) << k << " at " << i;
        }
    }
}

TEST(Sync, SoftEdgesAddGrainsAndHardEdgesRestartTheTimetable) {
    struct Row {
        int32_t mode;
        std::vector<int64_t> onsets;
    };
    // An onset every 441 frames, every 882 from the one at 1323 on, as the density halves after
    // frame 896; edges at 1000 and 1100. A soft edge's grain leaves the timetable's interval as it
    // was; a hard edge restarts the timetable from its own frame.
    const std::vector<Row> rows = {
        {0, {0, 441, 882, 1323, 2205}},
        {1, {0, 441, 882, 1000, 1100, 1323, 2205}},
        {2, {0, 441, 882, 1000, 1100, 1982}},
    };
    for (const Row& row : rows) {
        Voice v;
        v.setRndDensity(0.0);
        v.setDensity(100.0);
        v.sync(row.mode);
        std::vector<double> early(64 * 14, 0.0), late(64 * 26, 0.0);
        late[1000 - early.size()] = 1.0;
        late[1100 - early.size()] = 0.5;
        late[1101 - early.size()] = 0.5;  // still high: no second edge
        Output out = render(v, 14, 64, &early);
        v.setDensity(50.0);
        const Output rest = render(v, 26, 64, &late);
        out.onsets.insert(out.onsets.end(), rest.onsets.begin(), rest.onsets.end());
        EXPECT_EQ(onsetFrames(out), row.onsets) << "sync " << row.mode;
    }
    Voice v;
    EXPECT_FALSE(v.sync(3));
    EXPECT_FALSE(v.sync(-1));
}

// With the room full, a new grain is dropped and counted, or with setSteal takes the place of the
// oldest, which fades out.
TEST(Overload, StatsCountDropsOrSteals) {
    for (bool steal : {false, true}) {
        Voice v;
        v.setRndDensity(0.0);
        v.setRndLength(0.0);
        v.setDensity(100.0);
        v.setLength(1000.0);
        v.overlap(4);
        v.setSteal(steal ? 1 : 0);
        const Output out = render(v, 70);                 // 4480 frames: onsets at 0, 441, ... 4410, eleven emissions
        const zonGranulator::Totals before = v.totals();  // read first: it must take nothing from stats
        const zonGranulator::Stats s = v.stats();
        EXPECT_EQ(s.sounding, 4);
        EXPECT_EQ(s.most, 4);
        EXPECT_EQ(s.dropped, steal ? 0 : 7);
        EXPECT_EQ(s.stolen, steal ? 7 : 0);
        EXPECT_EQ(onsetFrames(out).size(), steal ? 11u : 4u);
        const zonGranulator::Stats again = v.stats();  // counts since the last stats
        EXPECT_EQ(again.dropped, 0);
        EXPECT_EQ(again.stolen, 0);
        // the totals count from creation, whatever stats has reported
        for (const zonGranulator::Totals& t : {before, v.totals()}) {
            EXPECT_EQ(t.dropped, steal ? 0 : 7);
            EXPECT_EQ(t.stolen, steal ? 7 : 0);
        }
    }
}

// The stolen grain goes on under a half-cosine fade of 220 frames (5 ms at 44100 Hz) while the new
// one starts in its place.
TEST(Overload, AStolenGrainFadesOutOverFiveMilliseconds) {
    // every grain alike: no deviation, no random panning; a second long, so none ends here
    auto voice = [](int32_t room) {
        auto v = std::make_unique<Voice>();
        v->setRndLength(0.0);
        v->setRndCps(0.0);
        v->setWidth(0.0);
        v->setLength(1000.0);
        v->setAttack(0.0);
        v->setDecay(0.0);
        v->start(0);
        v->overlap(room);
        v->setSteal(1);
        return v;
    };
    auto stolen = voice(1), kept = voice(2), alone = voice(1);
    for (Voice* v : {stolen.get(), kept.get()}) {
        v->grain();
        render(*v, 10);
        v->grain();
    }
    alone->grain();
    const Output both = render(*stolen, 10), unfaded = render(*kept, 10), fresh = render(*alone, 10);
    EXPECT_EQ(stolen->stats().stolen, 1);
    EXPECT_EQ(kept->stats().stolen, 0);
    double heard = 0.0;
    for (size_t i = 0; i < both.left.size(); ++i) {
        const double old = unfaded.left[i] - fresh.left[i];
        const double fade = i < 220 ? 0.5 + 0.5 * std::cos(M_PI * static_cast<double>(i) / 220.0) : 0.0;
        ASSERT_NEAR(both.left[i] - fresh.left[i], old * fade, 1e-12) << i;
        heard += std::fabs(old * fade);
    }
    EXPECT_GT(heard, 1.0);
}

// Loudness holds as density or length sweep: for identical pulsarets, which add up coherently
// (louder or softer by where the rate's harmonics fall against their spectrum), for pulsarets
// that differ, which add up as uncorrelated grains do, and in between. Each row sweeps density
// from 50 to 800 a second at 20 ms and length from 5 to 80 ms at 200 a second; some rows also
// density from 25 to 400 a second at 200 ms (grains past PulsaretCoherence's frame-by-frame
// sum; where the rates are random too, the RMS of 1.5 s of such grains strays by a few dB from
// render to render, and sines at a fixed rate cancel there by more than the gain's bound). Each
// sweep also shows the fault it guards against: for identical grains, the rule for uncorrelated
// grains (1 / sqrt(overlap), here derived from the RMS without normalizing) misses by more than
// the check allows; for the others, the RMS without normalizing does.
TEST(Normalize, RmsHoldsWithinTwoDecibelsOverDensityAndLengthSweeps) {
    struct Sweep {
        const char* name;
        std::vector<std::pair<double, double>> densityAndLength;
    };
    const std::vector<Sweep> sweeps = {
        {"density 50 to 800 at 20 ms", {{50, 20}, {100, 20}, {200, 20}, {400, 20}, {800, 20}}},
        {"length 5 to 80 ms at 200 a second", {{200, 5}, {200, 10}, {200, 20}, {200, 40}, {200, 80}}},
        {"density 25 to 400 at 200 ms", {{25, 200}, {50, 200}, {100, 200}, {200, 200}, {400, 200}}},
    };
    struct Row {
        const char* name;
        double rate;
        bool coherent;    // identical grains: the rule for uncorrelated grains misses
        bool longGrains;  // swept at 200 ms too
        Configure configure;
    };
    const TestBuffer square = table(2048, [](double x) { return x < 0.5 ? 1.0 : -1.0; });
    const std::vector<Row> rows = {
        {"identical 440 Hz sines", 44100.0, true, false, [](Voice&) {}},
        {"identical 440 Hz sines at 48 kHz", 48000.0, true, false, [](Voice&) {}},
        {"identical 1000 Hz sines", 44100.0, true, false, [](Voice& v) { v.setCps(1000.0); }},
        {"identical 440 Hz squares", 44100.0, true, true,
         [&](Voice& v) { v.setViews(square.view(), v.hann.view(), square.view()); }},
        {"identical 300 Hz sines, short attack and decay", 44100.0, true, true,
         [](Voice& v) {
             v.setCps(300.0);
             v.setAttack(0.1);
             v.setDecay(0.1);
         }},
        {"sines 12 semitones apart at random", 44100.0, false, true, [](Voice& v) { v.setRndCps(12.0); }},
        {"sines 12 semitones apart at random, at 48 kHz", 48000.0, false, true, [](Voice& v) { v.setRndCps(12.0); }},
        {"sines a semitone apart at random", 44100.0, false, true, [](Voice& v) { v.setRndCps(1.0); }},
        {"sines at random rates", 44100.0, false, false, [](Voice& v) { v.setRndDensity(0.2); }},
        {"sines of random lengths", 44100.0, true, true, [](Voice& v) { v.setRndLength(0.4); }},
    };
    for (const Row& row : rows) {
        for (const Sweep& sweep : sweeps) {
            if (sweep.densityAndLength.front().second > 100.0 && !row.longGrains) continue;
            // the RMS without normalizing, by the rule for uncorrelated grains, and normalized
            double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
            std::string figures;
            for (const auto& [dens, ms] : sweep.densityAndLength) {
                double db[3];
                for (int normalize : {0, 1}) {
                    Voice v(99, row.rate);
                    v.setRndDensity(0.0);
                    v.setRndLength(0.0);
                    v.setRndCps(0.0);
                    v.setWidth(0.0);
                    v.setDensity(dens);
                    v.setLength(ms);
                    row.configure(v);
                    v.setNormalize(normalize);
                    // 2 s, the first 0.5 s dropped; 200 ms grains 4 s, the first 3 s dropped (a
                    // grain is raised for a cancellation by half each grain length, after a
                    // grain length of the uncorrelated rule)
                    const bool longGrains = ms > 100.0;
                    const int blocks = static_cast<int>(row.rate * (longGrains ? 4.0 : 2.0) / 64.0);
                    const double from = longGrains ? 3.0 : 0.5;
                    db[2 * normalize] = rmsDb(render(v, blocks).left, static_cast<size_t>(row.rate * from));
                }
                const double overlap = (ms * row.rate / 1000.0) / (row.rate / dens);
                db[1] = db[0] - (overlap > 1.0 ? 10.0 * std::log10(overlap) : 0.0);
                for (int k = 0; k < 3; ++k) {
                    low[k] = std::fmin(low[k], db[k]);
                    high[k] = std::fmax(high[k], db[k]);
                    figures += (k == 0 ? "  " : " / ") + std::to_string(db[k]).substr(0, 6);
                }
            }
            SCOPED_TRACE(std::string(row.name) + ", " + sweep.name +
                         ": RMS (dB) without / by 1 / sqrt(overlap) / normalized:" + figures);
            EXPECT_LE(high[2] - low[2], 4.0);  // all within 2 dB of one level
            EXPECT_GT(high[row.coherent ? 1 : 0] - low[row.coherent ? 1 : 0], 4.0);
            ::testing::Test::RecordProperty(std::string(row.name) + ", " + sweep.name, figures);
        }
    }
}

// The engine's side of the rule: a grain's level is divided by sqrt(overlap), and the stream's
// gain glides to 1 / sqrt(C) with C as the voice tells it (NaN taken as 1), the two raising a grain
// by at most kMostNormalGain where C is near 0 or below; where the grains do not overlap the level
// is left alone. Once the gain has settled (0.3 s), the output is the plain one times the gain.
TEST(Normalize, LevelFollowsTheToldCoherenceWithinItsBound) {
    struct Told : Voice {
        double told = 1.0;
        double coherence(const Stream&) override { return told; }
    };
    const double most = zonGranulator::kMostNormalGain;
    struct Row {
        double density;  // at 20 ms: 400 a second overlap 8 grains, 40 a second 0.8
        double told;
        double gain;  // against C = 1
    };
    const std::vector<Row> rows = {
        {400, 0.25, 2.0},
        {400, 4.0, 0.5},
        {400, 1.0 / 512.0, std::sqrt(512.0)},
        {400, 1.0 / 4096.0, most * std::sqrt(8.0)},
        {400, 0.0, most * std::sqrt(8.0)},
        {400, -3.0, most * std::sqrt(8.0)},
        {400, std::nan(""), 1.0},
        {40, 0.0, 1.0},
    };
    for (const Row& row : rows) {
        Told plain, told;
        for (Told* v : {&plain, &told}) {
            v->setRndDensity(0.0);
            v->setRndLength(0.0);
            v->setDensity(row.density);
            v->setNormalize(1);
        }
        told.told = row.told;
        const Output a = render(plain, 600), b = render(told, 600);
        double sound = 0.0;
        for (size_t i = 44100 * 3 / 10; i < a.left.size(); ++i) {
            ASSERT_NEAR(b.left[i], row.gain * a.left[i], 1e-12 * (1.0 + row.gain)) << row.told << " at " << i;
            sound += std::fabs(a.left[i]);
        }
        EXPECT_GT(sound, 1.0) << row.told;
    }
}

// Cancellation needs every sounding grain drawn from the same settings: while a ramp moves the
// rate through rates where identical pulsarets all but cancel, no stretch of the output rises
// past the level the normalizing holds (it did, past full scale, when each grain was raised for
// the cancellation of a train that the ramp never let form).
TEST(Normalize, ARampThroughCancellingRatesStaysBelowTheHeldLevel) {
    Voice steady, ramped;
    for (Voice* v : {&steady, &ramped}) {
        v->setRndDensity(0.0);
        v->setRndLength(0.0);
        v->setRndCps(0.0);
        v->setWidth(0.0);
        v->setDensity(50.0);
        v->setNormalize(1);
    }
    const double held = rmsDb(render(steady, 1400).left, 44100 / 2);
    const int blocks = 4 * 44100 / 64;
    std::vector<double> out;
    for (int b = 0; b < blocks; ++b) {
        ramped.setDensity(50.0 * std::pow(16.0, static_cast<double>(b) / blocks));
        const Output o = render(ramped, 1);
        out.insert(out.end(), o.left.begin(), o.left.end());
    }
    const size_t window = 44100 / 8;
    double loudest = -1e9;
    for (size_t from = 0; from + window <= out.size(); from += window) {
        const std::vector<double> part(out.begin() + static_cast<std::ptrdiff_t>(from),
                                       out.begin() + static_cast<std::ptrdiff_t>(from + window));
        loudest = std::fmax(loudest, rmsDb(part, 0));
    }
    EXPECT_LT(loudest, held + 1.0) << "held " << held;
    EXPECT_GT(loudest, held - 3.0) << "held " << held;  // the ramp sounds
}

// Pulsarets raised for a cancellation must not outlive it: when the rate jumps away from a
// cancelling one, the grains still sounding lose the grains they cancelled against, and the
// stream's gain comes down with the first grain of the new rate (within a millisecond, while that
// grain's window is still low), or when the stream stops (0 a second here); no stretch after the
// jump peaks much above the steady stream's peaks.
TEST(Normalize, AJumpFromACancellingRateBringsTheSoundingGrainsDown) {
    for (double next : {50.0, 700.0, 790.0, 0.0}) {
        Voice v;
        v.setRndDensity(0.0);
        v.setRndLength(0.0);
        v.setRndCps(0.0);
        v.setWidth(0.0);
        v.setDensity(800.0);
        v.setNormalize(1);
        const Output before = render(v, 1400);
        if (next > 0.0) {
            v.setDensity(next);
        } else {
            v.start(0);
        }
        const Output after = render(v, 100);
        double steady = 0.0, jump = 0.0;
        for (size_t i = before.left.size() / 2; i < before.left.size(); ++i)
            steady = std::fmax(steady, std::fabs(before.left[i]));
        for (double x : after.left) jump = std::fmax(jump, std::fabs(x));
        SCOPED_TRACE("to " + std::to_string(next) + " a second: peak " + std::to_string(jump) + " after, " +
                     std::to_string(steady) + " before");
        EXPECT_LT(jump, 1.5 * steady);
        EXPECT_GT(steady, 0.1);
        ::testing::Test::RecordProperty("jump to " + std::to_string(next), std::to_string(jump / steady));
    }
}

// Normalizing never steps the level: across a jump of the rate away from a cancelling one, along
// a ramp through cancelling rates, and where normalizing is turned off under a raised stream, the
// sharpest second difference of the output, against its RMS, stays within a small margin of that
// of the same stream never normalized (where every grain keeps its level): a pulsaret of a few
// hundred hertz bends slowly from sample to sample, and a step of the level of the sounding grains
// (a click) bends it at once.
TEST(Normalize, NoLevelEverSteps) {
    struct Row {
        const char* name;
        int blocks;
        std::function<void(Voice&, int)> drive;  // before each block
    };
    const int ramp = 4 * 44100 / 64;
    const auto jump = [](double to) { return [to](Voice& v, int b) { v.setDensity(b < 1400 ? 800.0 : to); }; };
    const std::vector<Row> rows = {
        {"jump from 800 to 50 a second", 1500, jump(50.0)},
        {"jump from 800 to 700 a second", 1500, jump(700.0)},
        {"jump from 800 to 790 a second", 1500, jump(790.0)},
        {"ramp from 50 to 800 a second", ramp,
         [ramp](Voice& v, int b) { v.setDensity(50.0 * std::pow(16.0, static_cast<double>(b) / ramp)); }},
        {"ramp from 800 to 50 a second", ramp,
         [ramp](Voice& v, int b) { v.setDensity(800.0 * std::pow(16.0, -static_cast<double>(b) / ramp)); }},
        {"normalizing turned off at 800 a second", 1500,
         [](Voice& v, int b) {
             v.setDensity(800.0);
             if (b == 1400) v.setNormalize(0);
         }},
    };
    for (const Row& row : rows) {
        double sharpness[2];
        for (int normalize : {0, 1}) {
            Voice v;
            v.setRndDensity(0.0);
            v.setRndLength(0.0);
            v.setRndCps(0.0);
            v.setWidth(0.0);
            v.setNormalize(normalize);
            std::vector<double> out;
            for (int b = 0; b < row.blocks; ++b) {
                row.drive(v, b);
                const Output o = render(v, 1);
                out.insert(out.end(), o.left.begin(), o.left.end());
            }
            const size_t from = 44100 / 2;  // past the start of the stream
            double bend = 0.0, power = 0.0;
            for (size_t i = from; i + 1 < out.size(); ++i) {
                bend = std::fmax(bend, std::fabs(out[i + 1] - 2.0 * out[i] + out[i - 1]));
                power += out[i] * out[i];
            }
            const double rms = std::sqrt(power / static_cast<double>(out.size() - 1 - from));
            ASSERT_GT(rms, 0.01) << row.name;
            sharpness[normalize] = bend / rms;
        }
        SCOPED_TRACE(std::string(row.name) + ": sharpest bend / RMS " + std::to_string(sharpness[1]) + " normalized, " +
                     std::to_string(sharpness[0]) + " not");
        EXPECT_LT(sharpness[1], 1.5 * sharpness[0]);
        ::testing::Test::RecordProperty(row.name, std::to_string(sharpness[1] / sharpness[0]));
    }
}

}  // namespace zon::test
