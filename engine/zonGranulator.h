// The granular engine shared by both objects: parameters, random source, grain pool, scheduler
// and block processing. A voice derives from it and decides what one grain sounds like.
#pragma once

#include "simd/CpuFeatures.h"
#include "Grain.h"
#include "Handoff.h"
#include "Realtime.h"
#include "Scale.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace zon {

class zonGranulator {
public:
    static_assert(std::atomic<double>::is_always_lock_free, "parameters must cross threads lock-free");
    static_assert(std::atomic<bool>::is_always_lock_free, "flags must cross threads lock-free");
    static_assert(std::atomic<int32_t>::is_always_lock_free, "counts must cross threads lock-free");
    static_assert(std::atomic<int64_t>::is_always_lock_free, "seeds must cross threads lock-free");

    // Most grain requests started in one block; the rest of a burst is dropped.
    static constexpr int32_t kMaxTriggersPerBlock = 16;

    // overlap accepts 1 .. kMaxOverlap grains at once (fewer if the pool is smaller)
    static constexpr int32_t kMaxOverlap = 64;

    zonGranulator(double sampleRate, int32_t poolCapacity);
    virtual ~zonGranulator();
    zonGranulator(const zonGranulator&) = delete;
    zonGranulator& operator=(const zonGranulator&) = delete;

    // Fills a fresh grain's voice fields; false when the grain cannot sound.
    virtual bool initGrain(Grain& grain) ZON_NONBLOCKING = 0;
    // Adds one grain into left/right[0 .. frames-1]; false once the grain has finished.
    virtual bool renderGrain(Grain& grain, double* left, double* right, int32_t frames) ZON_NONBLOCKING = 0;
    // Adds `count` grains (1 to kGroupSize) into left/right[0 .. frames-1] exactly as renderGrain
    // would one after the other, in their order; none of them finishes within the frames. Called
    // only for a voice that sets `groupsGrains`; this one renders them one by one.
    static constexpr int32_t kGroupSize = 8;
    virtual void renderGroup(Grain* const* group, int32_t count, double* left, double* right,
                             int32_t frames) ZON_NONBLOCKING;
    // Calls render(grains, n) for the group's grains in order, at most `size` at a time: for a
    // voice whose lanes are narrower than a group (adding the first part into the outputs and
    // then the rest keeps every output sample's sum in the same order).
    template <class F>
    static void inPartsOf(int32_t size, Grain* const* group, int32_t count, F render) {
        for (int32_t j = 0; j < count; j += size) render(group + j, count - j < size ? count - j : size);
    }

    // ---- control side: mode messages, false when the value is refused ----
    bool start(int32_t mode);
    bool interp(int32_t mode);
    bool setPanningMode(int32_t mode);
    bool overlap(int32_t count);

    // ---- control side: number messages, never refused ----
    void setLevel(double x);
    void setWidth(double x);
    void setLength(double milliseconds);
    void setRndLength(double x);
    void setDensity(double grainsPerSecond);
    void setRndDensity(double x);
    void setRndLevel(double decibels);
    void setSampleRate(double rate);
    void grain();
    int32_t info() const;

