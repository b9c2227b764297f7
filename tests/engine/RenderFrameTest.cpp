// The per-grain render loop and the two table reads, driven by a small voice that records where
// the loop consults it.
#include "RenderFrame.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zon::test {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Increments glide linearly with progress, (glisson × progress + 1) × increment; the advance is
// refused above `advanceLimit`. Only guarded steps consult advanceAllowed, so `consulted` (the
// progress of each consultation) shows which samples were rendered in guarded steps.
struct RecordingVoice {
    double increment = 0.0;
    // Relative change of the increment over the whole life: the end increment is (glisson + 1) ×
    // increment, so 0 holds it steady and anything below -1 turns its sign around. With increment
    // -0.01 and glisson -3 it ends at 0.02 and crosses zero at progress 1/3.
    double glisson = 0.0;
    // Infinity refuses nothing, since no increment compares greater than it.
    double advanceLimit = kInf;
    // Mixes the progress into each value, so a wrong progress changes the output even where the
    // table read is right. Set it to 0 where a test needs the bare table value.
    double progressWeight = 0.5;
    Table table;

    // Mutable, like the vectors below, because the voice's methods are const yet have to record.
    // It starts as NaN, so a consultation made before any incrementAt call would be recorded as
    // NaN and match no expected progress.
    mutable double lastProgress = kNaN;      // progress last handed to incrementAt
    mutable std::vector<double> consulted;   // progress at each advanceAllowed
    mutable std::vector<double> phases;      // phase passed to voiceValue, per rendered sample
    mutable std::vector<double> progresses;  // progress passed to voiceValue

    explicit RecordingVoice(const BufferView& view) : table(view) {}

    // The glide is linear, so for progress from 0 to 1 every increment lies between the start and
    // end values. A limit that holds at both ends therefore holds for the whole life.
    double startIncrement() const { return increment; }
    double endIncrement() const { return (glisson + 1.0) * increment; }
    double incrementAt(double progress) const {
        lastProgress = progress;
        return (glisson * progress + 1.0) * increment;
    }
    // The progress is not an argument here, so the record takes it from the latest incrementAt
    // call; the records mean something only if the loop asks for the increment of a sample first.
    // A NaN increment is allowed, because the comparison with the limit is false.
    bool advanceAllowed(double inc) const {
        consulted.push_back(lastProgress);
        return !(inc > advanceLimit);
    }
    template <class Read>
    double voiceValue(double phase, double progress) const {
        // One entry per rendered sample, which is why the tests use the size of this vector as the
        // sample count.
        phases.push_back(phase);
        progresses.push_back(progress);
        return Read::read(table, phase) + progress * progressWeight;
    }
    template <class Read>
    Pair voiceValue(Pair phase, Pair progress) const {
        // Passes the voice itself on, so that each lane can reach the scalar overload and leave
        // its own record. The counts of rendered samples rely on a pair adding two entries.
        return valueLaneByLane<Read>(*this, phase, progress);
    }
};

// The static outlives every voice made from it, which matters because a view only points into the
// samples. The eight values all differ, so reading a wrong frame gives a different result.
const TestBuffer& waveTable() {
    static const TestBuffer table{0.1f, -0.7f, 0.35f, 0.9f, -0.2f, 0.55f, -0.95f, 0.4f};
    return table;
}

// Sets only what these tests vary or scale by; the increment and glisson come from the voice, not
// from the record. The two gains differ, so exchanged outputs would show.
Grain makeGrain(double phase, double progress, double progressStep) {
    Grain g;
    g.phase = phase;
    g.progress = progress;
    g.progressStep = progressStep;
    g.amplitude = 0.8;
    g.gainLeft = 0.3;
    g.gainRight = 1.1;
    return g;
}

struct Rendered {
    std::vector<double> left, right;
    std::vector<bool> alive;  // result of each call
    // The grain's stored phase and progress after each call, so the state carried from block to
    // block is compared as well as the sound.
    std::vector<double> phase, progress;
    size_t consulted = 0;
    size_t samples = 0;
    size_t firstCallConsulted = 0;  // eligibility is decided per call: the first call alone
    size_t firstCallSamples = 0;
};

