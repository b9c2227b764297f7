// The per-grain render loop shared by every voice, and the two table reads. Included by the
// voices' .cpp files only.
#pragma once

#include "BufferView.h"
#include "Grain.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

// A view as one render call reads it: the frame count converted to a double once per call.
struct Table {
    const float* samples;
    int32_t frames;
    ptrdiff_t stride;
    double length;
    double top;  // the largest double below length: it truncates to the last frame

    explicit Table(const BufferView& view)
        : samples(view.samples), frames(view.frameCount), stride(view.channelCount),
          length(static_cast<double>(view.frameCount)), top(below(length)) {}

    // Truncates a position to a frame index clamped to the table. Positions at or past the end
    // give the last frame, negative ones (and NaN) the first; the range checks come before the
    // conversion so that no out-of-range double is ever converted.
    int32_t indexAt(double position) const {
        if (!(position >= 0.0)) return 0;
        return position < length ? static_cast<int32_t>(position) : frames - 1;
    }
    // The same index without a branch: the clamps are a max and a min (every position below
    // length is at most top, so it is kept as it is). Fewer instructions, but a longer chain from
    // the position to the load: it pays where little else follows the load.
    int32_t indexAtBranchless(double position) const {
#if defined(__SSE2__) || defined(_M_X64)
        // the compiler may turn the selects below back into branches; these are maxsd and minsd
        const __m128d low = _mm_max_sd(_mm_set_sd(position), _mm_setzero_pd());  // NaN gives 0
        return _mm_cvttsd_si32(_mm_min_sd(low, _mm_set_sd(top)));
#else
        const double low = position > 0.0 ? position : 0.0;  // NaN fails the test too
        return static_cast<int32_t>(low < top ? low : top);
#endif
    }
    double frame(int32_t index) const { return static_cast<double>(samples[index * stride]); }

    // The next double towards zero from a whole number of at least 1 (for a positive double,
    // the bit pattern less one); 0 for a table without frames, which is never read.
    static double below(double wholeNumber) {
        if (!(wholeNumber >= 1.0)) return 0.0;
        uint64_t bits;
        std::memcpy(&bits, &wholeNumber, sizeof bits);
        bits -= 1;
        double result;
        std::memcpy(&result, &bits, sizeof result);
        return result;
    }
};

// Channel 0 at a fraction x of the table (0 = first frame, 1 = the end).
struct Truncated {
    static double read(const Table& table, double x) {
        return table.frame(table.indexAtBranchless(table.length * x));
    }
    // Two tables of the same frame count at the same fraction: one index serves both, and the
    // results equal two separate reads.
    static void readPair(const Table& a, const Table& b, double x, double& valueA, double& valueB) {
        const int32_t index = a.indexAtBranchless(a.length * x);
        valueA = a.frame(index);
        valueB = b.frame(index);
    }
};

// Two-point interpolation; the neighbour of the last frame is the first frame, for every table.
struct Interpolated {
    static double read(const Table& table, double x) {
        const double position = table.length * x;
        const int32_t index = table.indexAt(position);
        const double here = table.frame(index);
        const double next = index + 1 < table.frames ? table.frame(index + 1) : table.frame(0);
        const double frac = position - static_cast<double>(index);
        return (next - here) * frac + here;
    }
    // Two tables of the same frame count at the same fraction: one index, neighbour and fraction
    // serve both, and the results equal two separate reads.
    static void readPair(const Table& a, const Table& b, double x, double& valueA, double& valueB) {
        const double position = a.length * x;
        const int32_t index = a.indexAt(position);
        const int32_t following = index + 1 < a.frames ? index + 1 : 0;
        const double frac = position - static_cast<double>(index);
        const double hereA = a.frame(index);
        const double hereB = b.frame(index);
        valueA = (a.frame(following) - hereA) * frac + hereA;
        valueB = (b.frame(following) - hereB) * frac + hereB;
    }
};

inline double readTruncated(const BufferView& view, double x) { return Truncated::read(Table(view), x); }
inline double readInterpolated(const BufferView& view, double x) { return Interpolated::read(Table(view), x); }

