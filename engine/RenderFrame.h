// The per-grain render loop shared by every voice. Included by the voices' .cpp files only.
#pragma once

#include "BufferView.h"
#include "Grain.h"
#include "simd/Lanes.h"
#include "simd/TableReads.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zon {
namespace {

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

// What an output holds once a grain's sample (its value times its amplitude) is added at a
// channel's gain: for one sample, two side by side or a group's lanes, every path adds this way.
template <class V>
V addedInto(V scaled, V gain, V out) {
    return scaled * gain + out;
}

// The phase after a step's wrap, for one value or for lanes: a phase of at least 1 loses 1, one
// below 0 gains 1.
template <class V>
V wrapOnce(V phase) {
    return select(phase >= V(1.0), phase - V(1.0), select(phase < V(0.0), phase + V(1.0), phase));
}
// A phase still outside [0, 1) after wrapOnce, which only a huge or non-finite phase can be, is
// reduced with floor, or set to 0 where even that fails.
inline double wrapStray(double phase) {
    if (!(phase >= 0.0 && phase < 1.0)) {
        phase = phase - std::floor(phase);
        if (!(phase >= 0.0 && phase < 1.0)) phase = 0.0;
    }
    return phase;
}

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

// One grain's running state through a render call, and what stays constant over the call.
// Voice supplies startIncrement(), endIncrement(), incrementAt(progress), advanceAllowed(increment)
// and voiceValue<Read>(phase, progress), for doubles and for Pairs (two samples side by side), and
// optionally pieces (see visitPiece).
template <class Read, class Voice>
struct FrameRun {
    const Voice& voice;
    double phase;
    double progress;
    const double progressStep;
    const double amplitude;
    const double gainLeft;
    const double gainRight;
    double* const outLeft;
    double* const outRight;

    // One sample's value added into the outputs, as every path below adds it.
    void add(int32_t i, double value) {
        const double scaled = value * amplitude;
        outLeft[i] = addedInto(scaled, gainLeft, outLeft[i]);
        outRight[i] = addedInto(scaled, gainRight, outRight[i]);
    }
    void add(int32_t i, Pair value) {
        const Pair scaled = value * Pair(amplitude);
        addedInto(scaled, Pair(gainLeft), Pair::load(outLeft + i)).store(outLeft + i);
        addedInto(scaled, Pair(gainRight), Pair::load(outRight + i)).store(outRight + i);
    }
};

// What fast runs need to know of a voice's increments over the call: their largest size and the
// directions they may take, from the increments at the start and at the end of the grain (the
// increment moves monotonically between them).
struct IncrementRange {
    double maxSize;
    bool canRise;
    bool canFall;