// Renders up to `calls` blocks of `count` samples into pre-filled outputs.
template <class Read>
Rendered render(RecordingVoice voice, Grain grain, int32_t count, int calls, bool fastRuns) {
    // Voice and grain arrive by value, so every render starts from the same state with empty
    // records, and the fast and guarded renders of one row cannot influence each other.
    Rendered r;
    // A negative count is taken as 0 before the conversion to size_t, which would otherwise turn
    // it into a huge size.
    const size_t n = static_cast<size_t>(count > 0 ? count : 0) * static_cast<size_t>(calls);
    r.left.resize(n);
    r.right.resize(n);
    for (size_t k = 0; k < n; ++k) {
        // The starting contents vary with periods 7 and 5, so a loop that overwrote the outputs
        // instead of adding to them, or wrote to a shifted position, would not give the expected
        // sums.
        r.left[k] = 0.25 * static_cast<double>(k % 7);
        r.right[k] = -0.5 * static_cast<double>(k % 5);
    }
    for (int c = 0; c < calls; ++c) {
        // Each call gets the next `count` samples, so the blocks lie end to end: with 128 samples,
        // call 2 starts at sample 256.
        double* l = r.left.data() + static_cast<size_t>(c) * static_cast<size_t>(count > 0 ? count : 0);
        double* rr = r.right.data() + static_cast<size_t>(c) * static_cast<size_t>(count > 0 ? count : 0);
        const bool alive = renderFrame<Read>(voice, grain, l, rr, count, fastRuns);
        r.alive.push_back(alive);
        r.phase.push_back(grain.phase);
        r.progress.push_back(grain.progress);
        // The voice's records keep growing over the calls, so the counts for the first call have
        // to be taken before the second one starts.
        if (c == 0) {
            r.firstCallConsulted = voice.consulted.size();
            r.firstCallSamples = voice.phases.size();
        }
        // A finished grain is not rendered again. The blocks after it keep their starting contents
        // and are still compared, because the outputs were sized for all calls.
        if (!alive) break;
    }
    r.consulted = voice.consulted.size();
    r.samples = voice.phases.size();
    return r;
}

// Compares bit patterns, so 0 and -0 count as different and equal NaNs as equal, neither of which
// == would give. ASSERT leaves only this helper: the calling test goes on with its next vector
// after the first difference.
void expectSameBits(const std::vector<double>& a, const std::vector<double>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(bits(a[k]), bits(b[k])) << what << " differs at " << k << ": " << a[k] << " vs " << b[k];
    }
}

}  // namespace

