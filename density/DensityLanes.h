// Sample grains four at a time (see GrainGroup.h): the voice's formulas for lanes, each lane as
// the scalar frame in zonDensity.cpp computes it. Built twice, for the baseline instruction set in
// zonDensity.cpp and for AVX2 in zonDensityAvx2.cpp; the voice picks one when it is made.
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

namespace {

template <class Read>
struct DensityLanes {
    Quad increment;  // direction × each grain's increment
    Table sample;
    Table windowing;

    DensityLanes(const DensityTables& t, Grain* const* g, int32_t n)
        : increment(lanesOf(g, n, [&t](const Grain& x) { return t.direction * x.increment; })),
          sample(t.sample),
          windowing(t.windowing) {}

    Quad startIncrement() const { return increment; }
    Quad endIncrement() const { return increment; }
    Quad incrementAt(Quad) const { return increment; }
    // any increment applies
    Quad advanced(Quad phase, Quad inc) const { return phase + inc; }
    Quad value(Quad phase, Quad progress) const { return Read::read(windowing, progress) * Read::read(sample, phase); }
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
