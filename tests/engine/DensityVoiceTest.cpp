// The sample voice: parameter operations, grain start and the reading of the sample.
#include "EngineProbe.h"
#include "TestUtil.h"
#include "zonDensity.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zon::test {

namespace {

// A quiet NaN compares unequal to everything, itself included, so the refusal rows check that a
// setter left the old value in place and never look for NaN.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A density engine whose sample is a ramp of 1024 frames at the output rate (increment 1/1024
// at pitch 1) and whose window is constant 1, so every output sample is the phase it was read at.
struct Density : zonDensity {
    // The engine reads these through views, so a test that replaces smp or win has to call bind()
    // again before it starts a grain.
    TestBuffer smp = TestBuffer::ramp(1024), win = TestBuffer::constant(1.0f);

    // The base engine is constructed before smp and win, so the views can be taken only here in
    // the body, once both buffers exist. The fixed seed makes the random draws the same on each
    // run.
    Density() : zonDensity(44100.0) {
        seedRandom(2468);
        bind();
    }
    void bind() {
        sample = smp.view();
        windowing = win.view();
    }
    // Fills in by hand the fields that initGrain leaves alone: the step that makes the grain last
    // `frames` samples, and unit amplitude and gains, so that the output is just sample times
    // window.
    Grain startGrain(double frames) {
        Grain g;
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
        // cannot stand in a function that returns a Grain.
        EXPECT_TRUE(initGrain(g));
        g.progressStep = 1.0 / frames;
        g.amplitude = 1.0;
        g.gainLeft = 1.0;
        g.gainRight = 1.0;
        return g;
    }
    // Renders `count` samples one call at a time; returns the left output.
    std::vector<double> renderSteps(Grain& g, int count) {
        // The position has to carry over from call to call inside the grain itself. Start the
        // grain longer than `count`: a call that ends it returns false and fails the check below.
        std::vector<double> out;
        for (int k = 0; k < count; ++k) {
            double left = 0.0, right = 0.0;
            EXPECT_TRUE(renderGrain(g, &left, &right, 1));
            EXPECT_EQ(left, right);
            out.push_back(left);
        }
        return out;
    }
};

// With a unit of 1/1024, a power of two, the products are exact in a double, which lets the tests
// compare phases with EXPECT_EQ.
std::vector<double> multiples(std::initializer_list<int> ks, double unit) {
    std::vector<double> v;
    for (int k : ks) v.push_back(k * unit);
    return v;
}

}  // namespace

TEST(DensityParameters, StartValues) {
    zonDensity d(44100.0);
    EXPECT_EQ(d.pitch.load(), 1.0);
    EXPECT_EQ(d.rndPitch.load(), 0.0);
    EXPECT_EQ(d.position.load(), 0.0);
    EXPECT_EQ(d.direction.load(), 1.0);
    // Zero stands for no sample seen yet; setSamplePosition ignores its argument in that state, as
    // a row of the next test checks.
    EXPECT_EQ(d.sampleDuration.load(), 0.0);
    EXPECT_EQ(d.poolCapacity, 64);
    EXPECT_EQ(d.maxActive.load(), 64);
    // The "or" inside EXPECT_FALSE demands that both views are unusable, not just one of them.
    EXPECT_FALSE(d.sample.usable() || d.windowing.usable());
}