    // ---- control side: masks, sync, overload and level; each off at creation ----
    // Masks act on emissions (timetable onsets, "grain" requests, sync edges) counted from when
    // the mask is set. A masked emission still makes every draw of its grain and keeps the
    // timetable: masking only takes grains away.
    static constexpr int32_t kMaxMaskValues = 32;
    // ON emissions sound, the next OFF are muted, repeating; OFF = 0 is off. False for a
    // negative count.
    bool setBurst(int32_t on, int32_t off);
    // The probability, 0 to 1 (clamped; NaN ignored), that an emission is muted; 0 is off.
    void setMask(double probability);
    // Per-emission gains cycled over (0 mutes, a negative one inverts); per-emission manual pan
    // positions 0 to 1. Up to kMaxMaskValues values, none for off; false (nothing changes) for
    // more, or for a gain that is not finite or a position outside 0 to 1.
    bool setGainMask(const double* values, int32_t count);
    bool setChannelMask(const double* values, int32_t count);
    // 0: the signal input is ignored; 1: a grain starts on every sample where it rises from 0
    // or below to above 0; 2: the timetable also restarts there.
    bool sync(int32_t mode);
    // 1: a grain that finds the pool or overlap full takes the place of the oldest sounding one,
    // which fades out over kStealFadeSeconds.
    bool setSteal(int32_t mode);
    // 1: each new grain's level is divided by the square root of its expected overlap (rate ×
    // length), where the overlap is above 1: the power of uncorrelated grains grows with the
    // overlap. The voice's coherence factor C tells how far its grains are from uncorrelated; the
    // correction 1 / sqrt(C) belongs to the stream as a whole, and is one gain on the summed
    // output, which each new grain's C sets a target for and which glides to it (falling within
    // a few milliseconds, rising over some tens), so that no level ever steps. The two together
    // raise a grain by at most kMostNormalGain.
    bool setNormalize(int32_t mode);
    static constexpr double kMostNormalGain = 16.0;  // +24 dB
    // Time constants of each of the normalizing gain's two one-pole stages, falling and rising.
    static constexpr double kNormalFallSeconds = 0.00025;
    static constexpr double kNormalRiseSeconds = 0.008;
    // The settings a steady stream of grains is drawn around, for coherence.
    struct Stream {
        double frames;         // grain length, or 0 where it is counted in periods
        double cycles;         // periods of the voice's frequency, where frames is 0
        double interval;       // mean frames between emissions
        double intervalWidth;  // full width of the intervals' range (0: every one is `interval`)
        double lengthSpread;   // half the width of the lengths' range, relative to the length
        double rate;           // the nominal rate, grains a second (which `interval` truncates)
        int64_t now;           // frames processed before the grain's start
    };
    static constexpr double kStealFadeSeconds = 0.005;
    static constexpr int32_t kMaxFading = 32;
    struct Stats {
        int32_t sounding;  // at the end of the last block
        int32_t most;      // the most at once since the last stats
        int64_t dropped;   // grains that found the pool or overlap full, since the last stats
        int64_t stolen;    // grains that took a sounding grain's place, since the last stats
    };
    Stats stats();
    // Grains that found the pool or overlap full, and grains that took a sounding grain's place,
    // since the engine was made, as of the end of the last block. Unlike stats this resets
    // nothing, so a host may read it after every block without taking counts from stats.
    struct Totals {
        int64_t dropped;
        int64_t stolen;
    };
    Totals totals() const;

    // ---- audio side ----
    void process(double* left, double* right, int32_t frames) ZON_NONBLOCKING;
    // Before a block: the signal input that sync reads, and where to count the grains starting at
    // each frame (zeroed by process); null for none.
    void setSignals(const double* syncInput, double* onsetOutput) {
        syncIn = syncInput;
        onsetOut = onsetOutput;
    }

    // Random source: every draw advances the state once.
    double nextUnipolar() ZON_NONBLOCKING;
    double nextBipolar() ZON_NONBLOCKING;
    // Sets the random state at once: only where no block is being processed meanwhile (tests,
    // benchmarks).
    void seedRandom(int32_t state) { randState = state; }
    // Control side: the random state becomes `state` at the start of the next block, before any
    // grain of it draws.
    void seed(int32_t state);

    // The scale that each grain's random transposition is rounded to (off while it has no steps).
    bool setScale(const double* semitones, int32_t count) { return scale.set(semitones, count); }
    void setScaleRoot(double semitones) { scale.setRoot(semitones); }
    double scaleRoot() const { return scale.rootSetting(); }

