// Sample grains side by side (see GrainGroup.h): the voice's formulas for lanes, each lane as
// the scalar frame in zonDensity.cpp computes it. Built three times, for the baseline instruction set in
// zonDensity.cpp, for AVX2 in zonDensityAvx2.cpp and for AVX-512 in zonDensityAvx512.cpp; the voice
// picks one when it is made.
#pragma once

#include "BufferView.h"
#include "Grain.h"
#include "Realtime.h"
#include "GrainGroup.h"
#include "simd/GroupDispatch.h"
#include "simd/TableReads.h"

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
    static void baseline(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                         int32_t frames) ZON_NONBLOCKING;
    static void avx2(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                     int32_t frames) ZON_NONBLOCKING;
    static void avx512(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                       int32_t frames) ZON_NONBLOCKING;
};

namespace {

template <class ReadType>
struct DensityLanes {
    using Read = ReadType;
    // a grain moves through its sample at about the speed it was recorded: eight frames read
    // within a few frames of each other, unless it is transposed far up
    void waveRuns(const Wide phase[8], Wide wave[8]) const { Read::readRuns(sample, phase, wave); }
    Wide increment;  // direction × each grain's increment
    Table sample;
    Table windowing;

    DensityLanes(const DensityTables& t, const GrainLanes& g)
        : increment(Wide(t.direction) * g.increment), sample(t.sample), windowing(t.windowing) {}

    Wide startIncrement() const { return increment; }
    Wide endIncrement() const { return increment; }
    Wide incrementAt(Wide) const { return increment; }
    // any increment applies
    Wide advanced(Wide phase, Wide inc) const { return phase + inc; }
    Wide wave(Wide phase) const { return Read::read(sample, phase); }
    Wide window(Wide progress) const { return Read::read(windowing, progress); }
    // (no windowFraction: the window is read at the progress itself and never held)
};

inline void renderDensityGroup(const DensityTables& t, Grain* const* grains, int32_t count, double* left, double* right,
                               int32_t frames) {
    const GrainLanes g(grains, count);
    if (t.interpolate) {
        renderGroup(DensityLanes<Interpolated>(t, g), g, grains, count, left, right, frames);
    } else {
        renderGroup(DensityLanes<Truncated>(t, g), g, grains, count, left, right, frames);
    }
}

}  // namespace
}  // namespace zon
