// Parameters, random source, pool and block processing of the shared engine.
#include "zonGranulator.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace zon {

namespace {

bool acceptFlag(std::atomic<bool>& field, int32_t mode) {
    // read unsigned, so that negative values fail like values above 1
    if (static_cast<uint32_t>(mode) > 1u) return false;
    field.exchange(mode == 1);
    return true;
}

// the smaller of |x| and 1, with NaN as 0
double unitMagnitude(double x) {
    if (std::isnan(x)) return 0.0;
    double a = std::fabs(x);
    return a < 1.0 ? a : 1.0;
}

// Whether a grain's life ends within `frames` samples: whether its progress, advanced by its
// step once a sample as the render loop advances it, reaches 1 within them.
bool endsWithin(const Grain& grain, int32_t frames) {
    if (frames <= 0) return false;
    const double progress = grain.progress;
    const double step = grain.progressStep;
    // Certainly not when progress + frames × step stays below 1 by more than what rounding can
    // add: each sum below 1 is rounded by at most 2^-54, and a sum below 1 - 2^-54 rounds to less
    // than 1. The test itself rounds by less than 2^-52; the margin covers both with room to spare.
    if (progress >= 0.0 && step >= 0.0 &&
        (1.0 - progress) - static_cast<double>(frames) * step > static_cast<double>(frames + 2) * 0x1p-52) {
        return false;
    }
    double p = progress;
    for (int32_t k = 0; k < frames; ++k) {
        p += step;
        if (p >= 1.0) return true;
    }
    return false;
}

// A sample rate the engine can count frames at: above 0 and finite (an infinite rate would make
// every grain infinitely long and the interval arithmetic not a number).
bool usableRate(double rate) { return rate > 0.0 && rate < std::numeric_limits<double>::infinity(); }

}  // namespace

zonGranulator::zonGranulator(double rate, int32_t capacity)
    : sampleRate(usableRate(rate) ? rate : 44100.0),
      maxActive(capacity),
      poolCapacity(capacity),
      grains(new Grain[capacity]),
      freeList(new int32_t[capacity]),
      activeList(new int32_t[capacity]()),
      visits(new Visit[capacity]) {
    for (int32_t i = 0; i < capacity; ++i) freeList[i] = capacity - 1 - i;
    freeCount = capacity;
    activeCount = 0;
    // From the clock, and apart from every other engine made in this process (engines made in
    // the same second would otherwise draw the same grains): the k-th engine adds k steps of the
    // golden-ratio increment, which lands consecutive engines far apart.
    static std::atomic<uint32_t> made{0};
    const uint32_t clock = static_cast<uint32_t>(std::time(nullptr));
    randState = static_cast<int32_t>(clock + made.fetch_add(1u) * 0x9E3779B9u);
}

zonGranulator::~zonGranulator() = default;

bool zonGranulator::start(int32_t mode) { return acceptFlag(running, mode); }
bool zonGranulator::interp(int32_t mode) { return acceptFlag(interpolate, mode); }
bool zonGranulator::setPanningMode(int32_t mode) { return acceptFlag(manualPanning, mode); }

bool zonGranulator::overlap(int32_t count) {
    if (static_cast<uint32_t>(count) - 1u > static_cast<uint32_t>(kMaxOverlap) - 1u) return false;
    maxActive.exchange(count < poolCapacity ? count : poolCapacity);
    return true;
}

void zonGranulator::setLevel(double x) {
    // An infinite level is ignored: the window's zero at a grain's edges times infinity would put
    // NaN on the outputs.
    if (std::isinf(x)) return;
    level.exchange(std::isnan(x) ? 0.0 : x);
}
void zonGranulator::setWidth(double x) { width.exchange(unitMagnitude(x)); }
void zonGranulator::setLength(double ms) { grainLength.exchange(std::isnan(ms) ? 0.0 : std::fabs(ms) * 0.001); }
void zonGranulator::setRndLength(double x) { rndLength.exchange(unitMagnitude(x) * 0.5); }
void zonGranulator::setRndDensity(double x) { rndDensity.exchange(unitMagnitude(x) * 0.5); }

