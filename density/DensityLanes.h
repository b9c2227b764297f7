// Sample grains side by side (see GrainGroup.h): the voice's formulas for lanes, each lane as
// the scalar frame in zonDensity.cpp computes it. Built three times, for the baseline instruction set in
// zonDensity.cpp, for AVX2 in zonDensityAvx2.cpp and for AVX-512 in zonDensityAvx512.cpp; the voice
// picks one when it is made.
#pragma once

#include "BufferView.h"
#include "Grain.h"
#include "Realtime.h"
#include "GrainGroup.h"
#include "TableReads.h"

namespace zon {

// What a group of sample grains reads in one block.
struct DensityTables {
    const BufferView& sample;
    const BufferView& windowing;
    double direction;  // +1 forward, -1 backward
    bool interpolate;
};

// The AVX2 build of renderDensityGroup, where the build has one.
void renderDensityGroupAvx2(const DensityTables& tables, Grain* const* grains, int32_t count, double* left,
                            double* right, int32_t frames) ZON_NONBLOCKING;
// The AVX-512 build (eight lanes) of renderDensityGroup, where the build has one.
void renderDensityGroupAvx512(const DensityTables& tables, Grain* const* grains, int32_t count, double* left,
                            double* right, int32_t frames) ZON_NONBLOCKING;

namespace {

template <class Read>
struct DensityLanes {
    Wide increment;  // direction × each grain's increment
    Table sample;
    Table windowing;

    DensityLanes(const DensityTables& t, Grain* const* g, int32_t n)
        : increment(lanesOf(g, n, [&t](const Grain& x) { return t.direction * x.increment; })),
          sample(t.sample),
          windowing(t.windowing) {}

    Wide startIncrement() const { return increment; }
    Wide endIncrement() const { return increment; }
    Wide incrementAt(Wide) const { return increment; }
    // any increment applies
    Wide advanced(Wide phase, Wide inc) const { return phase + inc; }
    Wide wave(Wide phase) const { return Read::read(sample, phase); }
    Wide window(Wide progress) const { return Read::read(windowing, progress); }
    Wide windowRun(int32_t, Wide progress) const { return Read::readRun(windowing, progress); }
};

inline void renderDensityGroup(const DensityTables& t, Grain* const* grains, int32_t count, double* left, double* right,
                               int32_t frames) {
    if (t.interpolate) {
        renderGroup(DensityLanes<Interpolated>(t, grains, count), grains, count, left, right, frames);
    } else {
        renderGroup(DensityLanes<Truncated>(t, grains, count), grains, count, left, right, frames);
    }
}

}  // namespace
}  // namespace zon