// Renders each row twice from the same start, with fast runs allowed and then forbidden, and
// requires identical bits in outputs and stored state. The consultation counts then show that the
// first render really took the path the row names, without which the comparison could hold
// trivially.
TEST(RenderFrame, FastRunsRenderExactlyWhatGuardedStepsRender) {
    struct Row {
        const char* name;
        double phase, progress, progressStep, increment, glisson, advanceLimit;
        int32_t count;
        enum { kFast, kGuarded, kEither } runs;  // whether fast runs must, must not or may occur
    };
    // The largest double below 0.0625, the nearest an increment can come to the limit while still
    // qualifying for fast runs.
    const double below = std::nextafter(0.0625, 0.0);
    // The numbers are phase, progress, progress step, increment, glisson, advance limit and block
    // length. Each row renders up to six blocks: "ending in a later block" needs about 700 steps
    // and so ends in its sixth block of 128, after 640 samples. "gliding up" ends at 0.003 × 11 =
    // 0.033, still below 0.0625.
    const Row rows[] = {
        {"rising", 0.1, 0.0, 1.0 / 5000, 0.01, 0.0, kInf, 256, Row::kFast},
        {"falling", 0.9, 0.0, 1.0 / 5000, -0.013, 0.0, kInf, 256, Row::kFast},
        {"gliding up", 0.0, 0.0, 1.0 / 3000, 0.003, 10.0, kInf, 256, Row::kFast},
        {"gliding from rising to falling", 0.7, 0.0, 1.0 / 3000, 0.02, -1.8, kInf, 256, Row::kFast},
        {"gliding from falling to rising", 0.4, 0.0, 1.0 / 3000, -0.01, -3.0, kInf, 256, Row::kFast},
        {"gliding down while falling", 0.5, 0.1, 1.0 / 2500, -0.004, 2.5, kInf, 256, Row::kFast},
        {"wrapping often", 0.3, 0.0, 1.0 / 20000, 0.05, 0.0, kInf, 512, Row::kFast},
        {"increment just below the limit", 0.3, 0.0, 1.0 / 20000, below, 0.0, kInf, 512, Row::kFast},
        {"ending mid-block", 0.2, 0.95, 1.0 / 1000, 0.004, 0.0, kInf, 256, Row::kFast},
        {"ending in a later block", 0.6, 0.0, 1.0 / 700, -0.007, 0.5, kInf, 128, Row::kFast},
        {"still phase", 0.3, 0.0, 1.0 / 900, 0.0, 0.0, kInf, 256, Row::kFast},
        {"short blocks", 0.45, 0.0, 1.0 / 400, 0.011, 0.0, kInf, 7, Row::kFast},
        {"progress step not a power of two", 0.0, 0.0, 1.0 / 3748.5, 0.0099773, 0.0, kInf, 512, Row::kFast},
        {"phase just below 1", std::nextafter(1.0, 0.0), 0.0, 1.0 / 4096, 0.001, 0.0, kInf, 256, Row::kFast},
        {"near the end of life", 0.5, 1.0 - 9.0 / 1024, 1.0 / 1024, 0.002, 0.0, kInf, 3, Row::kEither},
        // steps below the spacing of doubles just under 1, which rounding can stretch to a whole
        // spacing: the phase reaches 1 after three increments, the progress after three steps
        {"increment below the phase's last bit", 1.0 - 0x3p-53, 0.0, 1.0 / 4096, 0x0.8ap-53, 0.0, kInf, 8,
         Row::kEither},
        {"progress step below its last bit", 0.5, 1.0 - 0x3p-53, 0x0.8ap-53, 0.001, 0.0, kInf, 8, Row::kEither},
        {"increment at the limit", 0.3, 0.0, 1.0 / 20000, 0.0625, 0.0, kInf, 256, Row::kGuarded},
        {"large increment", 0.3, 0.0, 1.0 / 20000, 0.3, 0.0, 1.0, 256, Row::kGuarded},
        {"held above the advance limit", 0.3, 0.0, 1.0 / 20000, 1.5, 0.0, 1.0, 256, Row::kGuarded},
        {"large negative increment", 0.25, 0.0, 1.0 / 20000, -1.5, 0.0, kInf, 256, Row::kGuarded},
        {"phase NaN", kNaN, 0.0, 1.0 / 5000, 0.01, 0.0, kInf, 256, Row::kGuarded},
        {"phase infinite", kInf, 0.0, 1.0 / 5000, 0.01, 0.0, kInf, 256, Row::kGuarded},
        {"phase 1 on entry", 1.0, 0.0, 1.0 / 5000, 0.01, 0.0, kInf, 256, Row::kGuarded},
        {"phase negative on entry", -0.5, 0.0, 1.0 / 5000, -0.01, 0.0, kInf, 256, Row::kGuarded},
        {"increment NaN", 0.3, 0.0, 1.0 / 5000, kNaN, 0.0, kInf, 256, Row::kGuarded},
        {"progress step 0", 0.3, 0.0, 0.0, 0.01, 0.0, kInf, 256, Row::kGuarded},
    };
    const BufferView view = waveTable().view();
    for (const Row& row : rows) {
        RecordingVoice voice(view);
        voice.increment = row.increment;
        voice.glisson = row.glisson;
        voice.advanceLimit = row.advanceLimit;
        const Grain grain = makeGrain(row.phase, row.progress, row.progressStep);
        // The kind of read is a template argument, so the flag has to choose between two
        // instantiations at run time.
        for (bool interpolated : {false, true}) {
            const std::string name = std::string(row.name) + (interpolated ? ", interpolated" : ", truncated");
            const Rendered fast = interpolated ? render<Interpolated>(voice, grain, row.count, 6, true)
                                               : render<Truncated>(voice, grain, row.count, 6, true);
            const Rendered guarded = interpolated ? render<Interpolated>(voice, grain, row.count, 6, false)
                                                  : render<Truncated>(voice, grain, row.count, 6, false);
            expectSameBits(fast.left, guarded.left, name + ": left");
            expectSameBits(fast.right, guarded.right, name + ": right");
            expectSameBits(fast.phase, guarded.phase, name + ": stored phase");
            expectSameBits(fast.progress, guarded.progress, name + ": stored progress");
            EXPECT_EQ(fast.alive, guarded.alive) << name;
            // With fast runs off, each rendered sample consults the voice exactly once. This is
            // what lets the consultation count stand for the number of guarded samples in the
            // checks below.
            EXPECT_EQ(guarded.consulted, guarded.samples) << name << ": guarded steps only";
            if (row.runs == Row::kFast) {
                // Some guarded steps are expected around wraps and at the end of life, so the row
                // asks only that they make up less than half of the samples.
                EXPECT_LT(fast.consulted, fast.samples / 2) << name << ": fast runs expected";
            } else if (row.runs == Row::kGuarded) {
                // Only the first call is checked, because it may repair what ruled fast runs out:
                // a phase of 1 or NaN on entry is stored back inside the cycle, and the next call
                // may then run fast.
                EXPECT_EQ(fast.firstCallConsulted, fast.firstCallSamples) << name << ": no fast run expected";
            }
            // A row that rendered nothing would pass every comparison above.
            EXPECT_GT(fast.samples, 0u) << name;
        }
    }
}