TEST(DensityParameters, OperationsConvertOrIgnore) {
    using Field = std::atomic<double> zonDensity::*;
    // No accepted row expects 0.77, so finding it afterwards means the setter wrote nothing.
    const double before = 0.77;
    struct Row {
        const char* name;
        std::function<void(zonDensity&)> apply;
        Field field;
        double expected;
    };
    // Pitch is stored as the ratio 2^(semitones / 12): 127.5 gives 2^10.625, and 128 is already
    // refused. The random width is stored as semitones / 24, so 12 becomes 0.5, half an octave to
    // each side.
    const Row rows[] = {
        {"pitch 12 doubles", [](zonDensity& d) { d.setPitch(12.0); }, &zonDensity::pitch, 2.0},
        {"pitch -12 halves", [](zonDensity& d) { d.setPitch(-12.0); }, &zonDensity::pitch, 0.5},
        {"pitch -24 quarters", [](zonDensity& d) { d.setPitch(-24.0); }, &zonDensity::pitch, 0.25},
        {"pitch 0 is unity", [](zonDensity& d) { d.setPitch(0.0); }, &zonDensity::pitch, 1.0},
        {"pitch 127.5 accepted", [](zonDensity& d) { d.setPitch(127.5); }, &zonDensity::pitch, std::pow(2.0, 10.625)},
        {"pitch 128 refused", [](zonDensity& d) { d.setPitch(128.0); }, &zonDensity::pitch, before},
        {"pitch 200 refused", [](zonDensity& d) { d.setPitch(200.0); }, &zonDensity::pitch, before},
        {"pitch NaN refused", [](zonDensity& d) { d.setPitch(kNaN); }, &zonDensity::pitch, before},
        {"rndPitch to octaves", [](zonDensity& d) { d.setRndPitch(12.0); }, &zonDensity::rndPitch, 0.5},
        {"rndPitch keeps the sign", [](zonDensity& d) { d.setRndPitch(-12.0); }, &zonDensity::rndPitch, -0.5},
        {"rndPitch NaN ignored", [](zonDensity& d) { d.setRndPitch(kNaN); }, &zonDensity::rndPitch, before},
        {"phase above 1 is 1", [](zonDensity& d) { d.setPhase(1.5); }, &zonDensity::position, 1.0},
        {"phase below 0 is 0", [](zonDensity& d) { d.setPhase(-0.2); }, &zonDensity::position, 0.0},
        {"phase inside kept", [](zonDensity& d) { d.setPhase(0.3); }, &zonDensity::position, 0.3},
        {"phase NaN ignored", [](zonDensity& d) { d.setPhase(kNaN); }, &zonDensity::position, before},
        {"position 500 ms of 2 s",
         [](zonDensity& d) {
             // The duration is in seconds and the argument in milliseconds: 500 ms of 2 s is 0.25.
             // It is stored by hand because no block has run here.
             d.sampleDuration.store(2.0);
             d.setSamplePosition(500.0);
         },
         &zonDensity::position, 0.25},
        {"position past the end is 1",
         [](zonDensity& d) {
             // 3000 ms of 2 s would be 1.5, which is limited to 1.
             d.sampleDuration.store(2.0);
             d.setSamplePosition(3000.0);
         },
         &zonDensity::position, 1.0},
        {"position negative is 0",
         [](zonDensity& d) {
             d.sampleDuration.store(2.0);
             d.setSamplePosition(-10.0);
         },
         &zonDensity::position, 0.0},
        {"position NaN ignored",
         [](zonDensity& d) {
             // With a valid duration in place, the NaN is the one reason left for ignoring the
             // call.
             d.sampleDuration.store(2.0);
             d.setSamplePosition(kNaN);
         },
         &zonDensity::position, before},
        {"position before any sample was seen ignored", [](zonDensity& d) { d.setSamplePosition(500.0); },
         &zonDensity::position, before},
        {"position with an infinite argument is 1",
         [](zonDensity& d) {
             // Infinity is limited like any position past the end, whereas NaN is ignored.
             d.sampleDuration.store(2.0);
             d.setSamplePosition(std::numeric_limits<double>::infinity());
         },
         &zonDensity::position, 1.0},
    };
    for (const Row& row : rows) {
        // A new engine for each row keeps a duration stored by one row from reaching the next.
        zonDensity d(44100.0);
        (d.*row.field).store(before);
        row.apply(d);
        EXPECT_EQ((d.*row.field).load(), row.expected) << row.name;
    }
}

TEST(DensityParameters, ReverseAcceptsOnlyZeroAndOne) {
    struct Row {
        int32_t mode;
        double before;
        bool accepted;
        double after;
    };
    // Mode 1 stores -1 and mode 0 stores +1. Mode -1 is refused even where the stored direction is
    // already -1, so the argument is a switch and not the direction itself.
    const Row rows[] = {
        {1, 1.0, true, -1.0},    {0, -1.0, true, 1.0},  {2, 1.0, false, 1.0},
        {-1, -1.0, false, -1.0}, {-1, 1.0, false, 1.0}, {INT32_MIN, 1.0, false, 1.0},
    };
    for (const Row& row : rows) {
        zonDensity d(44100.0);
        d.direction.store(row.before);
        EXPECT_EQ(d.reverse(row.mode), row.accepted) << row.mode;
        EXPECT_EQ(d.direction.load(), row.after) << row.mode;
    }
}