void zonGranulator::setRndLevel(double db) {
    // Up to 1000 dB: wider would let a grain's gain overflow to infinity.
    if (!std::isnan(db)) rndLevel.exchange(std::fmin(std::fabs(db), 1000.0) * 0.5);
}

void zonGranulator::setDensity(double x) {
    // An infinite rate would turn the scheduler's rate arithmetic into NaN, which falls back to
    // the slowest rate; the largest finite rate gives the densest timetable instead.
    if (x > 1e-5) density.exchange(x < std::numeric_limits<double>::max() ? x : std::numeric_limits<double>::max());
}

void zonGranulator::setSampleRate(double rate) {
    if (usableRate(rate)) sampleRate.exchange(rate);
}

void zonGranulator::grain() { pendingTriggers.fetch_add(1); }

void zonGranulator::seed(int32_t state) { pendingSeed.exchange(state); }

int32_t zonGranulator::info() const { return reportedActive.load(std::memory_order_relaxed); }

void zonGranulator::advanceRandom() {
    // modulus 2^32: keep the low 32 bits of the product as a signed value
    randState = static_cast<int32_t>(static_cast<uint32_t>(randState) * 16807u);
}

double zonGranulator::nextUnipolar() {
    advanceRandom();
    double s = static_cast<double>(randState);
    return (s * 4.6566129e-10 + 1.0) * 0.5;
}

double zonGranulator::nextBipolar() {
    advanceRandom();
    double s = static_cast<double>(randState);
    // the sum is rounded before 1 is taken off again: not the plain product
    return (s * 4.6566129e-10 + 1.0) - 1.0;
}

void zonGranulator::take(const Grain& grain) {
    --freeCount;
    int32_t g = freeList[freeCount];
    grains[g] = grain;
    activeList[activeCount] = g;
    ++activeCount;
}

void zonGranulator::retire(int32_t position) {
    int32_t g = activeList[position];
    --activeCount;
    activeList[position] = activeList[activeCount];
    freeList[freeCount] = g;
    ++freeCount;
}

void zonGranulator::spawnGrain(int32_t offset) {
    const double rate0 = sampleRate.load(std::memory_order_relaxed);
    const double w = width.load(std::memory_order_relaxed);
    const double length = grainLength.load(std::memory_order_relaxed);
    const double dens = density.load(std::memory_order_relaxed);
    const double rndLen = rndLength.load(std::memory_order_relaxed);
    const double rndDens = rndDensity.load(std::memory_order_relaxed);

    // all three draws happen whether or not the grain starts
    const double u = nextUnipolar();
    const double b1 = nextBipolar();
    const double b2 = nextBipolar();

    currentLength = b1 * (rndLen * length) + length;

    double rate = b2 * (rndDens * dens) + dens;
    if (!(rate > 0.001)) rate = 0.001;
    const double x = rate0 / rate;
    if (x < 1.0) {
        interval = 1;
    } else if (x > 4.0e9) {
        interval = 4000000000u;
    } else {
        interval = static_cast<uint32_t>(x);
    }

    Grain t;
    t.startOffset = offset;  // the voice may place the grain by where in the block it starts
    const bool sounds = initGrain(t);
    // drawn after the grain's other draws, and only while a width is set, so that the draws of
    // every other setting stay as they are
    const double spread = rndLevel.load(std::memory_order_relaxed);
    const double gain = spread > 0.0 ? std::pow(10.0, nextBipolar() * spread * 0.05) : 1.0;
    if (!sounds) return;

    const double frames = currentLength * rate0;
    // shorter than one frame, or not a number; or infinite, which would give a step of 0 and a
    // grain that never ends
    if (!(frames >= 1.0 && frames < std::numeric_limits<double>::infinity())) return;

    t.amplitude = level.load(std::memory_order_relaxed);
    if (spread > 0.0) t.amplitude = t.amplitude * gain;
    t.progressStep = 1.0 / frames;
    t.startOffset = offset;
    t.progress = 0.0;

    if (manualPanning.load(std::memory_order_relaxed)) {
        t.gainLeft = 1.0 - w;
        t.gainRight = w;
    } else {
        const double q = u * w;
        t.gainLeft = (1.0 - w) + q;
        t.gainRight = 1.0 - q;
    }

    if (freeCount == 0 || activeCount >= maxActive.load(std::memory_order_relaxed)) return;
    take(t);
}