// Zero and negative counts must return before anything is touched. The NaN phase shows this best:
// a single guarded step would replace it with a number.
TEST(RenderFrame, EmptyOrNegativeCountChangesNothing) {
    const BufferView view = waveTable().view();
    for (int32_t count : {0, -3}) {
        for (double phase : {0.4, kNaN}) {
            RecordingVoice voice(view);
            voice.increment = 0.01;
            Grain grain = makeGrain(phase, 0.3, 0.01);
            double left[4] = {1, 2, 3, 4}, right[4] = {5, 6, 7, 8};
            EXPECT_TRUE(renderFrame<Truncated>(voice, grain, left, right, count)) << count;
            // Compared as bits because NaN is not equal to itself.
            EXPECT_EQ(bits(grain.phase), bits(phase)) << count;
            EXPECT_EQ(grain.progress, 0.3) << count;
            EXPECT_TRUE(voice.phases.empty()) << count;
            EXPECT_EQ(left[0], 1.0);
            EXPECT_EQ(right[3], 8.0);
        }
    }
}

TEST(RenderFrame, GrainOfFourStepsRendersThreeSamplesAndAddsIntoTheOutputs) {
    const TestBuffer half = TestBuffer::constant(0.5f);
    for (bool fastRuns : {true, false}) {
        RecordingVoice voice(half.view());
        voice.increment = 0.01;
        voice.progressWeight = 0.0;
        Grain grain = makeGrain(0.0, 0.0, 0.25);
        grain.amplitude = 3.0;
        grain.gainLeft = 0.25;
        grain.gainRight = 2.0;
        std::vector<double> left(8, 1.0), right(8, 1.0);
        EXPECT_FALSE(renderFrame<Truncated>(voice, grain, left.data(), right.data(), 8, fastRuns));
        EXPECT_EQ(voice.progresses, (std::vector<double>{0.25, 0.5, 0.75}));
        EXPECT_EQ(left, (std::vector<double>{1.375, 1.375, 1.375, 1, 1, 1, 1, 1}));
        EXPECT_EQ(right, (std::vector<double>{4, 4, 4, 1, 1, 1, 1, 1}));
        EXPECT_EQ(grain.progress, 1.0);
        // Written as repeated addition because that is how the loop builds the phase; a product
        // could round differently.
        EXPECT_EQ(grain.phase, 0.01 + 0.01 + 0.01);  // the phase after the third sample
    }
}