    // ---- parameters (written by the control side with one exchange each) ----
    std::atomic<double> sampleRate;
    std::atomic<double> level{0.5};
    std::atomic<double> width{0.0};
    std::atomic<double> grainLength{0.085};
    std::atomic<double> density{10.0};
    std::atomic<double> rndLength{0.0};
    std::atomic<double> rndDensity{0.0};
    std::atomic<double> rndLevel{0.0};  // half the width, in decibels
    double currentLength = 0.085;       // randomised length of the grain last started, audio side
    std::atomic<bool> running{false};
    std::atomic<bool> manualPanning{false};
    std::atomic<bool> interpolate{false};
    std::atomic<int32_t> maxActive;
    std::atomic<int32_t> pendingTriggers{0};
    std::atomic<int32_t> reportedActive{0};
    // a seed waiting for the next block, or kNoSeed
    static constexpr int64_t kNoSeed = INT64_MIN;
    std::atomic<int64_t> pendingSeed{kNoSeed};
    // 0: grains last grainLength; above 0: that many times their emission interval (duty
    // cycle); below 0: minus that many periods of the voice's frequency (cycleFrames).
    std::atomic<double> lengthMode{0.0};
    std::atomic<double> maskProbability{0.0};
    std::atomic<int32_t> syncMode{0};
    std::atomic<bool> stealing{false};
    std::atomic<bool> normalizing{false};

    // ---- pool, audio side only after construction ----
    const int32_t poolCapacity;
    std::unique_ptr<Grain[]> grains;
    std::unique_ptr<int32_t[]> freeList;
    int32_t activeCount = 0;
    int32_t freeCount = 0;

    // Test and benchmark switch: false renders every grain on its own and every sample in guarded
    // steps, the plainest form of the render loop.
    bool fastRuns = true;
    // Test and benchmark switch: the widest instruction set that groups of grains may be rendered
    // with, where the processor offers it.
    LaneSet widestLanes = LaneSet::Avx512;

protected:
    void spawnGrain(int32_t offset) ZON_NONBLOCKING;
    // The first frame of the block being processed, counted from the first block: it tells one
    // block from the next.
    int64_t blockStart() const { return framesDone; }
    // C, the factor by which the mean power of such a stream differs from that of uncorrelated
    // grains at the same overlap (1: they add up as uncorrelated ones do; below 1 they cancel,
    // above 1 they reinforce): for setNormalize, on the audio thread. 1 where the voice does not
    // tell.
    virtual double coherence(const Stream&) ZON_NONBLOCKING { return 1.0; }
    // Frames of one period of a fresh grain's own frequency, for a length counted in periods; 0
    // where the voice has none.
    virtual double cycleFrames(const Grain&) const ZON_NONBLOCKING { return 0.0; }
    // A random transposition in semitones, rounded to the scale while one is set (audio side).
    double onScale(double semitones) const ZON_NONBLOCKING {
        return scale.active() ? scale.nearest(semitones) : semitones;
    }
    bool scaleActive() const { return scale.active(); }

    // Set by a voice whose grains finish exactly when their progress, advanced by their step once
    // a sample, reaches 1: process() then knows in advance which grains finish in a block and
    // hands the others to renderGroup.
    bool groupsGrains = false;

private:
    friend struct EngineProbe;  // tests and benchmarks read and set what follows through it

    std::unique_ptr<int32_t[]> activeList;  // pool records of the sounding grains
    // the grains of one block in the order they are added into the outputs
    struct Visit {
        int32_t grain;
        bool ends;  // within the block
    };
    std::unique_ptr<Visit[]> visits;

