// The pulsar voice's formula, for one grain (the frame, in zonPulsaret.cpp) and for pulsarets side
// by side (see GrainGroup.h), each lane as the frame computes it. The groups are built three times, for the baseline
// instruction set in zonPulsaret.cpp, for AVX2 in zonPulsaretAvx2.cpp and for AVX-512 in zonPulsaretAvx512.cpp; the
// voice picks one when it is made.
#pragma once

#include "BufferView.h"
#include "Grain.h"
#include "Realtime.h"
#include "GrainGroup.h"
#include "PulsaretFormula.h"
#include "simd/GroupDispatch.h"
#include "simd/TableReads.h"
#include "VoiceFormula.h"

#include <cmath>
#include <type_traits>

namespace zon {

// What a group of pulsarets reads in one block.
struct PulsaretTables {
    const BufferView& wave1;
    const BufferView& windowing;
    const BufferView& wave2;
    bool interpolate;
    // where both waves are one table, its frame pairs if the voice has made them for the block
    // (see FramePairs.h), else nullptr
    const double* wavePairs;
};

// The group renders of the pulsar voice, one per lane set (see GroupDispatch.h): baseline in
// zonPulsaret.cpp, avx2 in zonPulsaretAvx2.cpp, avx512 in zonPulsaretAvx512.cpp.
struct PulsaretGroups {
    using Tables = PulsaretTables;
    static GroupRender<Tables> baseline, avx2, avx512;
};

namespace {

// The window's shape over a pulsaret's life (see PulsaretFormula.h): read from 0 to its midpoint
// through the attack, held at its midpoint through the sustain, read from the midpoint to 1
// through the decay. Holds: false for grains without a sustain (see sustainless), whose window
// never holds, so that the lanes neither test for the sustain nor select the held value (on the
// pulsar cloud benchmark with eight lanes, where the window spans the whole grain, 5 % less
// time).
template <class V, bool Holds = true>
struct PulsaretWindow {
    static constexpr bool kHolds = Holds;
    V attack;
    V attackScale;  // 0.5 / attack
    V holdEnd;      // attack + sustain
    V decayScale;   // 0.5 / decay

    template <class Value>
    auto inAttack(Value progress) const {
        return pulsaret::inAttack(Value(attack), progress);
    }
    // where the window holds its midpoint
    template <class Value>
    auto holds(Value progress) const {
        return unless(pulsaret::beforeDecay(Value(holdEnd), progress), inAttack(progress));
    }
    // where it is read wherever it does not hold; a position below 0 (or NaN) reads at 0
    template <class Value>
    Value position(Value progress) const {
        return zeroUnlessNonNegative(either(
            inAttack(progress), [&] { return pulsaret::attackPosition(Value(attackScale), progress); },
            [&] { return pulsaret::decayPosition(Value(decayScale), progress); }));
    }
    // ... where it is read within the attack, and within the decay
    template <class Value>
    Value attackPosition(Value progress) const {
        return zeroUnlessNonNegative(pulsaret::attackPosition(Value(attackScale), progress));
    }
    template <class Value>
    Value decayPosition(Value progress) const {
        return zeroUnlessNonNegative(pulsaret::decayPosition(Value(decayScale), progress));
    }
    PulsaretWindow ofLane(int32_t j) const {
        return {laneOf(attack, j), laneOf(attackScale, j), laneOf(holdEnd, j), laneOf(decayScale, j)};
    }
};

// The pulsar voice's formula over the type V of its per-grain constants: a double for the single
// frame (RenderFrame.h), which computes values one sample at a time or two side by side as Pairs,
// or a Wide for a group's grains side by side (GrainGroup.h). See VoiceFormula.h.
//
// Steady: the grain (every lane) has no glisson, and its progress and step are finite, so that
// every increment of the call is `increment` (with eight lanes, 7 % less time on the pulsar cloud
// benchmark and 11 % less on its morphing form). SameWave: both waves are one table, read once (on
// the pulsar cloud, 22 % fewer instructions per grain-sample under callgrind than reading it
// twice); a type of its own, so that the loops carry neither the second table nor a test for it.
template <class V, class ReadType, bool Steady, bool SameWave, bool Sustains = true>
struct PulsaretVoice : VoiceValue<PulsaretVoice<V, ReadType, Steady, SameWave, Sustains>> {
    using Read = ReadType;
    using Shape = PulsaretWindow<V, Sustains>;
    // a pulsaret's phase moves through its wave too fast for its reads to lie close together
    static constexpr bool kCloseWaveReads = false;

