// The per-grain render loop shared by every voice. Included by the voices' .cpp files only.
#pragma once

#include "BufferView.h"
#include "Grain.h"
#include "Lanes.h"
#include "TableReads.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

}  // namespace
