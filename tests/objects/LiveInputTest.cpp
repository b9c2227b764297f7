// zon.density~ recording its signal inlet into its sample ("record") and granulating behind the
// write position. While the object records, the inlet is fed a count of the frames recorded (the
// t-th brings t + 1), so that every sample a grain reads tells when it was recorded.
#include "ObjectFixture.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace zon::test {
namespace {

class LiveInput : public ObjectTest {
protected:
    // a density object reading buffer "live" (frames x channels) through a window of one frame at 1
    t_object* makeLive(long frames, long channels) {
        maxhost::createBuffer("live", frames, channels, 44100.0);
        maxhost::createBuffer("one", 1, 1, 44100.0);
        maxhost::bufferSamples("one")[0] = 1.0f;
        t_object* x = make(kDensity, {symAtom("live"), symAtom("one")});
        EXPECT_TRUE(maxhost::setSignalInput(x, [this](double* in, long n) {
            if (recording) {
                for (long k = 0; k < n; ++k) in[k] = static_cast<double>(fed++ + 1);
            }
        }));
        send(x, "setLevel", {floatAtom(1.0)});
        return x;
    }
    void record(t_object* x, bool on) {
        send(x, "record", {longAtom(on ? 1 : 0)});
        recording = on;
    }
    long fed = 0;  // frames fed so far
    bool recording = false;
};

TEST_F(LiveInput, TheBufferHoldsTheLastFramesAndRecordZeroFreezesIt) {
    t_object* x = makeLive(1000, 2);
    record(x, true);
    run(x, 40);  // 2560 frames: the buffer has wrapped twice
    const float* s = maxhost::bufferSamples("live");
    for (long f = 0; f < 1000; ++f) {
        const long t = f + 2000 < 2560 ? f + 2000 : f + 1000;  // the last frame written there
        ASSERT_EQ(s[2 * f], static_cast<float>(t + 1)) << f;
        ASSERT_EQ(s[2 * f + 1], static_cast<float>(t + 1)) << f;
    }
    EXPECT_EQ(maxhost::bufferStats("live").dirtied, 40);

    const std::vector<float> frozen(s, s + 2000);
    record(x, false);
    run(x, 10, 64, 44100.0, false);
    EXPECT_EQ(std::vector<float>(s, s + 2000), frozen);
    EXPECT_EQ(maxhost::bufferStats("live").dirtied, 40);
}

// setSamplePosition 100 while recording: a grain sounds the input as it was 100 ms before.
TEST_F(LiveInput, GrainsSoundTheInputAsItWasThePositionAgo) {
    for (long vector : {64L, 1L, 300L}) {
        maxhost::reset();
        fed = 0;
        t_object* x = makeLive(44100, 1);
        record(x, true);
        run(x, 1, vector);  // the object learns the sample's length
        send(x, "setSamplePosition", {floatAtom(100.0)});
        send(x, "setLength", {floatAtom(50.0)});
        run(x, static_cast<int>(22050 / vector), vector, 44100.0, false);
        const long start = fed;
        send(x, "grain");
        const Render r = run(x, static_cast<int>(4410 / vector) + 1, vector, 44100.0, false);
        long sounded = 0;
        for (size_t i = 0; i < r.left.size(); ++i) {
            if (r.left[i] == 0.0) continue;
            ++sounded;
            const double delay = static_cast<double>(start + static_cast<long>(i)) - (r.left[i] - 1.0);
            ASSERT_NEAR(delay, 4410.0, 1.0) << "vector " << vector << ", frame " << i;
        }
        EXPECT_GT(sounded, 2000) << "vector " << vector;
    }
}

// Grains of random pitch (up to two octaves either way), position and length, while the
// direction, the interpolation and the recording itself change under them: no grain reads a
// frame recorded after the moment it sounds, and none jumps across the write position (from the
// newest frames to the oldest or back) while it sounds. (A stop and a new start of the recording
// leave no seam in what the count records.)
TEST_F(LiveInput, NoGrainReadsAcrossTheWritePosition) {
    t_object* x = makeLive(22050, 1);
    record(x, true);
    run(x, 520);  // more than the buffer: every frame recorded
    send(x, "overlap", {longAtom(1)});
    send(x, "setDensity", {floatAtom(20.0)});  // 2205 frames apart, each at most 1764 long
    send(x, "setRndPitch", {floatAtom(48.0)});
    send(x, "start", {longAtom(1)});
    std::mt19937 random(12345);
    const auto chance = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random) == 0; };
    double previous = 0.0;
    long grains = 0;
    for (int v = 0; v < 6000; ++v) {
        if (chance(4)) send(x, "setPhase", {floatAtom(std::uniform_real_distribution<double>(0, 1)(random))});
        if (chance(4)) send(x, "setLength", {floatAtom(std::uniform_real_distribution<double>(5, 40)(random))});
        if (chance(20)) send(x, "reverse", {longAtom(chance(2) ? 1 : 0)});
        if (chance(50)) send(x, "interp", {longAtom(chance(2) ? 1 : 0)});
        if (chance(200)) record(x, chance(2));
        const long start = fed;
        const Render r = run(x, 1, 64, 44100.0, false);
        for (size_t i = 0; i < r.left.size(); ++i) {
            const double value = r.left[i];
            if (value != 0.0) {
                const double recorded = value - 1.0;
                const long now = recording ? start + static_cast<long>(i) : fed;
                ASSERT_LT(recorded, static_cast<double>(now)) << "vector " << v << ", frame " << i;
                if (previous != 0.0) {
                    ASSERT_LE(std::fabs(recorded - (previous - 1.0)), 5.0) << "vector " << v << ", frame " << i;
                } else {
                    ++grains;
                }
            }
            previous = value;
        }
    }
    EXPECT_GT(grains, 150);
}

}  // namespace
}  // namespace zon::test