// The step that brings progress to 1 or beyond renders nothing and leaves the phase alone, but its
// progress is stored unclamped: 1 + 0.125 stays 1.125. With three steps of 1/1024 left, two
// samples sound and the third step ends the grain.
TEST(RenderFrame, EndsAtTheFirstSampleWhoseProgressReachesOne) {
    struct Row {
        const char* name;
        double progress, progressStep;
        size_t rendered;
        double storedProgress;
    };
    const Row rows[] = {
        {"life of 64 samples", 0.0, 1.0 / 64, 63, 1.0},
        {"life of 4 samples", 0.0, 0.25, 3, 1.0},
        {"three steps left", 1.0 - 3.0 / 1024, 1.0 / 1024, 2, 1.0},
        {"no sample left", 0.5, 0.5, 0, 1.0},
        {"already past the end", 1.0, 0.125, 0, 1.125},
        {"step longer than the life", 0.0, 2.0, 0, 2.0},
    };
    const BufferView view = waveTable().view();
    for (const Row& row : rows) {
        for (bool fastRuns : {true, false}) {
            RecordingVoice voice(view);
            // A power of two, so the phase sums are exact and can be compared with ==. At most 63
            // samples are rendered, so the phase stays below 0.5 + 64/1024 and does not wrap.
            voice.increment = 1.0 / 1024;
            Grain grain = makeGrain(0.5, row.progress, row.progressStep);
            std::vector<double> left(128, 9.0), right(128, 9.0);
            EXPECT_FALSE(renderFrame<Truncated>(voice, grain, left.data(), right.data(), 128, fastRuns)) << row.name;
            EXPECT_EQ(voice.phases.size(), row.rendered) << row.name;
            EXPECT_EQ(grain.progress, row.storedProgress) << row.name;
            EXPECT_EQ(grain.phase, 0.5 + static_cast<double>(row.rendered) / 1024) << row.name;
            for (size_t k = row.rendered; k < 128; ++k) {
                ASSERT_EQ(left[k], 9.0) << row.name << " wrote past its end at " << k;
                ASSERT_EQ(right[k], 9.0) << row.name << " wrote past its end at " << k;
            }
        }
    }
}

// Eligibility looks at the increments at both ends of the life, not at those in the block. With
// increment 0.03125 and glisson 1, the increment has only reached about 0.0322 by sample 128, yet
// the row must stay guarded because it would end at 0.0625.
TEST(RenderFrame, FastRunsNeedASmallIncrementAPositiveStepAndAPhaseInsideTheCycle) {
    struct Row {
        const char* name;
        double phase, increment, glisson, progressStep;
        bool fast;
    };
    const double below = std::nextafter(0.0625, 0.0);
    const Row rows[] = {
        {"0.0625 is too large", 0.5, 0.0625, 0.0, 1.0 / 4096, false},
        {"-0.0625 is too large", 0.5, -0.0625, 0.0, 1.0 / 4096, false},
        {"just below 0.0625", 0.5, below, 0.0, 1.0 / 4096, true},
        {"just below -0.0625", 0.5, -below, 0.0, 1.0 / 4096, true},
        {"end increment reaching 0.0625", 0.5, 0.03125, 1.0, 1.0 / 4096, false},
        {"end increment reaching -0.0625", 0.5, 0.03125, -3.0, 1.0 / 4096, false},
        {"phase 1 on entry, though wrapped at once", 1.0, 0.001, 0.0, 1.0 / 4096, false},
        {"phase -0 on entry", -0.0, 0.001, 0.0, 1.0 / 4096, true},
        {"phase just below 0", std::nextafter(0.0, -1.0), 0.001, 0.0, 1.0 / 4096, false},
        {"progress step 0", 0.5, 0.001, 0.0, 0.0, false},
        {"progress step negative", 0.5, 0.001, 0.0, -1.0 / 4096, false},
        {"progress step NaN", 0.5, 0.001, 0.0, kNaN, false},
    };
    const BufferView view = waveTable().view();
    for (const Row& row : rows) {
        RecordingVoice voice(view);
        voice.increment = row.increment;
        voice.glisson = row.glisson;
        Grain grain = makeGrain(row.phase, 0.0, row.progressStep);
        std::vector<double> left(128), right(128);
        // Leaves the fast-run argument out, so the rows marked fast also check that fast runs are
        // on by default.
        renderFrame<Truncated>(voice, grain, left.data(), right.data(), 128);
        // At 1/4096 a step, 128 samples bring progress only to 0.03125, and steps that are zero,
        // negative or NaN do not reach 1 at all, so every row fills the block.
        EXPECT_EQ(voice.phases.size(), 128u) << row.name;
        if (row.fast) {
            // Half the block is allowed for guarded steps because wraps need them: an increment
            // just below 0.0625 wraps about every 16 samples, some eight times here.
            EXPECT_LT(voice.consulted.size(), 64u) << row.name;
        } else {
            EXPECT_EQ(voice.consulted.size(), 128u) << row.name;
        }
    }
}

