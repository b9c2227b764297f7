// The per-grain render loop shared by every voice, and the two table reads. Included by the
// voices' .cpp files only.
#pragma once

#include "BufferView.h"
#include "Grain.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__) || defined(_M_X64)
#define ZON_SSE2 1
#include <emmintrin.h>
#endif

namespace zon {

// Two doubles side by side: two consecutive samples of a fast run. Every operation is the scalar
// IEEE operation applied to each lane on its own, so a lane holds exactly what a single sample
// would; with SSE2 one instruction serves both lanes.
struct Pair {
#ifdef ZON_SSE2
    __m128d lanes;
    explicit Pair(__m128d v) : lanes(v) {}
    Pair(double first, double second) : lanes(_mm_set_pd(second, first)) {}
    explicit Pair(double both) : lanes(_mm_set1_pd(both)) {}
    static Pair load(const double* p) { return Pair(_mm_loadu_pd(p)); }
    void store(double* p) const { _mm_storeu_pd(p, lanes); }
    double first() const { return _mm_cvtsd_f64(lanes); }
    double second() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(lanes, lanes)); }
    Pair operator+(Pair o) const { return Pair(_mm_add_pd(lanes, o.lanes)); }
    Pair operator-(Pair o) const { return Pair(_mm_sub_pd(lanes, o.lanes)); }
    Pair operator*(Pair o) const { return Pair(_mm_mul_pd(lanes, o.lanes)); }
#else
    double a, b;
    Pair(double first, double second) : a(first), b(second) {}
    explicit Pair(double both) : a(both), b(both) {}
    static Pair load(const double* p) { return Pair(p[0], p[1]); }
    void store(double* p) const { p[0] = a; p[1] = b; }
    double first() const { return a; }
    double second() const { return b; }
    Pair operator+(Pair o) const { return Pair(a + o.a, b + o.b); }
    Pair operator-(Pair o) const { return Pair(a - o.a, b - o.b); }
    Pair operator*(Pair o) const { return Pair(a * o.a, b * o.b); }
#endif
};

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
#ifdef ZON_SSE2
        // the compiler may turn the selects below back into branches; these are maxsd and minsd
        const __m128d low = _mm_max_sd(_mm_set_sd(position), _mm_setzero_pd());  // NaN gives 0
        return _mm_cvttsd_si32(_mm_min_sd(low, _mm_set_sd(top)));
#else
        const double low = position > 0.0 ? position : 0.0;  // NaN fails the test too
        return static_cast<int32_t>(low < top ? low : top);
#endif
    }
    double frame(int32_t index) const { return static_cast<double>(samples[index * stride]); }
#ifdef ZON_SSE2
    // indexAtBranchless for two positions at once, the indices in the two low lanes.
    __m128i indicesAt(Pair position) const {
        const __m128d low = _mm_max_pd(position.lanes, _mm_setzero_pd());  // NaN gives 0
        return _mm_cvttpd_epi32(_mm_min_pd(low, _mm_set1_pd(top)));
    }
    // The two indices out of the register: on 64-bit targets in one move and a shift, which is
    // cheaper than a shuffle and a second move.
    static void split(__m128i index, int32_t& first, int32_t& second) {
#if defined(__x86_64__) || defined(_M_X64)
        const uint64_t both = static_cast<uint64_t>(_mm_cvtsi128_si64(index));
        first = static_cast<int32_t>(both);
        second = static_cast<int32_t>(both >> 32);
#else
        first = _mm_cvtsi128_si32(index);
        second = _mm_cvtsi128_si32(_mm_shuffle_epi32(index, 1));
#endif
    }
    // Two frames side by side (widening a float to a double is exact, packed or not).
    Pair framePair(int32_t first, int32_t second) const {
        return Pair(_mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(samples + first * stride),
                                                 _mm_load_ss(samples + second * stride))));
    }
#endif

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
    // One table at two fractions, each lane as read(table, x) on its own.
    static Pair read(const Table& table, Pair x) {
#ifdef ZON_SSE2
        int32_t first;
        int32_t second;
        Table::split(table.indicesAt(Pair(table.length) * x), first, second);
        return table.framePair(first, second);
#else
        return Pair(read(table, x.a), read(table, x.b));
#endif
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
    // One table at two fractions, each lane as read(table, x) on its own: the lanes' index is the
    // one indexAt gives (see indicesAt), and the fraction is still taken from the unclamped position.
    static Pair read(const Table& table, Pair x) {
#ifdef ZON_SSE2
        const Pair position = Pair(table.length) * x;
        const __m128i index = table.indicesAt(position);
        const Pair frac = position - Pair(_mm_cvtepi32_pd(index));
        int32_t first;
        int32_t second;
        Table::split(index, first, second);
        const Pair here = table.framePair(first, second);
        const Pair next = table.framePair(first + 1 < table.frames ? first + 1 : 0,
                                        second + 1 < table.frames ? second + 1 : 0);
        return (next - here) * frac + here;
#else
        return Pair(read(table, x.a), read(table, x.b));
#endif
    }
};

