// The granular engine shared by both objects: parameters, random source, grain pool, scheduler
// and block processing. A voice derives from it and decides what one grain sounds like.
#pragma once

#include "simd/CpuFeatures.h"
#include "Grain.h"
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

    // ---- audio side ----
    void process(double* left, double* right, int32_t frames) ZON_NONBLOCKING;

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

    int32_t randState = 0;
    Scale scale;

    void advanceRandom() ZON_NONBLOCKING;
    void take(const Grain& grain) ZON_NONBLOCKING;
    void retire(int32_t position) ZON_NONBLOCKING;
    void renderInOrder(int32_t count, double* left, double* right, int32_t frames) ZON_NONBLOCKING;
};

}  // namespace zon