// Each row has either an increment of at least 0.0625 in size or a phase outside the cycle, so its
// one sample is rendered by a guarded step. Subtracting the floor handles any number of cycles:
// 0.75 + 2.5 = 3.25 gives 0.25, and 0.25 - 1.5 = -1.25 gives 0.75.
TEST(RenderFrame, GuardedStepWrapsThePhaseBackIntoTheCycle) {
    struct Row {
        const char* name;
        double phase, increment, expected;
    };
    const Row rows[] = {
        {"-1.5 from 0.25: wrap gives -0.25, floor gives 0.75", 0.25, -1.5, 0.75},
        {"once above", 0.5, 0.75, 0.25},
        {"exactly 1 becomes 0", 0.75, 0.25, 0.0},
        {"once below", 0.25, -0.5, 0.75},
        {"far above", 0.75, 2.5, 0.25},
        {"NaN becomes 0", kNaN, 0.01, 0.0},
        {"infinity becomes 0", kInf, 0.01, 0.0},
        {"minus infinity becomes 0", -kInf, 0.01, 0.0},
        {"huge becomes 0", 1e300, 0.0, 0.0},
        {"negative without advance", -0.25, 0.0, 0.75},
    };
    const TestBuffer table = TestBuffer::ramp(16);
    for (const Row& row : rows) {
        RecordingVoice voice(table.view());
        voice.increment = row.increment;
        // A sixteenth of the life per step keeps the grain alive after its only sample, so the
        // call returns true.
        Grain grain = makeGrain(row.phase, 0.0, 1.0 / 16);
        double left = 0.0, right = 0.0;
        EXPECT_TRUE(renderFrame<Truncated>(voice, grain, &left, &right, 1)) << row.name;
        EXPECT_EQ(grain.phase, row.expected) << row.name;
        ASSERT_EQ(voice.phases.size(), 1u) << row.name;
        EXPECT_EQ(voice.phases[0], row.expected) << row.name << ": value read at the wrapped phase";
    }
}

TEST(RenderFrame, RunLayoutAlternatesFastRunsWithFourGuardedSteps) {
    // phase 0.5, increment 1/64: a fast run of 29 samples (a headroom of 32 increments, just
    // under 32 once rounding is allowed for, less 2), four guarded steps of which the third wraps
    // 1 to 0, a fast run of 60 (63 increments, less 2, whole samples), four guarded steps, then
    // the rest of the block as one fast run.
    const BufferView view = waveTable().view();
    RecordingVoice voice(view);
    voice.increment = 1.0 / 64;
    Grain grain = makeGrain(0.5, 0.0, 1.0 / 1024);
    std::vector<double> left(128), right(128);
    EXPECT_TRUE(renderFrame<Interpolated>(voice, grain, left.data(), right.data(), 128));

    std::vector<double> expected;
    // Sample numbers count from 0 and progress advances before the sample, hence the + 1. The fast
    // runs cover samples 0 to 28, 33 to 92 and 97 to 127. All steps are powers of two, so the
    // comparison is exact.
    for (int sample : {29, 30, 31, 32, 93, 94, 95, 96}) expected.push_back((sample + 1) / 1024.0);
    EXPECT_EQ(voice.consulted, expected);
    ASSERT_EQ(voice.phases.size(), 128u);
    // 0.5 + 29/64 = 61/64, the last phase of the first fast run.
    EXPECT_EQ(voice.phases[28], 0.953125);
    EXPECT_EQ(voice.phases[31], 0.0);
    EXPECT_EQ(voice.phases[95], 0.0);
    EXPECT_EQ(grain.phase, 32.0 / 64);
    EXPECT_EQ(grain.progress, 128.0 / 1024);
}