// Increments below this size may run unguarded: the phase cannot cross [0, 1) unnoticed.
constexpr double kFastIncrementLimit = 0.0625;
// Guarded steps between two fast runs.
constexpr int32_t kGuardedSteps = 4;

// Renders `count` samples of one grain into the blocks, adding to what is there. Voice supplies
// startIncrement(), endIncrement(), incrementAt(progress), advanceAllowed(increment) and
// voiceValue<Read>(phase, progress). Returns false once the grain has reached the end of its life.
//
// Most samples go through fast runs: stretches shown in advance to keep progress below 1 and the
// phase inside [0, 1), so they need no end check, no advance guard and no wrap. They yield
// exactly what guarded steps would; `fastRuns` false renders guarded steps only, for comparison.
template <class Read, class Voice>
bool renderFrame(const Voice& voice, Grain& grain, double* outLeft, double* outRight, int32_t count,
                 bool fastRuns = true) {
    double phase = grain.phase;
    double progress = grain.progress;
    const double progressStep = grain.progressStep;
    const double amplitude = grain.amplitude;
    const double gainLeft = grain.gainLeft;
    const double gainRight = grain.gainRight;

    const double startIncrement = voice.startIncrement();
    const double endIncrement = voice.endIncrement();
    const double startSize = std::fabs(startIncrement);
    const double endSize = std::fabs(endIncrement);
    // a NaN end increment must not be hidden by a finite start: it keeps maxIncrement NaN
    const double maxIncrement = startSize > endSize ? startSize : endSize;
    const bool canRise = startIncrement > 0.0 || endIncrement > 0.0;
    const bool canFall = startIncrement < 0.0 || endIncrement < 0.0;

    // eligibility is tested once per call, with the phase on entry: a later wrap does not
    // re-enable fast runs; every comparison fails on NaN
    const bool fastAllowed = fastRuns && maxIncrement < kFastIncrementLimit && progressStep > 0.0 &&
                             phase >= 0.0 && phase < 1.0;

    int32_t i = 0;
    while (i < count) {
        int32_t guardedEnd = count;
        if (fastAllowed) {
            double limit = (1.0 - progress) / progressStep;
            if (maxIncrement > 0.0) {
                double headroom;
                if (canRise && canFall) {
                    headroom = phase > 1.0 - phase ? 1.0 - phase : phase;
                } else if (canRise) {
                    headroom = 1.0 - phase;
                } else {
                    headroom = phase;
                }
                const double steps = headroom / maxIncrement;
                limit = steps < limit ? steps : limit;
            }
            limit -= 2.0;  // two samples of margin
            int32_t n = 0;
            if (limit > 0.0) {
                const int32_t left = count - i;
                n = static_cast<double>(left) <= limit ? left : static_cast<int32_t>(limit);
            }
            for (const int32_t end = i + n; i < end; ++i) {
                progress += progressStep;
                phase += voice.incrementAt(progress);
                const double value = voice.template voiceValue<Read>(phase, progress) * amplitude;
                outLeft[i] = value * gainLeft + outLeft[i];
                outRight[i] = value * gainRight + outRight[i];
            }
            guardedEnd = count - i > kGuardedSteps ? i + kGuardedSteps : count;
        }
        for (; i < guardedEnd; ++i) {
            progress += progressStep;
            if (progress >= 1.0) {
                // this sample is not written; the phase keeps its last advanced value
                grain.phase = phase;
                grain.progress = progress;
                return false;
            }
            const double increment = voice.incrementAt(progress);
            if (voice.advanceAllowed(increment)) phase += increment;
            if (phase >= 1.0) {
                phase -= 1.0;
            } else if (phase < 0.0) {
                phase += 1.0;
            }
            if (!(phase >= 0.0 && phase < 1.0)) {
                phase = phase - std::floor(phase);
                if (!(phase >= 0.0 && phase < 1.0)) phase = 0.0;
            }
            const double value = voice.template voiceValue<Read>(phase, progress) * amplitude;
            outLeft[i] = value * gainLeft + outLeft[i];
            outRight[i] = value * gainRight + outRight[i];
        }
    }

    grain.phase = phase;
    grain.progress = progress;
    return true;
}