    V increment;
    V glisson;
    V morph;
    V keep;  // 1 - morph
    Shape shape;
    Table wave1;
    Table windowing;
    Table wave2;
    bool sameGrid;  // the waves have the same frame count: one index serves both
    // Through the sustain the window is read at its midpoint on every sample; that read gives the
    // same value each time, so it is made once per call (not at all from an unusable view, which
    // only a call that renders nothing may come with).
    V heldWindow;

    // g: a Grain (V double) or a group's GrainLanes (V Wide); wavePairs: the frame pairs of w1,
    // made by the voice for a group's placed reads, where w2 is the same table
    template <class Grains>
    PulsaretVoice(const Grains& g, const BufferView& w1, const BufferView& win, const BufferView& w2,
                  const double* wavePairs = nullptr)
        : increment(g.increment),
          glisson(g.glisson),
          morph(g.morph),
          keep(V(1.0) - g.morph),
          shape{g.attack, V(0.5) / g.attack, g.attack + g.sustain, V(0.5) / g.decay},
          wave1(w1, wavePairs),
          windowing(win),
          wave2(w2, sameFrames(w1, w2) ? wavePairs : nullptr),
          sameGrid(w1.frameCount == w2.frameCount),
          heldWindow(V(win.usable() ? Read::read(windowing, 0.5) : 0.0)) {}

    V startIncrement() const { return increment; }
    V endIncrement() const { return pulsaret::endIncrement(glisson, increment); }
    V incrementAt(V progress) const {
        if (Steady) return increment;  // (0 × progress + 1) × increment, progress being finite
        return pulsaret::incrementAt(glisson, increment, progress);
    }
    bool advanceAllowed(double inc) const { return pulsaret::advances(inc); }
    V advanced(V phase, V inc) const { return select(pulsaret::advances(inc), phase + inc, phase); }

    // What is read where: the wave, the two wave tables at the phase, mixed (the reads `at` makes:
    // at the phase, or placed ahead of time by the group where one index serves both tables), and
    // the window (the shape above). Its value, window × wave, is VoiceValue's.
    bool wavePlaceable() const { return SameWave || sameGrid; }
    const Table& waveIndexTable() const { return wave1; }
    template <class Value, class Reads>
    Value waveFrom(const Reads& at) const {
        Value a;
        Value b;
        if (SameWave) {
            a = at.read(wave1);
            b = a;
        } else if (sameGrid) {
            at.readPair(wave1, wave2, a, b);
        } else {
            a = at.read(wave1);
            b = at.read(wave2);
        }
        return pulsaret::mix(a, b, Value(keep), Value(morph));
    }