TEST(RenderFrame, FallingPhaseFromZeroStartsWithGuardedStepsThenRunsFast) {
    // headroom 0 on the first pass: four guarded steps, the first wrapping to just below 1
    const BufferView view = waveTable().view();
    RecordingVoice voice(view);
    voice.increment = -1.0 / 128;
    Grain grain = makeGrain(0.0, 0.0, 1.0 / 4096);
    std::vector<double> left(64), right(64);
    renderFrame<Truncated>(voice, grain, left.data(), right.data(), 64);
    // Must hold before the entries below are indexed; the exact count is checked last.
    ASSERT_GE(voice.consulted.size(), 4u);
    EXPECT_EQ(voice.consulted[0], 1.0 / 4096);
    EXPECT_EQ(voice.consulted[3], 4.0 / 4096);
    EXPECT_EQ(voice.phases[0], 1.0 - 1.0 / 128);
    // The four steps leave the phase at 124/128 and 60 more bring it to 64/128, so it does not
    // come near 0 again within the block.
    EXPECT_EQ(voice.consulted.size(), 4u);  // the remaining 60 samples form one fast run
}

// Position is x times the frame count: 0.375 of 4 frames is 1.5, so truncation gives frame 1 and
// interpolation the middle of frames 1 and 2. Out of range, only the frame index is clamped and
// the fraction is not: x = 1.5 gives position 6, frame 3 and fraction 3, hence 4 + 3 × (1 - 4) =
// -5.
TEST(TableReads, ReadChannelZeroAtAFractionOfTheLength) {
    struct Row {
        const char* name;
        TestBuffer table;
        double x;
        double truncated;
        double interpolated;
    };
    const Row rows[] = {
        {"start", {1, 2, 3, 4}, 0.0, 1, 1},
        {"between frames", {1, 2, 3, 4}, 0.375, 2, 2.5},
        {"x = 1: last frame, or frame 0 interpolated", {1, 2, 3, 4}, 1.0, 4, 1},
        {"past the last frame interpolates towards frame 0", {1, 2, 3, 4}, 0.875, 4, 2.5},
        {"two frames at 0.75: mean of frame 1 and frame 0", {10, 20}, 0.75, 20, 15},
        {"one frame at 0", {7}, 0.0, 7, 7},
        {"one frame at 0.5", {7}, 0.5, 7, 7},
        {"one frame at 1", {7}, 1.0, 7, 7},
        {"stereo reads channel 0", TestBuffer({1, 100, 2, 200, 3, 300, 4, 400}, 2), 0.625, 3, 3.5},
        {"stereo, last frame to frame 0", TestBuffer({1, 100, 2, 200, 3, 300, 4, 400}, 2), 0.875, 4, 2.5},
        {"three channels", TestBuffer({5, 50, 500, 6, 60, 600}, 3), 0.75, 6, 5.5},
        {"beyond 1 clamps to the last frame", {1, 2, 3, 4}, 1.5, 4, -5},
        {"below 0 clamps to the first frame", {1, 2, 3, 4}, -0.25, 1, 0},
    };
    for (const Row& row : rows) {
        const BufferView view = row.table.view();
        EXPECT_EQ(readTruncated(view, row.x), row.truncated) << row.name;
        EXPECT_EQ(readInterpolated(view, row.x), row.interpolated) << row.name;
    }
}

TEST(TableReads, TruncatedReadClampsEdgePositionsToTheFirstOrLastFrame) {
    // frame k holds k, so a read returns the index it used; the expected index comes from the
    // plain definition: NaN and negatives give frame 0, positions at or past the end the last
    for (int32_t frames : {1, 3, 4, 1000003}) {
        TestBuffer table;
        for (int32_t k = 0; k < frames; ++k) table.samples.push_back(static_cast<float>(k));
        const double length = frames;
        // The last two values aim at the boundary of the last frame, where rounding of the product
        // decides which index is used.
        const double xs[] = {kNaN,
                             -kInf,
                             kInf,
                             -0.0,
                             -1e-300,
                             1e-300,
                             1e300,
                             -1e300,
                             0.5,
                             std::nextafter(1.0, 0.0),
                             1.0,
                             std::nextafter(1.0, 2.0),
                             (length - 1.0) / length,
                             std::nextafter((length - 1.0) / length, 0.0)};
        for (double x : xs) {
            const double position = length * x;
            // The order matters: the first test catches NaN as well as negatives, and the second
            // keeps the cast within range, since converting a double too large for int32_t is
            // undefined.
            const int32_t index = !(position >= 0.0)  ? 0
                                  : position < length ? static_cast<int32_t>(position)
                                                      : frames - 1;
            EXPECT_EQ(readTruncated(table.view(), x), index) << frames << " frames, x " << x;
            // No frame holds -1, so an output left unwritten would show.
            double a = -1, b = -1;
            Truncated::readPair(Table(table.view()), Table(table.view()), x, a, b);
            EXPECT_EQ(a, index) << frames << " frames, x " << x;
        }
    }
}