    // ---- scheduler, audio side only ----
    uint32_t interval = 0;   // frames between scheduled onsets
    uint32_t sinceLast = 0;  // frames processed after the last scheduled onset
    int64_t framesDone = 0;  // frames processed by earlier blocks
    // setNormalize's coherence correction, one gain on the voice's summed output: the targets
    // set by the grains started in this block (at their offsets), and the gain moving to them
    // through two one-pole stages, whose first stage is normalStage
    static constexpr int32_t kMaxGainSteps = 64;
    struct GainStep {
        int32_t offset;
        double target;
    };
    GainStep gainSteps[kMaxGainSteps];
    int32_t gainStepCount = 0;
    bool wasRunning = false;  // as process() last found the voice
    double normalTarget = 1.0;
    double normalStage = 1.0;
    double normalGain = 1.0;
    void setNormalTarget(int32_t offset, double target) ZON_NONBLOCKING;
    void applyNormalGain(double* left, double* right, int32_t frames) ZON_NONBLOCKING;

    int32_t randState = 0;
    Scale scale;

    // ---- masks, audio side ----
    struct MaskTable {
        int32_t count = 0;
        double values[kMaxMaskValues];
    };
    Handoff<MaskTable> gainMask;
    Handoff<MaskTable> channelMask;
    int32_t gainPosition = 0;
    int32_t channelPosition = 0;
    // ON in the high 32 bits, OFF in the low ones, waiting for the next block; or kNoBurst
    static constexpr uint64_t kNoBurst = ~uint64_t{0};
    std::atomic<uint64_t> pendingBurst{kNoBurst};
    uint32_t burstOn = 0;
    uint32_t burstOff = 0;
    uint32_t burstPosition = 0;
    uint64_t maskState = 0;  // the masking probability's own random stream
    double nextMaskDraw() ZON_NONBLOCKING;
    void takeMasks() ZON_NONBLOCKING;

    // ---- sync and onsets, audio side ----
    const double* syncIn = nullptr;
    double* onsetOut = nullptr;
    bool syncHigh = false;  // the last sample of the signal input was above 0
    int32_t edges[kMaxTriggersPerBlock];
    int32_t findEdges(int32_t frames) ZON_NONBLOCKING;
    void schedule(int32_t frames, bool on) ZON_NONBLOCKING;
    void scheduleWithSync(int32_t frames, bool on, bool hard, int32_t edgeCount) ZON_NONBLOCKING;

    // ---- start order and stealing, audio side ----
    // pool records of the sounding grains from the oldest to the newest, as a doubly linked list
    std::unique_ptr<int32_t[]> older;
    std::unique_ptr<int32_t[]> newer;
    std::unique_ptr<int32_t[]> positionOf;  // index in activeList of each sounding record
    int32_t oldest = -1;
    int32_t newest = -1;
    struct Fading {
        Grain grain;
        int32_t fadeStart;   // frame of the current block where the fade goes on
        int32_t fadeDone;    // frames of the fade already past at fadeStart
        int32_t fadeLength;  // frames
    };
    std::unique_ptr<Fading[]> fading;
    int32_t fadingCount = 0;
    static constexpr int32_t kScratchFrames = 256;
    std::unique_ptr<double[]> scratch;  // 2 × kScratchFrames
    void steal(int32_t offset) ZON_NONBLOCKING;
    void renderFading(double* left, double* right, int32_t frames) ZON_NONBLOCKING;

    // ---- overload counts: written by the audio side once a block, read by stats ----
    int64_t droppedTotal = 0;
    int64_t stolenTotal = 0;
    int32_t most = 0;
    uint32_t statsEpochSeen = 0;
    std::atomic<int64_t> publishedDropped{0};
    std::atomic<int64_t> publishedStolen{0};
    std::atomic<int32_t> publishedMost{0};
    std::atomic<uint32_t> statsEpoch{0};
    std::atomic<int64_t> reportedDropped{0};  // control side: the totals at the last stats
    std::atomic<int64_t> reportedStolen{0};

    void advanceRandom() ZON_NONBLOCKING;
    void take(const Grain& grain) ZON_NONBLOCKING;
    void retire(int32_t position) ZON_NONBLOCKING;
    void renderInOrder(int32_t count, double* left, double* right, int32_t frames) ZON_NONBLOCKING;
};

}  // namespace zon