inline double readTruncated(const BufferView& view, double x) { return Truncated::read(Table(view), x); }
inline double readInterpolated(const BufferView& view, double x) { return Interpolated::read(Table(view), x); }

// x if x >= 0, else 0 (NaN included; -0 stays -0), for one value or for each lane.
inline double zeroUnlessNonNegative(double x) { return x >= 0.0 ? x : 0.0; }
inline Pair zeroUnlessNonNegative(Pair x) {
#ifdef ZON_SSE2
    return Pair(_mm_and_pd(_mm_cmpge_pd(x.lanes, _mm_setzero_pd()), x.lanes));
#else
    return Pair(zeroUnlessNonNegative(x.a), zeroUnlessNonNegative(x.b));
#endif
}

// A voice's value for two samples, computed one sample after the other: for voices whose value
// does not lend itself to lanes.
template <class Read, class Voice>
Pair valueLaneByLane(const Voice& voice, Pair phase, Pair progress) {
    const double first = voice.template voiceValue<Read>(phase.first(), progress.first());
    const double second = voice.template voiceValue<Read>(phase.second(), progress.second());
    return Pair(first, second);
}

// The frame is inlined into each voice's render call even where it has grown past the compiler's
// own limit: only then are the voice's per-call constants values of the call that stay in
// registers, rather than fields behind a reference that every store to the outputs may have
// changed and that have to be loaded again.
#if defined(__GNUC__)
#define ZON_FRAME_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define ZON_FRAME_INLINE __forceinline
#else
#define ZON_FRAME_INLINE inline
#endif

// Increments below this size may run unguarded: the phase cannot cross [0, 1) unnoticed.
constexpr double kFastIncrementLimit = 0.0625;
// Guarded steps between two fast runs.
constexpr int32_t kGuardedSteps = 4;

// Pieces of a fast run. A voice whose formula takes several forms over a grain's life sets
// kPieces and supplies visitPiece(progress, f), which calls f(piece, holds): piece computes pairs
// in the form that applies at `progress` (as the voice's own pair formula would there), and
// holds(p) is true for a later progress p only while that form still applies (progress only grows
// in a fast run). The fast run keeps the pairs of one piece in a loop of their own, which carries
// only what that form needs. A voice without pieces is one piece throughout.
struct Always {
    bool operator()(double) const { return true; }
};
struct Below {
    double bound;
    bool operator()(double progress) const { return bound > progress; }
};
template <class Voice, class = void>
struct HasPieces : std::false_type {};
template <class Voice>
struct HasPieces<Voice, std::void_t<decltype(Voice::kPieces)>> : std::bool_constant<Voice::kPieces> {};

template <class Voice, class F>
void visitPiece(const Voice& voice, double progress, F&& f) {
    if constexpr (HasPieces<Voice>::value) {
        voice.visitPiece(progress, f);
    } else {
        f(voice, Always{});
    }
}

// Renders `count` samples of one grain into the blocks, adding to what is there. Voice supplies
// startIncrement(), endIncrement(), incrementAt(progress), advanceAllowed(increment) and
// voiceValue<Read>(phase, progress), for doubles and for Pairs (two samples side by side), and
// optionally pieces (see visitPiece). Returns false once the grain has reached the end of its life.
//
// Most samples go through fast runs: stretches shown in advance to keep progress below 1 and the
// phase inside [0, 1), so they need no end check, no advance guard and no wrap. They yield
// exactly what guarded steps would; `fastRuns` false renders guarded steps only, for comparison.
template <class Read, class Voice>
ZON_FRAME_INLINE bool renderFrame(const Voice& voice, Grain& grain, double* outLeft, double* outRight,
                                  int32_t count, bool fastRuns = true) {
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
            const int32_t end = i + n;
            // Two samples at a time, side by side: their progress and phase are advanced one
            // after the other exactly as single samples advance them, and each lane of the value
            // and of the outputs then goes through the single sample's own operations.
            const auto pair = [&](const auto& form) {
                const double progressFirst = progress + progressStep;
                const double phaseFirst = phase + voice.incrementAt(progressFirst);
                progress = progressFirst + progressStep;
                phase = phaseFirst + voice.incrementAt(progress);
                const Pair value = form.template voiceValue<Read>(Pair(phaseFirst, phase),
                                                                  Pair(progressFirst, progress)) *
                                   Pair(amplitude);
                (value * Pair(gainLeft) + Pair::load(outLeft + i)).store(outLeft + i);
                (value * Pair(gainRight) + Pair::load(outRight + i)).store(outRight + i);
            };
            while (end - i >= 2) {
                // the pairs that lie wholly in one piece, each tested on its later sample
                visitPiece(voice, progress + progressStep, [&](const auto& piece, auto holds) {
                    for (; end - i >= 2 && holds((progress + progressStep) + progressStep); i += 2) pair(piece);
                });
                // a pair that leaves the piece goes through the voice's own pair formula
                if (end - i >= 2) {
                    pair(voice);
                    i += 2;
                }
            }
            for (; i < end; ++i) {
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

}  // namespace zon
