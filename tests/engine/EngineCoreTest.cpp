// Engine core: parameter operations, random source, grain pool, scheduler and block processing,
// observed through a small voice that records what the engine asks of it.
#include "EngineProbe.h"
#include "TestUtil.h"
#include "zonGranulator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace zon::test {

namespace {

// Drives the granulator engine block by block and checks what it stores, draws, schedules and
// hands to a voice. ProbeEngine stands in as that voice: it writes no samples, but logs the calls
// to initGrain and renderGrain, while EngineProbe exposes the engine's internal state. A typical
// case sets parameters, queues requests with grain() or switches the scheduler on with start(1),
// calls run(), then compares the logs with frames or random states worked out beforehand. Logs
// accumulate over an engine's life, except calls, which holds one block, so cases build a new
// engine for each row.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A voice that sounds nothing but records every call. Each grain lives `life` frames (counted
// in its `phase` field, which the engine leaves to the voice) unless its record is in `endNow`.
class ProbeEngine : public zonGranulator {
public:
    // One renderGrain call: the grain's index in the pool, how far each output pointer lay from
    // the start of its block buffer, and the number of frames asked for.
    struct Call {
        int32_t record;
        std::ptrdiff_t leftOffset;
        std::ptrdiff_t rightOffset;
        int32_t frames;
    };

    // The fixed seed replaces whatever the base constructor chose, so draws repeat from run to
    // run. Cases that study the constructor's own seeding therefore need another class.
    explicit ProbeEngine(int32_t capacity = 64, double rate = 44100.0) : zonGranulator(rate, capacity) {
        seedRandom(12345);
    }

    // When set, initGrain still logs the call and the record but returns false, so a refused grain
    // can be told from one that was never offered.
    bool refuse = false;
    // The default outlasts any run here, so grains stay active unless a case shortens it or names
    // their record in endNow.
    double life = 1e12;
    // Pool records whose grain ends at its next render. An index is removed when it takes effect,
    // so a later grain in the same record is not ended too.
    std::set<int32_t> endNow;

    int initCalls = 0;
    std::vector<int32_t> stateAtInit;  // randState when initGrain was entered
    std::vector<Grain> offered;        // the record handed to initGrain
    std::vector<Grain> started;        // each grain as it reached its first render
    // Filled at the first render, not in initGrain, so grains that were refused or dropped leave
    // no entry here although initCalls counts them.
    std::vector<int64_t> onsets;       // absolute frame of each grain's first rendered frame
    std::vector<Call> calls;           // render calls of the last block
    // Absolute frame at which the current block begins; run() advances it only after process()
    // returns, so onsets logged during the block use the right base.
    int64_t blockStart = 0;

    bool initGrain(Grain& grain) override {
        ++initCalls;
        stateAtInit.push_back(EngineProbe::randState(*this));
        offered.push_back(grain);
        if (refuse) return false;
        // The remaining life is kept in the grain itself, so it follows the record and needs no
        // table beside the pool. Spawn cases also read phase and increment back to see that the
        // engine leaves them alone.
        grain.phase = life;
        grain.increment = 0.125;
        return true;
    }

    bool renderGrain(Grain& grain, double* left, double* right, int32_t frames) override {
        // Pointer subtraction yields the record index, which relies on the engine passing a
        // reference into its own grains array rather than a copy.
        const int32_t record = static_cast<int32_t>(&grain - grains.get());
        calls.push_back({record, left - baseLeft, right - baseRight, frames});
        // A progress of exactly 0.0 serves as the "not yet rendered" mark. The copy is stored
        // before progress becomes 0.5, so entries in started still show the value the engine set.
        if (grain.progress == 0.0) {  // first render of this grain
            onsets.push_back(blockStart + (left - baseLeft));
            started.push_back(grain);
            grain.progress = 0.5;
        }
        // Checked before the life is reduced, so a marked grain ends however much life it has
        // left.
        if (endNow.erase(record) > 0) return false;
        // A grain whose life equals the frames rendered ends in that block: 64 - 64 = 0 is not
        // above 0, while 65 leaves 1 and survives.
        grain.phase -= frames;
        return grain.phase > 0.0;
    }

    // Processes `blocks` blocks of `frames` frames each.
    void run(int32_t frames, int blocks = 1) {
        // Buffers are refilled once per run() call, not per block, with a value that is not
        // silence, and are one element longer than the block.
        left.assign(static_cast<size_t>(frames) + 1, 7.0);
        right.assign(static_cast<size_t>(frames) + 1, 7.0);
        for (int b = 0; b < blocks; ++b) {
            // Emptied before each block, so after a run of several blocks only the calls of the
            // last one remain.
            calls.clear();
            // The bases must be set before process(), because renderGrain measures its offsets
            // from them.
            baseLeft = left.data();
            baseRight = right.data();
            process(left.data(), right.data(), frames);
            blockStart += frames;
        }
    }

