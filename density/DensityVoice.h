// The sample voice's formula, for one grain (the frame, in zonDensity.cpp) and for grains side by
// side (see GrainGroup.h), each lane as the frame computes it. The groups are built three times, for the baseline
// instruction set in zonDensity.cpp, for AVX2 in zonDensityAvx2.cpp and for AVX-512 in zonDensityAvx512.cpp; the voice
// picks one when it is made.
#pragma once

#include "BufferView.h"
#include "Grain.h"
#include "Realtime.h"
#include "GrainGroup.h"
#include "simd/GroupDispatch.h"
#include "simd/TableReads.h"
#include "VoiceFormula.h"

namespace zon {

// What a group of sample grains reads in one block.
struct DensityTables {
    const BufferView& sample;
    const BufferView& windowing;
    double direction;  // +1 forward, -1 backward
    bool interpolate;
};

// The group renders of the sample voice, one per lane set (see GroupDispatch.h): baseline in
// zonDensity.cpp, avx2 in zonDensityAvx2.cpp, avx512 in zonDensityAvx512.cpp.
struct DensityGroups {
    using Tables = DensityTables;
    static GroupRender<Tables> baseline, avx2, avx512;
};

namespace {

// The sample voice's formula over the type V of its per-grain constants: a double for the single
// frame (RenderFrame.h), which computes values one sample at a time or two side by side as Pairs,
// or a Wide for a group's grains side by side (GrainGroup.h). See VoiceFormula.h.
template <class V, class ReadType>
struct DensityVoice : VoiceValue<DensityVoice<V, ReadType>> {
    using Read = ReadType;
    using Shape = WholeWindow;  // the window is read at the progress itself and never held
    // The wave is one read of the sample at the phase, and a grain moves through its sample at
    // about the speed it was recorded: its reads of consecutive frames lie within a few frames of
    // each other, unless it is transposed far up.
    static constexpr bool kCloseWaveReads = true;

    V increment;  // direction × the grain's increment, constant over the call
    Table sample;
    Table windowing;
    Shape shape;

    DensityVoice(V step, const BufferView& s, const BufferView& w) : increment(step), sample(s), windowing(w) {}

    V startIncrement() const { return increment; }
    V endIncrement() const { return increment; }
    V incrementAt(V) const { return increment; }
    // any increment applies; the frame's wrap folds large ones back into [0, 1)
    bool advanceAllowed(double) const { return true; }
    V advanced(V phase, V inc) const { return phase + inc; }

    // What is read where: the wave, one read of the sample at the phase (any reads `at` makes:
    // at the phase, or placed ahead of time by the group), and the window (the shape above). Its
    // value, window × wave, is VoiceValue's.
    bool wavePlaceable() const { return true; }
    const Table& waveIndexTable() const { return sample; }  // whose index serves every wave read
    template <class Value, class Reads>
    Value waveFrom(const Reads& at) const {
        return at.read(sample);
    }
};

inline void renderDensityGroup(const DensityTables& t, Grain* const* grains, int32_t count, double* left, double* right,
                               int32_t frames) {
    const GrainLanes g(grains, count);
    withRead(t.interpolate, [&](auto read) {
        using Read = decltype(read);
        renderGroup(DensityVoice<Wide, Read>(Wide(t.direction) * g.increment, t.sample, t.windowing), g, grains, count,
                    left, right, frames);
    });
}

}  // namespace
}  // namespace zon