void zonGranulator::process(double* left, double* right, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        left[i] = 0.0;
        right[i] = 0.0;
    }

    scale.refresh();
    const int64_t seedNow = pendingSeed.exchange(kNoSeed);
    if (seedNow != kNoSeed) randState = static_cast<int32_t>(seedNow);

    int32_t requests = pendingTriggers.exchange(0);
    if (requests > kMaxTriggersPerBlock) requests = kMaxTriggersPerBlock;
    for (int32_t k = 0; k < requests; ++k) spawnGrain(0);

    const bool on = running.load(std::memory_order_relaxed);

    if (frames > 0) {
        int32_t p = 0;
        for (;;) {
            const uint32_t remaining = static_cast<uint32_t>(frames - p);
            if (!on) {
                sinceLast += remaining;
                break;
            }
            const uint32_t next = sinceLast + 1u;  // wraps to 0 at 2^32 - 1
            const uint32_t wait = interval > next ? interval - sinceLast - 1u : 0u;
            if (wait >= remaining) {
                sinceLast += remaining;
                break;
            }
            p += static_cast<int32_t>(wait);
            spawnGrain(p);
            p += 1;
            sinceLast = 0;
            if (p >= frames) break;
        }
    }

    if (groupsGrains && fastRuns) {
        // The grains are added into the outputs in the order in which the loop below visits
        // them; that order depends only on which grains end in this block, so it is worked out
        // first, and the grains are then rendered several at a time in it.
        int32_t count = 0;
        int32_t i = 0;
        while (i < activeCount) {
            const int32_t g = activeList[i];
            const bool ends = endsWithin(grains[g], frames - grains[g].startOffset);
            visits[count++] = {g, ends};
            if (ends) {
                retire(i);
            } else {
                ++i;
            }
        }
        renderInOrder(count, left, right, frames);
    } else {
        // a retirement moves the last entry into position i, which is then examined again
        int32_t i = 0;
        while (i < activeCount) {
            const int32_t g = activeList[i];
            Grain& grain = grains[g];
            const int32_t o = grain.startOffset;
            grain.startOffset = 0;
            if (renderGrain(grain, left + o, right + o, frames - o)) {
                ++i;
            } else {
                retire(i);
            }
        }
    }

    reportedActive.store(activeCount, std::memory_order_relaxed);
}

void zonGranulator::renderGroup(Grain* const* group, int32_t count, double* left, double* right, int32_t frames) {
    for (int32_t j = 0; j < count; ++j) renderGrain(*group[j], left, right, frames);
}

// Grains that start at the first frame and go on past the block are gathered into groups, in
// order; any other grain is rendered on its own, after the group gathered before it.
void zonGranulator::renderInOrder(int32_t count, double* left, double* right, int32_t frames) {
    Grain* group[kGroupSize];
    int32_t grouped = 0;
    for (int32_t v = 0; v < count; ++v) {
        Grain& grain = grains[visits[v].grain];
        if (!visits[v].ends && grain.startOffset == 0) {
            group[grouped++] = &grain;
            if (grouped == kGroupSize) {
                renderGroup(group, grouped, left, right, frames);
                grouped = 0;
            }
            continue;
        }
        if (grouped > 0) {
            renderGroup(group, grouped, left, right, frames);
            grouped = 0;
        }
        const int32_t o = grain.startOffset;
        grain.startOffset = 0;
        renderGrain(grain, left + o, right + o, frames - o);
    }
    if (grouped > 0) renderGroup(group, grouped, left, right, frames);
}

}  // namespace zon