    std::vector<int32_t> active() const { return EngineProbe::active(*this); }

    std::vector<double> left, right;

private:
    double* baseLeft = nullptr;
    double* baseRight = nullptr;
};

// Expected onset frames from first up to but not including end; a step of 4410 with end 13230
// gives 0, 4410 and 8820. The step must be positive or the loop would not finish.
std::vector<int64_t> everyInterval(int64_t first, int64_t step, int64_t end) {
    std::vector<int64_t> v;
    for (int64_t f = first; f < end; f += step) v.push_back(f);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- parameters

TEST(EngineParameters, ConstructionDefaultsAndSampleRateFallback) {
    struct Row {
        const char* name;
        double rate;
        double expected;
    };
    const Row rows[] = {
        {"positive rate kept", 48000.0, 48000.0},
        {"zero replaced", 0.0, 44100.0},
        {"negative replaced", -96000.0, 44100.0},
        {"NaN replaced", kNaN, 44100.0},
        {"infinity replaced", std::numeric_limits<double>::infinity(), 44100.0},
    };
    for (const Row& row : rows) {
        ProbeEngine e(8, row.rate);
        EXPECT_EQ(e.sampleRate.load(), row.expected) << row.name;
    }

    // Without a rate argument the probe passes 44100, and the pool size of 8 shows up in both
    // maxActive and freeCount.
    ProbeEngine e(8);
    EXPECT_EQ(e.level.load(), 0.5);
    EXPECT_EQ(e.width.load(), 0.0);
    EXPECT_EQ(e.grainLength.load(), 0.085);
    EXPECT_EQ(e.density.load(), 10.0);
    EXPECT_EQ(e.rndLength.load(), 0.0);
    EXPECT_EQ(e.rndDensity.load(), 0.0);
    EXPECT_EQ(e.currentLength, 0.085);
    EXPECT_FALSE(e.running.load());
    EXPECT_FALSE(e.manualPanning.load());
    EXPECT_FALSE(e.interpolate.load());
    EXPECT_EQ(e.maxActive.load(), 8);
    EXPECT_EQ(e.pendingTriggers.load(), 0);
    EXPECT_EQ(e.info(), 0);
    EXPECT_EQ(e.activeCount, 0);
    EXPECT_EQ(e.freeCount, 8);
    // Interval and count both start at 0, so once the scheduler is on, an onset is due at the very
    // first frame instead of one interval later.
    EXPECT_EQ(EngineProbe::interval(e), 0u);
    EXPECT_EQ(EngineProbe::sinceLast(e), 0u);
}

// Each row pairs a setter with the field it writes through member pointers, so one loop covers all
// six parameters. Comparisons are exact, which also pins the order of clamping and scaling: 3.0 is
// clamped to 1.0 and then halved to 0.5.
TEST(EngineParameters, NumberOperationsNormaliseOrIgnore) {
    using Op = void (zonGranulator::*)(double);
    using Field = std::atomic<double> zonGranulator::*;
    // Differs from the fixed results in the table, so an ignored argument (0.77 remains) cannot be
    // mistaken for one stored as 0 or clamped.
    const double before = 0.77;  // every field holds this before the operation
    struct Row {
        const char* name;
        Op op;
        Field field;
        double argument;
        double expected;
    };
    const Row rows[] = {
        {"level negative kept", &zonGranulator::setLevel, &zonGranulator::level, -2.0, -2.0},
        {"level above 1 kept", &zonGranulator::setLevel, &zonGranulator::level, 3.5, 3.5},
        {"level NaN stores 0", &zonGranulator::setLevel, &zonGranulator::level, kNaN, 0.0},
        {"level infinite ignored", &zonGranulator::setLevel, &zonGranulator::level,
         std::numeric_limits<double>::infinity(), before},
        {"level minus infinity ignored", &zonGranulator::setLevel, &zonGranulator::level,
         -std::numeric_limits<double>::infinity(), before},
        {"level largest finite kept", &zonGranulator::setLevel, &zonGranulator::level,
         std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {"width absolute", &zonGranulator::setWidth, &zonGranulator::width, -0.3, 0.3},
        {"width clamped to 1", &zonGranulator::setWidth, &zonGranulator::width, 7.0, 1.0},
        {"width NaN stores 0", &zonGranulator::setWidth, &zonGranulator::width, kNaN, 0.0},
        {"length ms to s, absolute", &zonGranulator::setLength, &zonGranulator::grainLength, -20.0, 0.02},
        {"length 0", &zonGranulator::setLength, &zonGranulator::grainLength, 0.0, 0.0},
        {"length 85 is the default", &zonGranulator::setLength, &zonGranulator::grainLength, 85.0, 0.085},
        {"length unbounded", &zonGranulator::setLength, &zonGranulator::grainLength, 1e7, 1e4},
        {"length NaN stores 0", &zonGranulator::setLength, &zonGranulator::grainLength, kNaN, 0.0},
        {"rndLength clamped then halved", &zonGranulator::setRndLength, &zonGranulator::rndLength, 3.0, 0.5},
        {"rndLength absolute then halved", &zonGranulator::setRndLength, &zonGranulator::rndLength, -0.4, 0.2},
        {"rndLength NaN stores 0", &zonGranulator::setRndLength, &zonGranulator::rndLength, kNaN, 0.0},
        {"rndDensity absolute then halved", &zonGranulator::setRndDensity, &zonGranulator::rndDensity, -0.4, 0.2},
        {"rndDensity clamped then halved", &zonGranulator::setRndDensity, &zonGranulator::rndDensity, 3.0, 0.5},
        {"rndDensity NaN stores 0", &zonGranulator::setRndDensity, &zonGranulator::rndDensity, kNaN, 0.0},
        {"density stored", &zonGranulator::setDensity, &zonGranulator::density, 2e-5, 2e-5},
        {"density 0 ignored", &zonGranulator::setDensity, &zonGranulator::density, 0.0, before},
        {"density negative ignored", &zonGranulator::setDensity, &zonGranulator::density, -5.0, before},
        {"density 1e-5 ignored", &zonGranulator::setDensity, &zonGranulator::density, 1e-5, before},
        {"density NaN ignored", &zonGranulator::setDensity, &zonGranulator::density, kNaN, before},
        {"density infinite is the largest finite rate", &zonGranulator::setDensity, &zonGranulator::density,
         std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()},
        {"sample rate stored", &zonGranulator::setSampleRate, &zonGranulator::sampleRate, 96000.0, 96000.0},
        {"sample rate 0 ignored", &zonGranulator::setSampleRate, &zonGranulator::sampleRate, 0.0, before},
        {"sample rate negative ignored", &zonGranulator::setSampleRate, &zonGranulator::sampleRate, -1.0, before},
        {"sample rate NaN ignored", &zonGranulator::setSampleRate, &zonGranulator::sampleRate, kNaN, before},
        {"sample rate infinite ignored", &zonGranulator::setSampleRate, &zonGranulator::sampleRate,
         std::numeric_limits<double>::infinity(), before},
        {"sample rate largest finite kept", &zonGranulator::setSampleRate, &zonGranulator::sampleRate,
         std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
    };
    for (const Row& row : rows) {
        ProbeEngine e(8);
        (e.*row.field).store(before);
        (e.*row.op)(row.argument);
        EXPECT_EQ((e.*row.field).load(), row.expected) << row.name;
    }
}

// The three switches share one contract: 0 and 1 are stored and return true, while other values
// return false and leave the flag as it was.
TEST(EngineParameters, ModeOperationsAcceptOnlyZeroAndOne) {
    using Op = bool (zonGranulator::*)(int32_t);
    using Field = std::atomic<bool> zonGranulator::*;
    struct Mode {
        const char* name;
        Op op;
        Field field;
    };
    const Mode modes[] = {
        {"start", &zonGranulator::start, &zonGranulator::running},
        {"interp", &zonGranulator::interp, &zonGranulator::interpolate},
        {"setPanningMode", &zonGranulator::setPanningMode, &zonGranulator::manualPanning},
    };
    struct Row {
        int32_t argument;
        bool before;
        bool accepted;
        bool after;
    };
    // Refused values are tried from both starting states, since a refusal that forced the flag to
    // one state would pass if only that state were tested.
    const Row rows[] = {
        {1, false, true, true},  {0, true, true, false},    {2, false, false, false},       {2, true, false, true},
        {-1, true, false, true}, {-1, false, false, false}, {INT32_MIN, true, false, true},
    };
    for (const Mode& mode : modes) {
        for (const Row& row : rows) {
            ProbeEngine e(8);
            (e.*mode.field).store(row.before);
            EXPECT_EQ((e.*mode.op)(row.argument), row.accepted) << mode.name << " " << row.argument;
            EXPECT_EQ((e.*mode.field).load(), row.after) << mode.name << " " << row.argument;
        }
    }
}

TEST(EngineParameters, OverlapAcceptsOneToSixtyFourCappedByThePool) {
    struct Row {
        const char* name;
        int32_t capacity;
        int32_t argument;
        bool accepted;
        int32_t maxActive;  // before: 5
    };
    const Row rows[] = {
        {"64 stored", 64, 64, true, 64},
        {"1 stored", 64, 1, true, 1},
        {"0 refused", 64, 0, false, 5},
        {"65 refused", 64, 65, false, 5},
        {"negative refused", 64, -1, false, 5},
        {"lowest refused", 64, INT32_MIN, false, 5},
        {"capped by a smaller pool", 8, 20, true, 8},
        {"below a larger pool", 1024, 64, true, 64},
    };
    for (const Row& row : rows) {
        ProbeEngine e(row.capacity);
        // A starting value that none of the accepted rows produce, so a refusal shows as 5 still
        // in place.
        e.maxActive.store(5);
        // The range check looks at the argument and the cap at the pool: 20 with a pool of 8
        // returns true but stores 8, whereas 65 is refused even when the pool holds 64.
        EXPECT_EQ(e.overlap(row.argument), row.accepted) << row.name;
        EXPECT_EQ(e.maxActive.load(), row.maxActive) << row.name;
    }
}

// ---------------------------------------------------------------- random source

TEST(RandomSource, AdvancesByMultiplicationWrappingAt32Bits) {
    ProbeEngine e;
    e.seedRandom(1);
    // Each state is the previous one times 16807, kept to 32 bits and read as signed. The fourth
    // product leaves 3095271137, which lies above INT32_MAX and so appears as 3095271137 -
    // 4294967296 = -1199696159.
    const int32_t expected[] = {16807, 282475249, 1622647863, -1199696159};
    for (int k = 0; k < 4; ++k) {
        // Alternating the two draws shows that both move the same state by exactly one step, so
        // mixing them does not disturb the sequence.
        if (k % 2 == 0) {
            e.nextBipolar();
        } else {
            e.nextUnipolar();
        }
        EXPECT_EQ(EngineProbe::randState(e), expected[k]) << "advance " << k + 1;
    }
}

TEST(RandomSource, DrawsRoundTheSumBeforeScaling) {
    // values worked out independently in double precision: (s·4.6566129e-10 + 1) − 1 and
    // (s·4.6566129e-10 + 1) · 0.5 at the new state s
    struct Row {
        int32_t state;
        double bipolar;
        double unipolar;
    };
    // The extreme states overshoot the nominal ranges slightly, because the scale is a little more
    // than 2^-31: a unipolar draw can be just below 0 or just above 1. Code using these draws must
    // tolerate that.
    const Row rows[] = {
        {16807, 7.826369301078273e-06, 0.5000039131846505},
        {INT32_MAX, 1.0000000053159246, 1.0000000026579623},
        {INT32_MIN, -1.0000000057815859, -2.8907929383592545e-09},
        {-1199696159, -0.558652061007985, 0.22067396949600748},
    };
    for (const Row& row : rows) {
        ProbeEngine e;
        // A draw advances the state before using it, so the seed has to be the state one step
        // earlier for the draw to land on the row's value.
        e.seedRandom(precede(row.state));
        EXPECT_EQ(e.nextBipolar(), row.bipolar) << row.state;
        EXPECT_EQ(EngineProbe::randState(e), row.state);
        e.seedRandom(precede(row.state));
        EXPECT_EQ(e.nextUnipolar(), row.unipolar) << row.state;
    }
    // the rounding is visible: not the plain product
    ProbeEngine e;
    e.seedRandom(1);
    // Adding 1 and taking it away again discards low bits of a small product. Simplifying the
    // expression algebraically would change the draws and fail here.
    EXPECT_NE(e.nextBipolar(), 16807.0 * 4.6566129e-10);
}

TEST(RandomSource, SeededFromTheWallClockApartForEachEngine) {
    // Engines made within one clock second start from the clock plus their number, in steps of
    // the golden-ratio increment: consecutive engines differ, and each is the clock's once the
    // steps are taken off. Retry if the second changed meanwhile.
    constexpr uint32_t kStep = 0x9E3779B9u;
    uint32_t inverse = kStep;  // the step is odd, so it has an inverse mod 2^32
    // Newton's iteration for an inverse modulo a power of two. An odd number is its own inverse in
    // the lowest 3 bits, and each pass doubles the correct bits: 6, 12, 24, 48, which is past the
    // 32 needed.
    for (int k = 0; k < 5; ++k) inverse *= 2u - kStep * inverse;
    // A minimal voice that does not reseed, so the state left by the base constructor can be read.
    struct Plain : zonGranulator {
        Plain() : zonGranulator(44100.0, 4) {}
        bool initGrain(Grain&) override { return false; }
        bool renderGrain(Grain&, double*, double*, int32_t) override { return false; }
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
        Plain a, b;
        const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
        // Only when both readings agree is the clock value used by the two constructors known;
        // otherwise the subtraction below would start from the wrong second.
        if (before != after) continue;
        // Undoes seed = clock + n * step in unsigned arithmetic, where wrapping is well defined:
        // subtracting the clock and multiplying by the inverse leaves n.
        const uint32_t stepsA = (static_cast<uint32_t>(EngineProbe::randState(a)) - before) * inverse;
        const uint32_t stepsB = (static_cast<uint32_t>(EngineProbe::randState(b)) - before) * inverse;
        EXPECT_LT(stepsA, 1000000u);  // the engines made so far by this process
        // The two engines are built one after the other in a single declaration, so their numbers
        // must be neighbours.
        EXPECT_EQ(stepsB, stepsA + 1u);
        EXPECT_NE(a.nextBipolar(), b.nextBipolar());
        return;
    }
    FAIL() << "the clock second changed on every attempt";
}

TEST(RandomSource, SeedTakesEffectAtTheNextBlock) {
    ProbeEngine e;
    // Unlike seedRandom, which changes the state at once, seed only leaves a request that the next
    // block picks up.
    e.seed(-99);
    EXPECT_EQ(EngineProbe::randState(e), 12345);  // not yet: a block may be drawing
    e.grain();
    e.run(16);
    // set before the block's first draw: the requested grain drew from -99
    ASSERT_EQ(e.stateAtInit.size(), 1u);
    // Three draws precede initGrain, so the state seen there is three steps on from the new seed,
    // not from 12345.
    EXPECT_EQ(e.stateAtInit[0], advance(-99, 3));
    const int32_t afterBlock = EngineProbe::randState(e);
    e.run(16);
    // The second block starts no grain and so draws nothing; applying the seed again would show as
    // the state going back to -99.
    EXPECT_EQ(EngineProbe::randState(e), afterBlock);  // once only
}

// ---------------------------------------------------------------- grain pool

TEST(GrainPool, TakesFreshIndicesInOrderAndReusesTheLastRetiredFirst) {
    ProbeEngine e(8);
    for (int k = 0; k < 3; ++k) e.grain();
    e.run(64);
    EXPECT_EQ(e.active(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(e.freeCount, 5);

    // the grain in record 0 leaves a mark that must not survive into the record's next grain
    e.grains[0].glisson = 99.0;
    e.grains[0].sustain = 99.0;

    e.endNow = {0};
    e.run(64);
    // Retiring swaps the last active entry into the gap instead of shifting the list, so {0, 1, 2}
    // becomes {2, 1}. Active order is therefore not age order once a grain has ended.
    EXPECT_EQ(e.active(), (std::vector<int32_t>{2, 1}));
    // the entry moved into the vacated position is rendered in the same pass
    ASSERT_EQ(e.calls.size(), 3u);
    // The order 0, 2, 1 shows that the position is visited again after the swap; stepping on at
    // once would leave record 2 silent for this block.
    EXPECT_EQ(e.calls[0].record, 0);
    EXPECT_EQ(e.calls[1].record, 2);
    EXPECT_EQ(e.calls[2].record, 1);

    // Five records have never been used, yet record 0 is taken, since the free records work as a
    // stack with the latest retired on top.
    e.grain();
    e.run(64);
    EXPECT_EQ(e.active(), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(e.grains[0].glisson, 0.0);
    EXPECT_EQ(e.grains[0].sustain, 0.5);
    // Each record is either active or free, so the two counts must add up to the capacity; a leak
    // or a double release would break the sum.
    EXPECT_EQ(e.activeCount + e.freeCount, 8);
}

// Two separate limits can stop a grain, an empty free list and maxActive. Either way the request
// is used up without disturbing the grains already sounding.
TEST(GrainPool, GrainsBeyondThePoolOrMaxActiveAreDropped) {
    struct Row {
        const char* name;
        int32_t overlap;  // 0: leave maxActive at the pool capacity
        int32_t active;
    };
    const Row rows[] = {{"pool full", 0, 4}, {"maxActive reached", 2, 2}};
    for (const Row& row : rows) {
        ProbeEngine e(4);
        if (row.overlap > 0) e.overlap(row.overlap);
        const int32_t seed = EngineProbe::randState(e);
        for (int k = 0; k < 6; ++k) e.grain();
        e.run(64);
        EXPECT_EQ(e.activeCount, row.active) << row.name;
        EXPECT_EQ(e.freeCount, 4 - row.active) << row.name;
        EXPECT_EQ(e.info(), row.active) << row.name;
        // the dropped grains were still prepared: three draws and one initGrain each
        EXPECT_EQ(e.initCalls, 6) << row.name;
        // 6 requests times 3 draws make 18 steps. Drawing for dropped grains keeps the random
        // sequence independent of how full the pool is.
        EXPECT_EQ(EngineProbe::randState(e), advance(seed, 18)) << row.name;

        // one retires, and the next request takes its place
        e.endNow = {EngineProbe::active(e)[0]};
        e.run(64);
        EXPECT_EQ(e.activeCount, row.active - 1) << row.name;
        // Two requests for a single vacant place: one starts and the other is dropped, bringing
        // the count back to its limit.
        e.grain();
        e.grain();
        e.run(64);
        EXPECT_EQ(e.activeCount, row.active) << row.name;
    }
}

// ---------------------------------------------------------------- scheduler

TEST(Scheduler, OnsetsFallEveryIntervalAcrossBlockBoundaries) {
    const int64_t total = 44100;
    // Sizes below, equal to and above the interval of 4410, including one that does not divide it,
    // so onsets land at the start, inside and across blocks.
    for (int32_t block : {1, 64, 1000, 4410, 5000}) {
        ProbeEngine e;
        // Short grains free their records long before the next onset, so the pool never limits
        // this run.
        e.life = 10;
        e.start(1);
        e.run(block, static_cast<int>(total / block));
        // Whole blocks only: with 5000 frames per block, 8 blocks cover 40000 frames, and onsets
        // after that must not be expected.
        const int64_t processed = (total / block) * block;
        EXPECT_EQ(e.onsets, everyInterval(0, 4410, processed)) << "blocks of " << block;
        EXPECT_EQ(EngineProbe::interval(e), 4410u);
    }
}

TEST(Scheduler, IntervalComesFromTheRateWithItsLimits) {
    struct Row {
        const char* name;
        double density;
        double sampleRate;
        uint32_t interval;
    };
    // The interval is the rate divided by the density, truncated: 44100 / 13 = 3392.3 gives 3392.
    // Densities under 0.001 are raised first, so 1e7 / 0.001 = 1e10 frames meets the cap of 4e9,
    // which still fits in 32 bits.
    const Row rows[] = {
        {"default", 10.0, 44100.0, 4410},
        {"truncated", 13.0, 44100.0, 3392},
        {"huge density gives 1", 1e9, 44100.0, 1},
        {"infinite density gives 1", std::numeric_limits<double>::infinity(), 44100.0, 1},
        {"raised to 0.001 per second", 1e-4, 44100.0, 44100000},
        {"just above 1e-5 still raised", 2e-5, 48000.0, 48000000},
        {"capped at 4e9 frames", 1e-4, 1e7, 4000000000u},
    };
    for (const Row& row : rows) {
        ProbeEngine e(8, row.sampleRate);
        e.setDensity(row.density);
        // A request draws a new interval even with the scheduler off, so one short block is enough
        // to compute it.
        e.grain();
        e.run(16);
        EXPECT_EQ(EngineProbe::interval(e), row.interval) << row.name;
    }
}

TEST(Scheduler, IntervalOfOneStartsAGrainOnEveryFrameUntilThePoolIsFull) {
    ProbeEngine e(64);
    e.setDensity(1e9);
    e.start(1);
    e.run(128);
    // The grains never end here, so the pool's 64 records go to frames 0 to 63.
    EXPECT_EQ(e.onsets, everyInterval(0, 1, 64));
    EXPECT_EQ(e.initCalls, 128);  // every frame had its onset; the last 64 were dropped
    EXPECT_EQ(e.activeCount, 64);
}

TEST(Scheduler, AtMostSixteenRequestsStartPerBlockAndTheRestAreLost) {
    ProbeEngine e(64);
    for (int k = 0; k < 20; ++k) e.grain();
    EXPECT_EQ(e.pendingTriggers.load(), 20);
    e.run(64);
    EXPECT_EQ(e.initCalls, 16);
    // Requested grains all begin at the first frame of the block; they are not spread over it.
    EXPECT_EQ(e.onsets, std::vector<int64_t>(16, 0));
    EXPECT_EQ(e.pendingTriggers.load(), 0);
    // A second block shows that the 4 requests over the limit were discarded, not carried over.
    e.run(64);
    EXPECT_EQ(e.initCalls, 16);
}

// Whether a grain can sound is decided only after the draws and initGrain, so a silent onset costs
// the same random steps as an audible one and leaves later onsets where they were.
TEST(Scheduler, OnsetsThatStartNoGrainStillDrawAndKeepTheTimetable) {
    struct Row {
        const char* name;
        std::function<void(ProbeEngine&)> setup;
    };
    const Row rows[] = {
        {"grain length 0", [](ProbeEngine& e) { e.setLength(0.0); }},
        {"shorter than one frame", [](ProbeEngine& e) { e.setLength(0.02); }},  // 0.882 frames
        {"voice refuses", [](ProbeEngine& e) { e.refuse = true; }},
        // a frame count that is not finite would give a step of 0: a grain that never ends
        {"infinite length", [](ProbeEngine& e) { e.setLength(std::numeric_limits<double>::infinity()); }},
        {"frame count overflows",
         [](ProbeEngine& e) {
             e.setLength(1e308);  // 1e305 seconds, finite, times the rate is not
             e.setRndLength(1.0);
         }},
    };
    for (const Row& row : rows) {
        ProbeEngine e;
        row.setup(e);
        e.start(1);
        const int32_t seed = EngineProbe::randState(e);
        e.run(1000, 10);  // onsets at 0, 4410 and 8820
        EXPECT_EQ(e.initCalls, 3) << row.name;
        EXPECT_EQ(EngineProbe::randState(e), advance(seed, 9)) << row.name;
        EXPECT_EQ(EngineProbe::interval(e), 4410u) << row.name;
        // The count restarts at the onset, so after the last one at 8820 it covers frames 8821 to
        // 9999, which is 1179.
        EXPECT_EQ(EngineProbe::sinceLast(e), 10000u - 8820u - 1u) << row.name;
        EXPECT_EQ(e.activeCount, 0) << row.name;
        EXPECT_TRUE(e.onsets.empty()) << row.name;
    }
}

TEST(Scheduler, ATriggerRedrawsTheIntervalButNotTheCount) {
    ProbeEngine e;
    e.life = 10;
    e.start(1);
    e.run(1000);  // scheduled onset at 0, interval 4410
    e.setDensity(20.0);
    e.grain();
    // The new interval applies to the running count: 44100 / 20 = 2205 frames after the scheduled
    // onset at 0. Had the trigger reset the count, the next onset would fall at 3205.
    e.run(1000, 3);  // the trigger at 1000 sets interval 2205, reckoned from frame 0
    EXPECT_EQ(e.onsets, (std::vector<int64_t>{0, 1000, 2205}));
}

TEST(Scheduler, SwitchedOffKeepsCountingAndResumesOnItsTimetable) {
    struct Row {
        const char* name;
        int offBlocks;  // blocks of 1000 frames after the first that run with the scheduler off
        std::vector<int64_t> onsets;
    };
    // With 5 blocks off, the count has passed 4410 when the scheduler returns at frame 6000, so
    // one onset comes at once and the next 4410 later. Missed onsets are not made up.
    const Row rows[] = {
        {"never off", 0, {0, 4410, 8820}},
        {"off for less than an interval", 3, {0, 4410, 8820}},
        {"off past the next onset", 5, {0, 6000, 10410}},
        {"off past several onsets", 9, {0, 10000}},
    };
    for (const Row& row : rows) {
        ProbeEngine e;
        e.life = 10;
        e.start(1);
        e.run(1000);
        e.start(0);
        e.run(1000, row.offBlocks);
        e.start(1);
        // Keeps the total at 12 blocks whatever the row, so each list covers onsets below frame
        // 12000.
        e.run(1000, 11 - row.offBlocks);
        EXPECT_EQ(e.onsets, row.onsets) << row.name;
    }
    // requests still sound while the scheduler is off, and it starts nothing itself
    ProbeEngine e;
    e.grain();
    e.run(1000, 5);
    EXPECT_EQ(e.onsets, (std::vector<int64_t>{0}));
    // The request at frame 0 left the count alone; had it reset it, this would read less than
    // 5000.
    EXPECT_EQ(EngineProbe::sinceLast(e), 5000u);
}

TEST(Scheduler, CountWrapsAt32Bits) {
    // at a count of 2^32 - 1 the next frame is the 2^32nd: the count starts over, so the onset
    // falls `interval` frames later rather than at once
    ProbeEngine e;
    e.life = 10;
    EngineProbe::setSchedule(e, 100, UINT32_MAX);
    e.start(1);
    e.run(128);
    // The count is raised before it is compared, so frame 0 brings it to 0 and frame 100 to 100,
    // which meets the interval.
    EXPECT_EQ(e.onsets, (std::vector<int64_t>{100}));
}

// ---------------------------------------------------------------- block processing

TEST(BlockProcessing, GrainStartingMidBlockGetsShiftedPointersThenWholeBlocks) {
    ProbeEngine e;
    e.start(1);
    EngineProbe::setSchedule(e, 101, 0);  // next onset 101 frames after the last, i.e. at frame 100
    e.run(128);
    ASSERT_EQ(e.calls.size(), 1u);
    EXPECT_EQ(e.calls[0].leftOffset, 100);
    EXPECT_EQ(e.calls[0].rightOffset, 100);
    // Only the rest of the block is rendered: 128 - 100 = 28 frames.
    EXPECT_EQ(e.calls[0].frames, 28);
    e.run(128);
    ASSERT_EQ(e.calls.size(), 1u);
    EXPECT_EQ(e.calls[0].leftOffset, 0);
    EXPECT_EQ(e.calls[0].rightOffset, 0);
    EXPECT_EQ(e.calls[0].frames, 128);
    // The offset applies to the starting block alone. If it were not cleared, the grain would skip
    // 100 frames of each later block.
    EXPECT_EQ(EngineProbe::activeGrains(e)[0].startOffset, 0);
}

TEST(BlockProcessing, ReportsOnlyGrainsAliveAtTheEndOfTheBlock) {
    struct Row {
        const char* name;
        double life;
        int32_t reported;
    };
    // The lives sit on either side of the 64-frame block, so the middle row fixes the boundary: a
    // grain with nothing left is retired in the same block, not the next.
    const Row rows[] = {
        {"ends in its first block", 10, 0}, {"ends with the block", 64, 0}, {"outlives the block", 65, 1}};
    for (const Row& row : rows) {
        ProbeEngine e;
        e.life = row.life;
        e.grain();
        e.run(64);
        EXPECT_EQ(e.calls.size(), 1u) << row.name;
        EXPECT_EQ(e.info(), row.reported) << row.name;
        EXPECT_EQ(e.activeCount, row.reported) << row.name;
    }
}

TEST(BlockProcessing, ClearsBothOutputsEveryBlock) {
    ProbeEngine e;
    e.grain();
    // Nonzero contents with opposite signs; since the voice writes nothing, zeros afterwards can
    // only come from the engine clearing both channels.
    std::vector<double> left(32, 3.0), right(32, -3.0);
    e.process(left.data(), right.data(), 32);
    EXPECT_EQ(left, std::vector<double>(32, 0.0));
    EXPECT_EQ(right, std::vector<double>(32, 0.0));
}

TEST(Spawn, DrawsThenSetsLengthStepLevelAndPan) {
    // u (pan), b1 (length), b2 (rate) are drawn in that order, before initGrain; the gains follow
    // the pan law of the mode.
    struct Row {
        const char* name;
        bool manual;
        double width;
        // expected gains as a function of the pan draw u
        std::function<double(double)> left, right;
    };
    // Manual mode uses width as a position, giving 1 - width and width. Random mode uses it as
    // spread: left is 1 - width + u * width and right is 1 - u * width, so width 0 leaves both
    // sides at full gain.
    const Row rows[] = {
        {"manual, width 0", true, 0.0, [](double) { return 1.0; }, [](double) { return 0.0; }},
        {"manual, width 1", true, 1.0, [](double) { return 0.0; }, [](double) { return 1.0; }},
        {"manual, width 0.25", true, 0.25, [](double) { return 0.75; }, [](double) { return 0.25; }},
        {"random, width 0", false, 0.0, [](double) { return 1.0; }, [](double) { return 1.0; }},
        {"random, width 1", false, 1.0, [](double u) { return u; }, [](double u) { return 1.0 - u; }},
        {"random, width 0.5", false, 0.5, [](double u) { return 0.5 + u * 0.5; },
         [](double u) { return 1.0 - u * 0.5; }},
    };
    const int32_t seed = 987654321;
    // A second engine with the same seed replays the three draws in the order the engine should
    // make them, giving the expected values without reading them from the engine under test.
    ProbeEngine reference;
    reference.seedRandom(seed);
    const double u = reference.nextUnipolar();
    const double b1 = reference.nextBipolar();
    const double b2 = reference.nextBipolar();

    for (const Row& row : rows) {
        ProbeEngine e;
        e.seedRandom(seed);
        e.setPanningMode(row.manual ? 1 : 0);
        e.setWidth(row.width);
        e.setLevel(-2.0);
        e.setLength(40.0);
        e.setRndLength(1.0);  // 0.5
        e.setDensity(100.0);
        e.setRndDensity(1.0);  // 0.5
        e.grain();
        e.run(16);
        ASSERT_EQ(e.started.size(), 1u) << row.name;
        const Grain& g = e.started[0];
        EXPECT_EQ(e.stateAtInit[0], advance(seed, 3)) << row.name;
        const double length = e.grainLength.load();
        // Exact comparison makes the order of operations matter. With 40 ms and a spread of 0.5,
        // the length lies around 0.02 to 0.06 seconds, depending on b1.
        EXPECT_EQ(e.currentLength, b1 * (0.5 * length) + length) << row.name;
        // The density varies the same way, between roughly 50 and 150 per second, so the truncated
        // interval lies between about 294 and 882 frames.
        EXPECT_EQ(EngineProbe::interval(e), static_cast<uint32_t>(44100.0 / (b2 * (0.5 * 100.0) + 100.0))) << row.name;
        // Progress is meant to run over the grain's length in frames, so the step uses the drawn
        // length, not the nominal 40 ms.
        EXPECT_EQ(g.progressStep, 1.0 / (e.currentLength * 44100.0)) << row.name;
        EXPECT_EQ(g.progress, 0.0) << row.name;
        EXPECT_EQ(g.amplitude, -2.0) << row.name;
        EXPECT_EQ(g.phase, e.life) << row.name;  // the voice's own fields survive
        EXPECT_EQ(g.increment, 0.125) << row.name;
        EXPECT_EQ(g.gainLeft, row.left(u)) << row.name;
        EXPECT_EQ(g.gainRight, row.right(u)) << row.name;
    }

    // the record offered to initGrain is a fresh one
    ProbeEngine e;
    e.grain();
    e.grain();
    e.run(16);
    ASSERT_EQ(e.offered.size(), 2u);
    // The second record is checked because the first initGrain call has already written phase and
    // increment by then; a phase of 0 shows that nothing carried over between spawns.
    const Grain& g = e.offered[1];
    EXPECT_EQ(g.phase, 0.0);
    EXPECT_EQ(g.progressStep, 1.0);
    EXPECT_EQ(g.amplitude, 0.0);
    EXPECT_EQ(g.attack, 0.25);
    EXPECT_EQ(g.sustain, 0.5);
    EXPECT_EQ(g.startOffset, 0);
}

}  // namespace zon::test