    // The single frame's fast runs take the window's segments one at a time: within one, the
    // window is the one arm that the shape chooses there.
    enum Segment { kAttack, kSustain, kDecay };
    Segment segmentAt(double progress) const {
        return shape.inAttack(progress) ? kAttack : shape.holds(progress) ? kSustain : kDecay;
    }
    template <Segment S>
    Pair windowIn(Pair progress) const {
        if (S == kSustain) return Pair(heldWindow);
        return Read::read(windowing, S == kAttack ? shape.attackPosition(progress) : shape.decayPosition(progress));
    }
    static constexpr bool kPieces = true;
    template <Segment S>
    struct Piece {
        const PulsaretVoice& voice;
        template <class R>
        Pair voiceValue(Pair phase, Pair progress) const {
            return voice.value(voice.template windowIn<S>(progress), voice.wave(phase));
        }
    };
    // A growing progress that has left the attack or the sustain does not return to it, and
    // a segment whose bound is NaN is never chosen.
    template <class F>
    void visitPiece(double progress, F& f) const {
        switch (segmentAt(progress)) {
            case kAttack:
                f(Piece<kAttack>{*this}, Below{shape.attack});
                break;
            case kSustain:
                f(Piece<kSustain>{*this}, Below{shape.holdEnd});
                break;
            case kDecay:
                f(Piece<kDecay>{*this}, Always{});
                break;
        }
    }
};

// Whether every increment of a call is a grain's (every lane's) `increment`: without glisson,
// (glisson × progress + 1) × increment is exactly increment whenever progress is finite (0 ×
// progress is a zero, and a zero plus 1 is 1). The frame consults incrementAt only at a progress
// below 1 reached from the entry progress by adding the step, so a finite entry progress and a
// finite, non-negative step keep it finite. (Lanes past a group's count repeat its first grain,
// so every lane may be tested.)
template <class V>
bool steadyOver(V glisson, V progress, V progressStep) {
    const V infinity(HUGE_VAL);
    return allLanes((glisson >= V(0.0)) & (V(0.0) >= glisson) & (progress < infinity) & (V(-HUGE_VAL) < progress) &
                    (progressStep < infinity) & (progressStep >= V(0.0)));
}

// Whether no grain (no lane) has a sustain: where the hold would end (attack + sustain, as the
// window's shape computes it) is nowhere after the attack's end, or is NaN, so that no progress
// lies in the one and not in the other.
template <class V>
bool sustainless(V attack, V sustain) {
    return allLanes(notAbove(attack + sustain, attack));
}

// render(voice) with the voice type that fits the call's constant properties, for one grain
// (a Grain) or a group (its GrainLanes). Only a group takes a window without a sustain as a type
// of its own: the single frame's fast runs already take the window's segments one at a time.
template <class Read, class Grains, class F>
auto withPulsaretVoice(const Grains& g, const BufferView& w1, const BufferView& win, const BufferView& w2, F&& render,
                       const double* wavePairs = nullptr) {
    using V = typename std::decay<decltype(g.increment)>::type;
    const bool sameWave = sameFrames(w1, w2);
    const auto withSustain = [&](auto steady, auto sustains) {
        constexpr bool kSteady = decltype(steady)::value;
        constexpr bool kSustains = decltype(sustains)::value;
        return sameWave ? render(PulsaretVoice<V, Read, kSteady, true, kSustains>(g, w1, win, w2, wavePairs))
                        : render(PulsaretVoice<V, Read, kSteady, false, kSustains>(g, w1, win, w2, wavePairs));
    };
    const auto withSteady = [&](auto steady) {
        if constexpr (!std::is_same<V, double>::value) {
            if (sustainless(g.attack, g.sustain)) return withSustain(steady, std::false_type{});
        }
        return withSustain(steady, std::true_type{});
    };
    if (steadyOver(g.glisson, g.progress, g.progressStep)) return withSteady(std::true_type{});
    return withSteady(std::false_type{});
}

inline void renderPulsaretGroup(const PulsaretTables& t, Grain* const* grains, int32_t count, double* left,
                                double* right, int32_t frames) {
    const GrainLanes g(grains, count);
    withRead(t.interpolate, [&](auto read) {
        withPulsaretVoice<decltype(read)>(
            g, t.wave1, t.windowing, t.wave2,
            [&](const auto& voice) { renderGroup(voice, g, grains, count, left, right, frames); }, t.wavePairs);
    });
}

}  // namespace
}  // namespace zon