TEST(DensityInitGrain, RefusesUnusableBuffersWithoutTouchingTheGrainAfterOneDraw) {
    // Each row spoils one property of one view, so each condition has to cause the refusal by
    // itself.
    const Refusal<Density, zonDensity> rows[] = {
        {"sample empty", [](zonDensity& d) { d.sample = BufferView(); }},
        {"window empty", [](zonDensity& d) { d.windowing = BufferView(); }},
        {"sample without channels", [](zonDensity& d) { d.sample.channelCount = 0; }},
        {"window without frames", [](zonDensity& d) { d.windowing.frameCount = 0; }},
        {"sample without samples", [](zonDensity& d) { d.sample.samples = nullptr; }},
    };
    expectRefusalsKeepGrainAndDraws(rows, 1);

    // an accepted grain gets its phase and increment, nothing else
    Density d;
    d.setPhase(0.375);
    // Starting from sentinel values makes a write to any other compared field show up below;
    // amplitude and gains are not initGrain's to set.
    Grain g = sentinelGrain();
    ASSERT_TRUE(d.initGrain(g));
    Grain expected = sentinelGrain();
    expected.phase = 0.375;
    expected.increment = 1.0 / 1024;
    EXPECT_EQ(fields(g), fields(expected));
}

TEST(DensityInitGrain, IncrementFollowsTheBuffersRateAndThePitch) {
    struct Row {
        const char* name;
        double bufferRate;
        int32_t frames;
        double setPitch;
        double increment;  // per output sample at 44100 Hz
    };
    // The increment is bufferRate / 44100 / frames times the pitch ratio: 22050 / 44100 / 1000 is
    // 1/2000, and 88200 / 44100 / 300 halved by the octave down is 1/300.
    const Row rows[] = {
        {"buffer at half the output rate", 22050.0, 1000, 0.0, 1.0 / 2000},
        {"half rate, an octave up", 22050.0, 1000, 12.0, 1.0 / 1000},
        {"same rate", 44100.0, 441, 0.0, 1.0 / 441},
        {"double rate, an octave down", 88200.0, 300, -12.0, 1.0 / 300},
        {"zero rate stands still", 0.0, 300, 0.0, 0.0},
    };
    for (const Row& row : rows) {
        Density d;
        d.smp = TestBuffer::ramp(row.frames, row.bufferRate);
        d.bind();
        d.setPitch(row.setPitch);
        Grain g;
        ASSERT_TRUE(d.initGrain(g)) << row.name;
        EXPECT_DOUBLE_EQ(g.increment, row.increment) << row.name;

        // an octave up doubles it exactly
        Density up;
        up.smp = d.smp;
        up.bind();
        up.setPitch(row.setPitch + 12.0);
        Grain h;
        ASSERT_TRUE(up.initGrain(h));
        // Doubling only changes a double's exponent, so this comparison can be exact while the one
        // above allows for rounding.
        EXPECT_EQ(h.increment, 2.0 * g.increment) << row.name;
    }
}

TEST(DensityInitGrain, RandomDeviationSpreadsOverOctaves) {
    // the single draw, taken at a chosen state: INT32_MAX gives just above 1, INT32_MIN just below -1
    struct Row {
        int32_t state;
        double setRndPitch;
        double factor;
    };
    // A width of 24 is one octave each way, giving 2^1 and 2^-1. A width of -12 is stored as -0.5,
    // so a draw near +1 goes down: 2^-0.5, the root of one half.
    const Row rows[] = {{INT32_MAX, 24.0, 2.0}, {INT32_MIN, 24.0, 0.5}, {INT32_MAX, -12.0, std::sqrt(0.5)}};
    for (const Row& row : rows) {
        Density d;
        d.seedRandom(precede(row.state));
        d.setRndPitch(row.setRndPitch);
        Grain g;
        ASSERT_TRUE(d.initGrain(g));
        EXPECT_NEAR(g.increment, row.factor / 1024, 1e-10) << row.state << " " << row.setRndPitch;
    }
}

