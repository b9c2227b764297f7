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
      visits(new Visit[capacity]),
      older(new int32_t[capacity]()),
      newer(new int32_t[capacity]()),
      positionOf(new int32_t[capacity]()),
      fading(new Fading[kMaxFading]),
      scratch(new double[2 * kScratchFrames]) {
    for (int32_t i = 0; i < capacity; ++i) freeList[i] = capacity - 1 - i;
    freeCount = capacity;
    activeCount = 0;
    // From the clock, and apart from every other engine made in this process (engines made in
    // the same second would otherwise draw the same grains): the k-th engine adds k steps of the
    // golden-ratio increment, which lands consecutive engines far apart.
    static std::atomic<uint32_t> made{0};
    const uint32_t clock = static_cast<uint32_t>(std::time(nullptr));
    randState = static_cast<int32_t>(clock + made.fetch_add(1u) * 0x9E3779B9u);
    maskState = static_cast<uint32_t>(randState);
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
void zonGranulator::setLength(double ms) {
    grainLength.exchange(std::isnan(ms) ? 0.0 : std::fabs(ms) * 0.001);
    lengthMode.exchange(0.0);  // a length in milliseconds again, in place of a duty cycle or cycles
}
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

bool zonGranulator::setBurst(int32_t on, int32_t off) {
    if (on < 0 || off < 0) return false;
    pendingBurst.exchange(static_cast<uint64_t>(on) << 32 | static_cast<uint32_t>(off));
    return true;
}

void zonGranulator::setMask(double p) {
    if (!std::isnan(p)) maskProbability.exchange(p < 0.0 ? 0.0 : std::fmin(p, 1.0));
}

bool zonGranulator::setGainMask(const double* values, int32_t count) {
    if (count < 0 || count > kMaxMaskValues) return false;
    MaskTable table;
    for (int32_t k = 0; k < count; ++k) {
        if (!std::isfinite(values[k])) return false;
        table.values[k] = values[k];
    }
    table.count = count;
    gainMask.publish(table);
    return true;
}

bool zonGranulator::setChannelMask(const double* values, int32_t count) {
    if (count < 0 || count > kMaxMaskValues) return false;
    MaskTable table;
    for (int32_t k = 0; k < count; ++k) {
        if (!(values[k] >= 0.0 && values[k] <= 1.0)) return false;
        table.values[k] = values[k];
    }
    table.count = count;
    channelMask.publish(table);
    return true;
}

bool zonGranulator::sync(int32_t mode) {
    if (static_cast<uint32_t>(mode) > 2u) return false;
    syncMode.exchange(mode);
    return true;
}

bool zonGranulator::setSteal(int32_t mode) { return acceptFlag(stealing, mode); }
bool zonGranulator::setNormalize(int32_t mode) { return acceptFlag(normalizing, mode); }

zonGranulator::Stats zonGranulator::stats() {
    Stats s;
    s.sounding = reportedActive.load();
    s.most = publishedMost.load();
    const int64_t dropped = publishedDropped.load();
    const int64_t stolen = publishedStolen.load();
    s.dropped = dropped - reportedDropped.exchange(dropped);
    s.stolen = stolen - reportedStolen.exchange(stolen);
    statsEpoch.fetch_add(1u);  // the audio side starts counting the most at once again
    return s;
}

zonGranulator::Totals zonGranulator::totals() const { return {publishedDropped.load(), publishedStolen.load()}; }

double zonGranulator::nextMaskDraw() {
    // splitmix64: any state, 0 included, gives a full-period stream
    uint64_t z = (maskState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1p-53;  // [0, 1)
}

void zonGranulator::takeMasks() {
    const uint64_t burst = pendingBurst.exchange(kNoBurst);
    if (burst != kNoBurst) {
        burstOn = static_cast<uint32_t>(burst >> 32);
        burstOff = static_cast<uint32_t>(burst);
        burstPosition = 0;
    }
    if (gainMask.take()) gainPosition = 0;
    if (channelMask.take()) channelPosition = 0;
}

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
    positionOf[g] = activeCount;
    activeList[activeCount] = g;
    ++activeCount;
    older[g] = newest;
    newer[g] = -1;
    if (newest >= 0) {
        newer[newest] = g;
    } else {
        oldest = g;
    }
    newest = g;
    if (activeCount > most) most = activeCount;
    if (onsetOut != nullptr) onsetOut[grain.startOffset] += 1.0;
}

void zonGranulator::retire(int32_t position) {
    int32_t g = activeList[position];
    --activeCount;
    const int32_t moved = activeList[activeCount];
    activeList[position] = moved;
    positionOf[moved] = position;
    const int32_t o = older[g];
    const int32_t n = newer[g];
    if (o >= 0) {
        newer[o] = n;
    } else {
        oldest = n;
    }
    if (n >= 0) {
        older[n] = o;
    } else {
        newest = o;
    }
    freeList[freeCount] = g;
    ++freeCount;
}

namespace {

// The stream that spawnGrain draws its grains around: the interval and length of a grain drawn
// with no deviation; for random rates the mean of the intervals as the scheduler truncates them,
// and the width of an even spread with their variance (sqrt(12) standard deviations), from 32
// evenly spaced draws.
zonGranulator::Stream streamOf(double rate0, double dens, double rndDens, double length, double rndLen, double mode,
                               int64_t now) {
    zonGranulator::Stream s{0.0, 0.0, 0.0, 0.0, std::fabs(rndLen), dens, now};
    const double spread = std::fabs(rndDens);
    const auto truncated = [rate0](double rate) {
        if (!(rate > 0.001)) rate = 0.001;
        const double x = std::floor(rate0 / rate);
        return x < 1.0 ? 1.0 : x;
    };
    if (spread > 0.0) {
        constexpr int32_t kDraws = 32;
        double sum = 0.0, square = 0.0;
        for (int32_t k = 0; k < kDraws; ++k) {
            const double b = (2.0 * k + 1.0) / kDraws - 1.0;
            const double x = truncated(b * (spread * dens) + dens);
            sum += x;
            square += x * x;
        }
        s.interval = sum / kDraws;
        const double variance = square / kDraws - s.interval * s.interval;
        s.intervalWidth = variance > 0.0 ? std::sqrt(12.0 * variance) : 0.0;
    } else {
        s.interval = truncated(dens);
    }
    if (mode == 0.0) {
        s.frames = length * rate0;
    } else if (mode > 0.0) {
        s.frames = mode * s.interval;
    } else {
        s.cycles = -mode;
    }
    return s;
}

}  // namespace

void zonGranulator::spawnGrain(int32_t offset) {
    const double rate0 = sampleRate.load(std::memory_order_relaxed);
    const double w = width.load(std::memory_order_relaxed);
    const double length = grainLength.load(std::memory_order_relaxed);
    const double dens = density.load(std::memory_order_relaxed);
    const double rndLen = rndLength.load(std::memory_order_relaxed);
    const double rndDens = rndDensity.load(std::memory_order_relaxed);
    const double mode = lengthMode.load(std::memory_order_relaxed);

    // all three draws happen whether or not the grain starts
    const double u = nextUnipolar();
    const double b1 = nextBipolar();
    const double b2 = nextBipolar();

    // The masks count this emission whatever becomes of its grain; the probability draws from a
    // stream of its own, so that the grains that sound are those of the unmasked timetable.
    bool muted = false;
    if (burstOff > 0) {
        muted = burstPosition >= burstOn;
        if (++burstPosition >= burstOn + burstOff) burstPosition = 0;
    }
    const double probability = maskProbability.load(std::memory_order_relaxed);
    if (probability > 0.0 && nextMaskDraw() < probability) muted = true;
    const MaskTable& gains = gainMask.current();
    double maskGain = 1.0;
    if (gains.count > 0) {
        maskGain = gains.values[gainPosition];
        if (++gainPosition >= gains.count) gainPosition = 0;
        if (maskGain == 0.0) muted = true;
    }
    const MaskTable& positions = channelMask.current();
    double maskPosition = -1.0;
    if (positions.count > 0) {
        maskPosition = positions.values[channelPosition];
        if (++channelPosition >= positions.count) channelPosition = 0;
    }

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

    if (mode == 0.0) {
        currentLength = b1 * (rndLen * length) + length;
    } else if (mode > 0.0) {
        const double base = mode * static_cast<double>(interval) / rate0;  // a duty cycle
        currentLength = b1 * (rndLen * base) + base;
    }

    Grain t;
    t.startOffset = offset;  // the voice may place the grain by where in the block it starts
    const bool sounds = initGrain(t);
    // drawn after the grain's other draws, and only while a width is set, so that the draws of
    // every other setting stay as they are
    const double spread = rndLevel.load(std::memory_order_relaxed);
    const double gain = spread > 0.0 ? std::pow(10.0, nextBipolar() * spread * 0.05) : 1.0;
    if (!sounds) return;

    if (mode < 0.0) {
        const double base = -mode * cycleFrames(t) / rate0;  // periods of the grain's frequency
        currentLength = b1 * (rndLen * base) + base;
    }

    const double frames = currentLength * rate0;
    // shorter than one frame, or not a number; or infinite, which would give a step of 0 and a
    // grain that never ends
    if (!(frames >= 1.0 && frames < std::numeric_limits<double>::infinity())) return;

    t.amplitude = level.load(std::memory_order_relaxed);
    if (spread > 0.0) t.amplitude = t.amplitude * gain;
    if (normalizing.load(std::memory_order_relaxed)) {
        const double overlap = frames / x;  // grains expected to sound at once
        double correction = 1.0;
        if (overlap > 1.0) {
            double c = coherence(streamOf(rate0, dens, rndDens, length, rndLen, mode, framesDone + offset));
            if (std::isnan(c)) c = 1.0;  // nothing told: as uncorrelated grains
            t.amplitude = t.amplitude / std::sqrt(overlap);
            // where the grains all but cancel, the level rises by at most kMostNormalGain
            constexpr double kLeast = 1.0 / (kMostNormalGain * kMostNormalGain);
            const double least = kLeast / overlap;
            if (c != 1.0) correction = 1.0 / std::sqrt(c > least ? c : least);
        }
        // Grains raised for a cancellation that this grain's settings no longer give would sound
        // without the grains they cancelled against: the gain on the whole stream comes down
        // with the new grain, the sounding grains with it.
        setNormalTarget(offset, correction);
    }
    if (gains.count > 0) t.amplitude = t.amplitude * maskGain;
    t.progressStep = 1.0 / frames;
    t.startOffset = offset;
    t.progress = 0.0;

    if (maskPosition >= 0.0) {
        t.gainLeft = 1.0 - maskPosition;
        t.gainRight = maskPosition;
    } else if (manualPanning.load(std::memory_order_relaxed)) {
        t.gainLeft = 1.0 - w;
        t.gainRight = w;
    } else {
        const double q = u * w;
        t.gainLeft = (1.0 - w) + q;
        t.gainRight = 1.0 - q;
    }

    if (muted) return;
    if (freeCount == 0 || activeCount >= maxActive.load(std::memory_order_relaxed)) {
        if (!stealing.load(std::memory_order_relaxed) || activeCount == 0) {
            ++droppedTotal;
            return;
        }
        steal(offset);
    }
    take(t);
}

// The oldest sounding grain leaves the pool for a fading slot, where it goes on sounding from
// `offset` of this block under a half-cosine fade of kStealFadeSeconds.
void zonGranulator::steal(int32_t offset) {
    Fading* slot = nullptr;
    if (fadingCount < kMaxFading) {
        slot = &fading[fadingCount++];
    } else {
        // every slot fades: the grain nearest the end of its fade is cut
        int64_t least = INT64_MAX;
        for (int32_t k = 0; k < kMaxFading; ++k) {
            const Fading& f = fading[k];
            const int64_t left =
                static_cast<int64_t>(f.fadeLength) - f.fadeDone - (offset > f.fadeStart ? offset - f.fadeStart : 0);
            if (left < least) {
                least = left;
                slot = &fading[k];
            }
        }
    }
    const int32_t g = oldest;
    const double fadeFrames = kStealFadeSeconds * sampleRate.load(std::memory_order_relaxed);
    slot->grain = grains[g];
    slot->fadeStart = offset;
    slot->fadeDone = 0;
    slot->fadeLength = fadeFrames > 1.0 ? static_cast<int32_t>(fadeFrames) : 1;
    retire(positionOf[g]);
    ++stolenTotal;
}

void zonGranulator::renderFading(double* left, double* right, int32_t frames) {
    double* const scratchLeft = scratch.get();
    double* const scratchRight = scratch.get() + kScratchFrames;
    const double pi = 3.14159265358979323846;
    int32_t k = 0;
    while (k < fadingCount) {
        Fading& f = fading[k];
        Grain& grain = f.grain;
        const int32_t start = grain.startOffset;
        grain.startOffset = 0;
        // the fade reaches 0 at this frame of the block
        const int64_t end = static_cast<int64_t>(f.fadeStart) + (f.fadeLength - f.fadeDone);
        const int32_t stop = end < frames ? static_cast<int32_t>(end) : frames;
        bool sounding = true;
        for (int32_t p = start; p < stop && sounding;) {
            const int32_t n = stop - p < kScratchFrames ? stop - p : kScratchFrames;
            for (int32_t i = 0; i < n; ++i) {
                scratchLeft[i] = 0.0;
                scratchRight[i] = 0.0;
            }
            sounding = renderGrain(grain, scratchLeft, scratchRight, n);
            for (int32_t i = 0; i < n; ++i) {
                const int32_t at = p + i;
                double gain = 1.0;
                if (at >= f.fadeStart) {
                    const double into = static_cast<double>(at - f.fadeStart + f.fadeDone) / f.fadeLength;
                    gain = 0.5 + 0.5 * std::cos(pi * into);
                }
                left[at] += scratchLeft[i] * gain;
                right[at] += scratchRight[i] * gain;
            }
            p += n;
        }
        f.fadeDone += frames > f.fadeStart ? frames - f.fadeStart : 0;
        f.fadeStart = 0;
        if (!sounding || f.fadeDone >= f.fadeLength) {
            fading[k] = fading[--fadingCount];
        } else {
            ++k;
        }
    }
}

int32_t zonGranulator::findEdges(int32_t frames) {
    int32_t count = 0;
    bool high = syncHigh;
    for (int32_t i = 0; i < frames; ++i) {
        const bool now = syncIn[i] > 0.0;
        if (now && !high && count < kMaxTriggersPerBlock) edges[count++] = i;
        high = now;
    }
    syncHigh = high;
    return count;
}

// The timetable: a grain every `interval` frames while running.
void zonGranulator::schedule(int32_t frames, bool on) {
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

// The timetable with the sync edges of this block, in time order. An edge starts a grain of its
// own alongside the timetable, which keeps its interval (soft), or restarts the timetable at
// that frame (hard: a timetable onset due at the same frame is that grain).
void zonGranulator::scheduleWithSync(int32_t frames, bool on, bool hard, int32_t edgeCount) {
    int32_t p = 0;
    int32_t e = 0;
    const uint32_t never = UINT32_MAX;
    while (p < frames) {
        const uint32_t remaining = static_cast<uint32_t>(frames - p);
        uint32_t wait = never;
        if (on) wait = interval > sinceLast + 1u ? interval - sinceLast - 1u : 0u;
        const uint32_t toEdge = e < edgeCount ? static_cast<uint32_t>(edges[e] - p) : never;
        const uint32_t step = wait < toEdge ? wait : toEdge;
        if (step >= remaining) {
            sinceLast += remaining;
            break;
        }
        p += static_cast<int32_t>(step);
        sinceLast += step;
        const bool onset = step == wait;
        const bool edge = step == toEdge;
        if (edge) ++e;
        if (edge && hard) {
            spawnGrain(p);
            sinceLast = 0;
        } else {
            if (onset) {
                spawnGrain(p);
                sinceLast = 0;
            }
            if (edge) {
                const uint32_t kept = interval;
                spawnGrain(p);
                interval = kept;
                if (!onset) sinceLast += 1u;
            }
        }
        p += 1;
    }
}

void zonGranulator::process(double* left, double* right, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        left[i] = 0.0;
        right[i] = 0.0;
    }
    if (onsetOut != nullptr) {
        for (int32_t i = 0; i < frames; ++i) onsetOut[i] = 0.0;
    }

    scale.refresh();
    const int64_t seedNow = pendingSeed.exchange(kNoSeed);
    if (seedNow != kNoSeed) {
        randState = static_cast<int32_t>(seedNow);
        maskState = static_cast<uint32_t>(randState);
    }
    takeMasks();
    const uint32_t epoch = statsEpoch.load(std::memory_order_relaxed);
    if (epoch != statsEpochSeen) {
        statsEpochSeen = epoch;
        most = activeCount;
    }

    int32_t requests = pendingTriggers.exchange(0);
    if (requests > kMaxTriggersPerBlock) requests = kMaxTriggersPerBlock;
    // A stream that stops leaves its last grains without the grains they cancelled against: the
    // stream's gain comes down as when a grain's settings no longer give the cancellation.
    const bool runs = running.load(std::memory_order_relaxed);
    if (wasRunning && !runs && normalizing.load(std::memory_order_relaxed)) setNormalTarget(0, 1.0);
    wasRunning = runs;
    for (int32_t k = 0; k < requests; ++k) spawnGrain(0);

    const bool on = running.load(std::memory_order_relaxed);

    if (frames > 0) {
        const int32_t mode = syncMode.load(std::memory_order_relaxed);
        if (mode != 0 && syncIn != nullptr) {
            scheduleWithSync(frames, on, mode == 2, findEdges(frames));
        } else {
            schedule(frames, on);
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
    if (fadingCount > 0 && frames > 0) renderFading(left, right, frames);
    if (normalizing.load(std::memory_order_relaxed)) {
        if (gainStepCount > 0 || normalGain != 1.0 || normalStage != 1.0) applyNormalGain(left, right, frames);
    } else {
        // off: the gain glides back to 1, and then the outputs are left as rendered
        gainStepCount = 0;
        normalTarget = 1.0;
        if (normalGain != 1.0 || normalStage != 1.0) applyNormalGain(left, right, frames);
    }

    reportedActive.store(activeCount, std::memory_order_relaxed);
    publishedDropped.store(droppedTotal, std::memory_order_relaxed);
    publishedStolen.store(stolenTotal, std::memory_order_relaxed);
    publishedMost.store(most, std::memory_order_relaxed);
    framesDone += frames;
}

void zonGranulator::setNormalTarget(int32_t offset, double target) {
    if (gainStepCount > 0 && gainSteps[gainStepCount - 1].offset == offset) {
        gainSteps[gainStepCount - 1].target = target;
    } else if (gainStepCount < kMaxGainSteps) {
        gainSteps[gainStepCount++] = {offset, target};
    } else {
        gainSteps[kMaxGainSteps - 1].target = target;  // more grains than steps: the last one's
    }
}

// The gain follows each target from the grain's offset on, through two one-pole stages (so that
// neither the gain nor its slope steps), faster when it falls than when it rises; within a
// millionth of a millionth of its target it takes the target, so that it settles exactly.
void zonGranulator::applyNormalGain(double* left, double* right, int32_t frames) {
    const double rate = sampleRate.load(std::memory_order_relaxed);
    const double fall = 1.0 - std::exp(-1.0 / (kNormalFallSeconds * rate));
    const double rise = 1.0 - std::exp(-1.0 / (kNormalRiseSeconds * rate));
    int32_t step = 0;
    for (int32_t i = 0; i < frames; ++i) {
        while (step < gainStepCount && gainSteps[step].offset <= i) normalTarget = gainSteps[step++].target;
        const double a = normalTarget < normalGain ? fall : rise;
        normalStage += a * (normalTarget - normalStage);
        normalGain += a * (normalStage - normalGain);
        if (std::fabs(normalGain - normalTarget) <= 1e-12 * normalTarget &&
            std::fabs(normalStage - normalTarget) <= 1e-12 * normalTarget) {
            normalGain = normalTarget;
            normalStage = normalTarget;
        }
        left[i] = left[i] * normalGain;
        right[i] = right[i] * normalGain;
    }
    while (step < gainStepCount) normalTarget = gainSteps[step++].target;  // a block of 0 frames
    gainStepCount = 0;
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