TEST(TableReads, ReadAtTwoFractionsSideBySideEqualsTwoSeparateReads) {
    // lanes take their index by clamping before truncating, the scalar interpolating read by
    // branching; every edge position must give the same index, fraction and value
    const TestBuffer tables[] = {{1, -2, 3.5f, 4, 0.25f},
                                 {3},
                                 {1.5f, -8},
                                 TestBuffer({-7, 70, 6, 60, 0.5f, 50}, 2),
                                 {HUGE_VALF, 2, -HUGE_VALF, 0}};
    const double xs[] = {kNaN,
                         -kInf,
                         kInf,
                         -0.0,
                         0.0,
                         -1e-300,
                         1e-300,
                         0.37,
                         0.5,
                         0.79,
                         std::nextafter(1.0, 0.0),
                         1.0,
                         std::nextafter(1.0, 2.0),
                         1.5,
                         -0.25,
                         1e300};
    for (const TestBuffer& buffer : tables) {
        const Table table(buffer.view());
        for (double x : xs) {
            // Pairs each edge value once with an ordinary one and once with itself, so a lane that
            // disturbed its neighbour would show. The interpolated read takes the two in the
            // opposite order.
            for (double y : {0.3, x}) {
                const Pair truncated = Truncated::read(table, Pair(x, y));
                const Pair interpolated = Interpolated::read(table, Pair(y, x));
                EXPECT_EQ(bits(truncated.first()), bits(readTruncated(buffer.view(), x))) << x;
                EXPECT_EQ(bits(truncated.second()), bits(readTruncated(buffer.view(), y))) << y;
                EXPECT_EQ(bits(interpolated.first()), bits(readInterpolated(buffer.view(), y))) << y;
                EXPECT_EQ(bits(interpolated.second()), bits(readInterpolated(buffer.view(), x))) << x;
            }
        }
    }
}

// One x serves both tables, so they must have the same number of frames; the stride may differ, as
// in the row that pairs a mono table with a stereo one of five frames.
TEST(TableReads, PairedReadOfTwoEqualLengthTablesEqualsTwoSeparateReads) {
    struct Row {
        const char* name;
        TestBuffer a, b;
    };
    const Row rows[] = {
        {"mono tables", {1, -2, 3.5f, 4, 0.25f}, {-7, 6, 0.5f, -1, 2}},
        {"one stereo table", {1, -2, 3.5f, 4, 0.25f}, TestBuffer({-7, 70, 6, 60, 0.5f, 50, -1, 10, 2, 20}, 2)},
        {"one frame each", {3}, {-4}},
    };
    // For the five-frame tables, 0.8 falls on the last frame exactly and 0.95 lies between it and
    // frame 0. The values from 1 upwards and below 0 take the clamped paths.
    const double xs[] = {0.0, 0.1, 0.37, 0.5, 0.79, 0.8, 0.95, std::nextafter(1.0, 0.0), 1.0, 1.5, -0.25};
    for (const Row& row : rows) {
        const Table a(row.a.view()), b(row.b.view());
        for (double x : xs) {
            double ta = 0, tb = 0, ia = 0, ib = 0;
            Truncated::readPair(a, b, x, ta, tb);
            Interpolated::readPair(a, b, x, ia, ib);
            EXPECT_EQ(bits(ta), bits(readTruncated(row.a.view(), x))) << row.name << " x " << x;
            EXPECT_EQ(bits(tb), bits(readTruncated(row.b.view(), x))) << row.name << " x " << x;
            EXPECT_EQ(bits(ia), bits(readInterpolated(row.a.view(), x))) << row.name << " x " << x;
            EXPECT_EQ(bits(ib), bits(readInterpolated(row.b.view(), x))) << row.name << " x " << x;
        }
    }
}

}  // namespace zon::test