    template <class Voice>
    explicit IncrementRange(const Voice& voice) {
        const double startIncrement = voice.startIncrement();
        const double endIncrement = voice.endIncrement();
        const double startSize = std::fabs(startIncrement);
        const double endSize = std::fabs(endIncrement);
        // a NaN end increment must not be hidden by a finite start: it keeps maxSize NaN
        maxSize = startSize > endSize ? startSize : endSize;
        canRise = startIncrement > 0.0 || endIncrement > 0.0;
        canFall = startIncrement < 0.0 || endIncrement < 0.0;
    }
};

// Every sum of the phase or of the progress that stays below 1 is rounded by at most half of
// 2^-53, the spacing of doubles just below 1. A bound on how far one sample can move either sum
// is therefore its exact step plus 2^-53: where the step is below that spacing, rounding alone
// can carry a sum further than the step itself.
constexpr double kRoundingAllowance = 0x1p-53;
// How many steps of at most `step` (plus kRoundingAllowance) a sum can take within `headroom`;
// a run stops kMarginSteps short of it (see fastRunLength).
template <class V>
V stepsWithin(V headroom, V step) {
    return headroom / (step + V(kRoundingAllowance));
}
constexpr double kMarginSteps = 2.0;

// The number of samples, at most `left`, that a fast run starting from the run's state may render:
// samples whose progress stays below 1 and whose phase stays inside [0, 1), so that they need no
// end test, no advance guard and no wrap.
//
// How far each sum can move is bounded per sample by its step (the progress step; the largest
// increment) plus kRoundingAllowance, and the run stops two such samples short of the bound. The
// two samples of margin absorb what the bound itself leaves out: the rounding of the division
// that computes it, and an increment that the voice's formula rounds a little above the larger of
// its start and end values; without them a run could end exactly on the edge (a phase of 1, a
// progress of 1) that guarded steps would have treated.
template <class Read, class Voice>
int32_t fastRunLength(const FrameRun<Read, Voice>& run, const IncrementRange& increments, int32_t left) {
    double limit = stepsWithin(1.0 - run.progress, run.progressStep);
    if (increments.maxSize > 0.0) {
        const double phase = run.phase;
        double headroom;
        if (increments.canRise && increments.canFall) {
            headroom = phase > 1.0 - phase ? 1.0 - phase : phase;
        } else if (increments.canRise) {
            headroom = 1.0 - phase;
        } else {
            headroom = phase;
        }
        const double steps = stepsWithin(headroom, increments.maxSize);
        limit = steps < limit ? steps : limit;
    }
    limit -= kMarginSteps;
    if (!(limit > 0.0)) return 0;
    return static_cast<double>(left) <= limit ? left : static_cast<int32_t>(limit);
}

// Renders samples i .. end-1 unguarded. The caller guarantees what fastRunLength shows: progress
// below 1 and a phase inside [0, 1) throughout, and increments below kFastIncrementLimit, which the
// voice must always allow: a fast run never asks advanceAllowed.
//
// Two samples at a time, side by side: their progress and phase are advanced one after the other
// exactly as single samples advance them, and each lane of the value and of the outputs then goes
// through the single sample's own operations.
template <class Read, class Voice>
ZON_FRAME_INLINE int32_t fastRun(FrameRun<Read, Voice>& run, int32_t i, int32_t end) {
    const Voice& voice = run.voice;
    const double progressStep = run.progressStep;
    const auto pair = [&](const auto& form) {
        const double progressFirst = run.progress + progressStep;
        const double phaseFirst = run.phase + voice.incrementAt(progressFirst);
        run.progress = progressFirst + progressStep;
        run.phase = phaseFirst + voice.incrementAt(run.progress);
        run.add(i, form.template voiceValue<Read>(Pair(phaseFirst, run.phase), Pair(progressFirst, run.progress)));
    };
    while (end - i >= 2) {
        // The pairs that lie wholly in one piece, each tested on its later sample. That sample's
        // progress is bracketed as the two additions that produce it are made, (progress + step)
        // + step, never progress + 2 × step: the test sees the very value the sample will have.
        visitPiece(voice, run.progress + progressStep, [&](const auto& piece, auto holds) {
            for (; end - i >= 2 && holds((run.progress + progressStep) + progressStep); i += 2) pair(piece);
        });
        // a pair that leaves the piece goes through the voice's own pair formula
        if (end - i >= 2) {
            pair(voice);
            i += 2;
        }
    }
    for (; i < end; ++i) {
        run.progress += progressStep;
        run.phase += voice.incrementAt(run.progress);
        run.add(i, voice.template voiceValue<Read>(run.phase, run.progress));
    }
    return i;
}

// Renders samples i .. end-1 as the grain's life defines them: the progress advances and ends
// the grain at 1 (that sample is not written; the phase keeps its last advanced value), the
// voice decides whether each increment applies, and the phase is wrapped back into [0, 1).
// Returns false when the grain ended.
template <class Read, class Voice>
ZON_FRAME_INLINE bool guardedSteps(FrameRun<Read, Voice>& run, int32_t i, int32_t end) {
    const Voice& voice = run.voice;
    double phase = run.phase;
    double progress = run.progress;
    bool alive = true;
    for (; i < end; ++i) {
        progress += run.progressStep;
        if (progress >= 1.0) {
            alive = false;
            break;
        }
        const double increment = voice.incrementAt(progress);
        if (voice.advanceAllowed(increment)) phase += increment;
        phase = wrapStray(wrapOnce(phase));
        run.add(i, voice.template voiceValue<Read>(phase, progress));
    }
    run.phase = phase;
    run.progress = progress;
    return alive;
}

// Renders `count` samples of one grain into the blocks, adding to what is there. Returns false
// once the grain has reached the end of its life.
//
// Most samples go through fast runs, each followed by a few guarded steps that carry the phase
// across a wrap; they yield exactly what guarded steps alone would. `fastRuns` false renders
// guarded steps only, for comparison.
template <class Read, class Voice>
ZON_FRAME_INLINE bool renderFrame(const Voice& voice, Grain& grain, double* outLeft, double* outRight, int32_t count,
                                  bool fastRuns = true) {
    FrameRun<Read, Voice> run{voice,           grain.phase,    grain.progress,  grain.progressStep,
                              grain.amplitude, grain.gainLeft, grain.gainRight, outLeft,
                              outRight};
    const IncrementRange increments(voice);
    // eligibility is tested once per call, with the phase on entry: a later wrap does not
    // re-enable fast runs; every comparison fails on NaN
    const bool fastAllowed = fastRuns && increments.maxSize < kFastIncrementLimit && run.progressStep > 0.0 &&
                             run.phase >= 0.0 && run.phase < 1.0;

    bool alive = true;
    int32_t i = 0;
    while (alive && i < count) {
        int32_t guardedEnd = count;
        if (fastAllowed) {
            i = fastRun(run, i, i + fastRunLength(run, increments, count - i));
            guardedEnd = count - i > kGuardedSteps ? i + kGuardedSteps : count;
        }
        alive = guardedSteps(run, i, guardedEnd);
        i = guardedEnd;
    }
    grain.phase = run.phase;
    grain.progress = run.progress;
    return alive;
}

}  // namespace
}  // namespace zon
