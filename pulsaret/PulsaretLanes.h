// Pulsarets side by side (see GrainGroup.h): the voice's formulas for lanes, each lane as the
// scalar frame in zonPulsaret.cpp computes it. Built three times, for the baseline instruction set in
// zonPulsaret.cpp, for AVX2 in zonPulsaretAvx2.cpp and for AVX-512 in zonPulsaretAvx512.cpp; the voice
// picks one when it is made.
#pragma once

#include "BufferView.h"
#include "Grain.h"
#include "Realtime.h"
#include "GrainGroup.h"
#include "PulsaretFormula.h"
#include "simd/GroupDispatch.h"
#include "simd/TableReads.h"

#include <cmath>

namespace zon {

// What a group of pulsarets reads in one block.
struct PulsaretTables {
    const BufferView& wave1;
    const BufferView& windowing;
    const BufferView& wave2;
    bool interpolate;
};

// The group renders of the pulsar voice, one per lane set (see GroupDispatch.h): baseline in
// zonPulsaret.cpp, avx2 in zonPulsaretAvx2.cpp, avx512 in zonPulsaretAvx512.cpp.
struct PulsaretGroups {
    using Tables = PulsaretTables;
    static void baseline(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                         int32_t frames) ZON_NONBLOCKING;
    static void avx2(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                     int32_t frames) ZON_NONBLOCKING;
    static void avx512(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                       int32_t frames) ZON_NONBLOCKING;
};

namespace {

// Both waves at one phase, for one value or for lanes: one read where they are one table
// (SameWave), one index for both where they have one frame count (sameGrid).
template <class Read, bool SameWave, class Value>
void readWaves(const Table& wave1, const Table& wave2, bool sameGrid, Value phase, Value& a, Value& b) {
    if (SameWave) {
        a = Read::read(wave1, phase);
        b = a;
    } else if (sameGrid) {
        Read::readPair(wave1, wave2, phase, a, b);
    } else {
        a = Read::read(wave1, phase);
        b = Read::read(wave2, phase);
    }
}

// SameWave: both waves are one table, read once (on the pulsar cloud, 22 % fewer instructions per
// grain-sample under callgrind than reading it twice). Steady: no lane has glisson, and every
// progress and step is finite, so that every increment is the lane's `increment` (as the scalar
// frame's Steady; with eight lanes, 7 % less time on the pulsar cloud benchmark and 11 % less on
// its morphing form).
template <class ReadType, bool SameWave, bool Steady>
struct PulsaretLanes {
    using Read = ReadType;
    // (no waveRuns: a pulsaret's phase moves through its wave too fast for runs)
#if defined(ZON_AVX512)
    // Where one index serves both waves, the reads can be placed a row at a time and made later.
    bool placesWave() const { return SameWave || sameGrid; }
    void placeWave(Wide phase, int32_t* index, double* frac) const { Read::place(wave1, phase, index, frac); }
    Wide wavePlaced(const int32_t* index, const double* frac) const {
        const Wide a = Read::readPlaced(wave1, index, frac);
        const Wide b = SameWave ? a : Read::readPlaced(wave2, index, frac);
        return pulsaret::mix(a, b, keep, morph);
    }
#endif
    Wide increment, glisson, attack, attackScale, decayScale, holdEnd, morph, keep;
    Table wave1;
    Table windowing;
    Table wave2;
    bool sameGrid;  // the waves have the same frame count: one index serves both
    Wide heldWindow;

    PulsaretLanes(const PulsaretTables& t, const GrainLanes& g)
        : increment(g.increment),
          glisson(g.glisson),
          attack(g.attack),
          attackScale(Wide(0.5) / g.attack),
          decayScale(Wide(0.5) / g.decay),
          holdEnd(g.attack + g.sustain),
          morph(g.morph),
          keep(Wide(1.0) - morph),
          wave1(t.wave1),
          windowing(t.windowing),
          wave2(t.wave2),
          sameGrid(t.wave1.frameCount == t.wave2.frameCount),
          heldWindow(t.windowing.usable() ? Read::read(windowing, 0.5) : 0.0) {
        attack.store(attackOf);
        attackScale.store(attackScaleOf);
        holdEnd.store(holdEndOf);
        decayScale.store(decayScaleOf);
    }

