// The one place where a voice's group of grains goes to the build of its lanes that the processor
// runs. A voice declares a record of its group renders, one per lane set, each defined in a source
// compiled for that set (see zon_wide_source):
//
//     struct Groups {
//         using Tables = ...;  // what a group reads in one block
//         // baseline(tables, grains, count, left, right, frames), avx2 the same in
//         // zon...Avx2.cpp, avx512 in zon...Avx512.cpp
//         static GroupRender<Tables> baseline, avx2, avx512;
//     };
//
// and hands each group to renderGroupOn<Groups>.
#pragma once

#include "simd/CpuFeatures.h"
#include "simd/Lanes.h"
#include "zonGranulator.h"

namespace zon {

// The type of a voice's group render for one lane set.
template <class Tables>
using GroupRender = void(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                         int32_t frames) ZON_NONBLOCKING;

namespace {

// A group is eight grains: the AVX-512 build renders it at once, and the four-lane builds render
// it in two parts, the first added into the outputs before the second (which keeps every output
// sample's sum in the group's order).
static_assert(zonGranulator::kGroupSize == lanesIn(LaneSet::Avx512), "an AVX-512 build renders a whole group");
static_assert(zonGranulator::kGroupSize % lanesIn(LaneSet::Avx2) == 0 &&
                  zonGranulator::kGroupSize % lanesIn(LaneSet::Baseline) == 0,
              "a four-lane build renders a group in whole parts");
static_assert(kOctLanes == lanesIn(LaneSet::Avx512) && kQuadLanes == lanesIn(LaneSet::Avx2) &&
                  kQuadLanes == lanesIn(LaneSet::Baseline),
              "each set's lanes are the lane type its build renders with");

// True where the source being compiled renders groups in the lanes `set` names (or where this
// build holds no code for the set, so that its source is never called): every group source
// asserts it for its own set, so that a source compiled with the wrong flags fails to build.
template <LaneSet Set>
constexpr bool rendersLanesOf() {
    return !builtFor(Set) || kWideLanes == lanesIn(Set);
}

// Renders `count` grains (1 to kGroupSize) of one group with the build of `set`.
template <class Groups>
void renderGroupOn(LaneSet set, const typename Groups::Tables& tables, Grain* const* group, int32_t count, double* left,
                   double* right, int32_t frames) ZON_NONBLOCKING {
    const auto inParts = [&](LaneSet partSet, auto render) {
        zonGranulator::inPartsOf(lanesIn(partSet), group, count,
                                 [&](Grain* const* part, int32_t n) { render(tables, part, n, left, right, frames); });
    };
    switch (set) {
        case LaneSet::Avx512:
            Groups::avx512(tables, group, count, left, right, frames);
            break;
        case LaneSet::Avx2:
            inParts(LaneSet::Avx2, Groups::avx2);
            break;
        case LaneSet::Baseline:
            inParts(LaneSet::Baseline, Groups::baseline);
            break;
    }
}

}  // namespace
}  // namespace zon
