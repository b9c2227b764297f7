// Four grains rendered side by side, one in each lane of a Quad.
//
// A grain on its own is bound by the latency of its running sums (progress and phase, one addition
// a sample each). Four grains' sums side by side keep each chain exactly as it is, in its own
// lane, and fill the time one chain waits for its last addition with the work of the others. Every
// lane takes the guarded step of renderFrame (RenderFrame.h), operation for operation, with
// selects where the step branches; the samples of each grain are then added into the outputs in
// the order of the group, so every output sample is the same sum, in the same order, as rendering
// the grains one after the other gives.
//
// A group holds only grains that start at the block's first frame and do not end within it, so
// that no lane needs an end test or a start offset (the engine renders the others on their own).
//
// The voice's lane type supplies, for Quads: startIncrement() and endIncrement() (as renderFrame's
// voices do), incrementAt(progress), advanced(phase, increment) (the
// phase plus the increment where the voice allows the advance, else the phase as it was) and
// value(phase, progress), each lane as the voice's scalar formula gives it.
//
// Included by the voices' sources, among them one compiled for AVX2 (see zon.cmake): like
// Lanes.h, everything here is in an anonymous namespace.
#pragma once

#include "Grain.h"
#include "Lanes.h"
#include "RenderFrame.h"

#include <cmath>
#include <cstdint>