TEST(DensityRender, ReadsFromThePositionInTheDirection) {
    // the output is the sample value at the phase the grain reads, so the phases can be compared
    struct Row {
        const char* name;
        int32_t frames;
        double bufferRate;  // increment = bufferRate / frames / 44100
        double position;
        int32_t reverse;
        std::vector<double> phases;
    };
    const double f = 1.0 / 1024;
    // The phase moves before it is read, so a start at 0 first gives 1/1024, and backward wraps to
    // 1023/1024. In the last two rows the increment is 220500 / 4 / 44100 = 1.25, whose whole pass
    // drops out: 0.25, 0.5, 0.75, 0.
    const Row rows[] = {
        {"forward from 0", 1024, 44100.0, 0.0, 0, multiples({1, 2, 3}, f)},
        {"backward from 0 starts one increment before the end", 1024, 44100.0, 0.0, 1,
         multiples({1023, 1022, 1021}, f)},
        {"forward from 1 starts one increment past the start", 1024, 44100.0, 1.0, 0, multiples({1, 2, 3}, f)},
        {"backward from 1", 1024, 44100.0, 1.0, 1, multiples({1023, 1022, 1021}, f)},
        {"backward from the middle", 1024, 44100.0, 0.5, 1, multiples({511, 510, 509}, f)},
        {"increment above 1 folds back", 4, 220500.0, 0.0, 0, {0.25, 0.5, 0.75, 0.0, 0.25}},
        {"increment above 1 backward", 4, 220500.0, 0.0, 1, {0.75, 0.5, 0.25, 0.0, 0.75}},
    };
    for (const Row& row : rows) {
        // These phases fall on whole frames, so reading with and without interpolation must give
        // the same values.
        for (int32_t interp : {0, 1}) {
            Density d;
            d.smp = TestBuffer::ramp(row.frames, row.bufferRate);
            d.bind();
            d.interp(interp);
            d.setPhase(row.position);
            d.reverse(row.reverse);
            Grain g = d.startGrain(4096);
            EXPECT_EQ(d.renderSteps(g, static_cast<int>(row.phases.size())), row.phases)
                << row.name << ", interp " << interp;
            // The grain keeps the phase it read last, not the one it will read next.
            EXPECT_EQ(g.phase, row.phases.back()) << row.name;
        }
    }
}

TEST(DensityRender, ReverseTurnsASoundingGrainAround) {
    Density d;
    d.setPhase(0.5);
    Grain g = d.startGrain(4096);
    const std::vector<double> forward = d.renderSteps(g, 10);
    EXPECT_EQ(forward.back(), 0.5 + 10.0 / 1024);
    d.reverse(1);
    const std::vector<double> backward = d.renderSteps(g, 12);
    // The direction is taken at render time, not fixed at grain start. The turning point is not
    // read twice: after step 10 comes 9, and twelve steps back end at 10 - 12 = -2.
    EXPECT_EQ(backward[0], 0.5 + 9.0 / 1024);
    EXPECT_EQ(backward.back(), 0.5 - 2.0 / 1024);
}

TEST(DensityRender, WindowIsReadAtTheGrainsProgress) {
    Density d;
    d.smp = TestBuffer::constant(0.5f);
    d.win = TestBuffer::ramp(256);
    d.bind();
    Grain g = d.startGrain(256);
    std::vector<double> left(256), right(256);
    // The 256th step brings the progress to 1, so the call reports the grain as finished by
    // returning false.
    EXPECT_FALSE(d.renderGrain(g, left.data(), right.data(), 256));
    // Progress advances before the window is read, so frame 0 already has window value 1/256, and
    // frame 254 has 255/256.
    for (size_t j = 0; j < 255; ++j) ASSERT_EQ(left[j], 0.5 * static_cast<double>(j + 1) / 256) << j;
    EXPECT_EQ(left[255], 0.0);
}

TEST(DensityRender, StereoSampleSoundsThroughItsFirstChannel) {
    TestBuffer stereo;
    stereo.channels = 2;
    const TestBuffer mono = TestBuffer::ramp(300);
    for (float v : mono.samples) {
        stereo.samples.push_back(v);
        // The second channel lies 5 below the first, so even a small share of it in the output
        // would break the equality.
        stereo.samples.push_back(-5.0f + v);
    }
    std::vector<double> outputs[2];
    for (int s : {0, 1}) {
        for (int32_t interp : {0, 1}) {
            Density d;
            d.smp = s == 0 ? mono : stereo;
            d.bind();
            d.interp(interp);
            // Seven semitones give a ratio of about 1.498, so reads fall between frames, and
            // interpolation has to step over the second channel to find its neighbour.
            d.setPitch(7.0);
            // At 200 frames the grain ends inside the block of 256, so the comparison covers its
            // end and the rest of the block too.
            Grain g = d.startGrain(200);
            std::vector<double> left(256), right(256);
            d.renderGrain(g, left.data(), right.data(), 256);
            outputs[s].insert(outputs[s].end(), left.begin(), left.end());
        }
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // Two silent outputs would also be equal; this rules that out. 512 is two interpolation modes
    // of 256 frames.
    EXPECT_NE(outputs[0], std::vector<double>(512, 0.0));
}

}  // namespace zon::test