    Wide startIncrement() const { return increment; }
    Wide endIncrement() const { return pulsaret::endIncrement(glisson, increment); }
    Wide incrementAt(Wide progress) const {
        if (Steady) return increment;
        return pulsaret::incrementAt(glisson, increment, progress);
    }
    Wide advanced(Wide phase, Wide inc) const { return select(pulsaret::advances(inc), phase + inc, phase); }

    // the mix of the two waves at each lane's phase
    Wide wave(Wide phase) const {
        Wide a;
        Wide b;
        readWaves<Read, SameWave>(wave1, wave2, sameGrid, phase, a, b);
        return pulsaret::mix(a, b, keep, morph);
    }
    // the window at each lane's progress
    Wide window(Wide progress) const {
        WideMask holds;
        const Wide fraction = windowFractionWith(progress, attack, attackScale, holdEnd, decayScale, holds);
        return select(holds, heldWindow, Read::read(windowing, fraction));
    }
    // where one lane's grain reads its window at each of the progresses
    Wide windowFraction(int32_t lane, Wide progress, WideMask& holds) const {
        return windowFractionWith(progress, Wide(attackOf[lane]), Wide(attackScaleOf[lane]), Wide(holdEndOf[lane]),
                                  Wide(decayScaleOf[lane]), holds);
    }

private:
    // the attack's and the decay's positions selected as the frame picks its segment; a
    // position below 0 or NaN reads at 0 (as pulsaret::windowAt reads it)
    Wide windowFractionWith(Wide progress, Wide attackAt, Wide attackScaleAt, Wide holdEndAt, Wide decayScaleAt,
                            WideMask& holds) const {
        const WideMask inAttack = pulsaret::inAttack(attackAt, progress);
        holds = pulsaret::beforeDecay(holdEndAt, progress).unless(inAttack);
        const Wide position = select(inAttack, pulsaret::attackPosition(attackScaleAt, progress),
                                     pulsaret::decayPosition(decayScaleAt, progress));
        return zeroUnlessNonNegative(position);
    }

    alignas(64) double attackOf[kWideLanes];
    alignas(64) double attackScaleOf[kWideLanes];
    alignas(64) double holdEndOf[kWideLanes];
    alignas(64) double decayScaleOf[kWideLanes];
};

template <class Read, bool SameWave>
void renderPulsaretGroupOf(const PulsaretTables& t, Grain* const* grains, int32_t count, double* left, double* right,
                           int32_t frames) {
    const GrainLanes g(grains, count);
    // the lanes past `count` repeat the first grain, so every lane may be tested
    const Wide infinity(HUGE_VAL);
    const bool steady = ((g.glisson >= Wide(0.0)) & (Wide(0.0) >= g.glisson) & (g.progress < infinity) &
                         (Wide(-HUGE_VAL) < g.progress) & (g.progressStep < infinity) & (g.progressStep >= Wide(0.0)))
                            .all();
    if (steady) {
        renderGroup(PulsaretLanes<Read, SameWave, true>(t, g), g, grains, count, left, right, frames);
    } else {
        renderGroup(PulsaretLanes<Read, SameWave, false>(t, g), g, grains, count, left, right, frames);
    }
}

template <class Read>
void renderPulsaretGroupWith(const PulsaretTables& t, Grain* const* grains, int32_t count, double* left, double* right,
                             int32_t frames) {
    if (sameFrames(t.wave1, t.wave2)) {
        renderPulsaretGroupOf<Read, true>(t, grains, count, left, right, frames);
    } else {
        renderPulsaretGroupOf<Read, false>(t, grains, count, left, right, frames);
    }
}

inline void renderPulsaretGroup(const PulsaretTables& t, Grain* const* grains, int32_t count, double* left,
                                double* right, int32_t frames) {
    if (t.interpolate) {
        renderPulsaretGroupWith<Interpolated>(t, grains, count, left, right, frames);
    } else {
        renderPulsaretGroupWith<Truncated>(t, grains, count, left, right, frames);
    }
}

}  // namespace
}  // namespace zon