namespace zon {
namespace {

// Frames rendered into the group's own buffers before they are added into the outputs.
constexpr int32_t kGroupChunk = 64;

// What f gives for each of up to four grains, as lanes; missing grains repeat the first, whose
// lanes are computed and never used.
template <class F>
Quad lanesOf(Grain* const* grains, int32_t count, F f) {
    const Grain& first = *grains[0];
    return Quad(f(first), f(count > 1 ? *grains[1] : first), f(count > 2 ? *grains[2] : first),
                f(count > 3 ? *grains[3] : first));
}
// One field of up to four grains as lanes.
inline Quad lanesOf(Grain* const* grains, int32_t count, double Grain::*field) {
    return lanesOf(grains, count, [field](const Grain& g) { return g.*field; });
}

// The phase after the guarded step's wrap, each lane as renderFrame wraps it: a phase of at
// least 1 loses 1, one below 0 gains 1, and one still outside [0, 1) is reduced with floor (or
// set to 0 where even that fails), which only a huge or non-finite phase needs.
inline Quad wrapPhase(Quad phase) {
    const Quad one(1.0);
    const Quad wrapped = select(phase >= one, phase - one, select(phase < Quad(0.0), phase + one, phase));
    if (((wrapped >= Quad(0.0)) & (wrapped < one)).all()) return wrapped;
    alignas(32) double lanes[kQuadLanes];
    wrapped.store(lanes);
    for (double& p : lanes) {
        if (!(p >= 0.0 && p < 1.0)) {
            p = p - std::floor(p);
            if (!(p >= 0.0 && p < 1.0)) p = 0.0;
        }
    }
    return Quad::load(lanes);
}

// Adds the group's products of one channel into the outputs: at each frame, lane 0 first.
inline void addLanes(const double* products, double* out, int32_t frames, int32_t count) {
    int32_t k = 0;
#if defined(ZON_AVX2)
    // Four frames at a time: the four frames' lanes turned into each lane's four frames, which
    // are then added into the four outputs one lane after the other.
    for (; k + 4 <= frames; k += 4) {
        const double* p = products + k * kQuadLanes;
        const __m256d r0 = _mm256_load_pd(p);
        const __m256d r1 = _mm256_load_pd(p + 4);
        const __m256d r2 = _mm256_load_pd(p + 8);
        const __m256d r3 = _mm256_load_pd(p + 12);
        const __m256d a01 = _mm256_unpacklo_pd(r0, r1);  // lane 0 of frames 0 and 1, lane 2 of both
        const __m256d b01 = _mm256_unpackhi_pd(r0, r1);  // lanes 1 and 3
        const __m256d a23 = _mm256_unpacklo_pd(r2, r3);
        const __m256d b23 = _mm256_unpackhi_pd(r2, r3);
        __m256d sum = _mm256_loadu_pd(out + k);
        sum = _mm256_add_pd(_mm256_permute2f128_pd(a01, a23, 0x20), sum);
        if (count > 1) sum = _mm256_add_pd(_mm256_permute2f128_pd(b01, b23, 0x20), sum);
        if (count > 2) sum = _mm256_add_pd(_mm256_permute2f128_pd(a01, a23, 0x31), sum);
        if (count > 3) sum = _mm256_add_pd(_mm256_permute2f128_pd(b01, b23, 0x31), sum);
        _mm256_storeu_pd(out + k, sum);
    }
#endif
    for (; k < frames; ++k) {
        const double* p = products + k * kQuadLanes;
        double sum = out[k];
        for (int32_t j = 0; j < count; ++j) sum = p[j] + sum;
        out[k] = sum;
    }
}

// The number of samples, at most `left`, that every lane may render in a fast run: the lane
// sums as renderFrame's fastRunLength bounds them (see there), the smallest over the lanes. Only
// lanes whose increments stay below kFastIncrementLimit, which every voice allows, and whose phase
// is inside [0, 1) may run fast; the progress needs no bound, as no grain of a group ends in the
// block.
template <class Lanes>
int32_t groupFastRunLength(const Lanes& voice, Quad phase, int32_t count, int32_t left) {
    const Quad start = voice.startIncrement();
    const Quad end = voice.endIncrement();
    const Quad one(1.0);
    alignas(32) double lanes[4][kQuadLanes];
    start.store(lanes[0]);
    end.store(lanes[1]);
    phase.store(lanes[2]);
    (one - phase).store(lanes[3]);
    double limit = static_cast<double>(left) + 2.0;
    for (int32_t j = 0; j < count; ++j) {
        const double startSize = std::fabs(lanes[0][j]);
        const double endSize = std::fabs(lanes[1][j]);
        const double maxSize = startSize > endSize ? startSize : endSize;  // NaN stays NaN
        const double p = lanes[2][j];
        if (!(maxSize < kFastIncrementLimit && p >= 0.0 && p < 1.0)) return 0;
        if (!(maxSize > 0.0)) continue;
        const bool canRise = lanes[0][j] > 0.0 || lanes[1][j] > 0.0;
        const bool canFall = lanes[0][j] < 0.0 || lanes[1][j] < 0.0;
        const double rise = lanes[3][j];
        const double headroom = canRise && canFall ? (p > rise ? rise : p) : canRise ? rise : p;
        const double steps = headroom / (maxSize + kRoundingAllowance);
        limit = steps < limit ? steps : limit;
    }
    limit -= 2.0;
    if (!(limit > 0.0)) return 0;
    return static_cast<double>(left) <= limit ? left : static_cast<int32_t>(limit);
}

// Renders `count` (1 to 4) grains, none of which ends within `frames`, into the blocks, adding to
// what is there as renderFrame would one grain after the other, in their order. Like renderFrame,
// fast runs (no advance guard, no wrap) alternate with a few guarded steps.
template <class Lanes>
void renderGroup(const Lanes& voice, Grain* const* grains, int32_t count, double* outLeft, double* outRight,
                 int32_t frames) {
    Quad phase = lanesOf(grains, count, &Grain::phase);
    Quad progress = lanesOf(grains, count, &Grain::progress);
    const Quad progressStep = lanesOf(grains, count, &Grain::progressStep);
    const Quad amplitude = lanesOf(grains, count, &Grain::amplitude);
    const Quad gainLeft = lanesOf(grains, count, &Grain::gainLeft);
    const Quad gainRight = lanesOf(grains, count, &Grain::gainRight);

    alignas(32) double left[kGroupChunk * kQuadLanes];
    alignas(32) double right[kGroupChunk * kQuadLanes];
    const auto store = [&](int32_t k) {
        const Quad value = voice.value(phase, progress) * amplitude;
        (value * gainLeft).store(left + k * kQuadLanes);
        (value * gainRight).store(right + k * kQuadLanes);
    };
    for (int32_t start = 0; start < frames; start += kGroupChunk) {
        const int32_t n = frames - start < kGroupChunk ? frames - start : kGroupChunk;
        int32_t k = 0;
        while (k < n) {
            const int32_t fastEnd = k + groupFastRunLength(voice, phase, count, n - k);
            for (; k < fastEnd; ++k) {
                progress = progress + progressStep;
                phase = phase + voice.incrementAt(progress);
                store(k);
            }
            const int32_t guardedEnd = n - k > kGuardedSteps ? k + kGuardedSteps : n;
            for (; k < guardedEnd; ++k) {
                progress = progress + progressStep;
                phase = wrapPhase(voice.advanced(phase, voice.incrementAt(progress)));
                store(k);
            }
        }
        addLanes(left, outLeft + start, n, count);
        addLanes(right, outRight + start, n, count);
    }

    alignas(32) double phases[kQuadLanes];
    alignas(32) double progresses[kQuadLanes];
    phase.store(phases);
    progress.store(progresses);
    for (int32_t j = 0; j < count; ++j) {
        grains[j]->phase = phases[j];
        grains[j]->progress = progresses[j];
    }
}

}  // namespace
}  // namespace zon
