// The sample voice's groups of four built for AVX2 (this file alone is compiled with -mavx2);
// zonDensity picks them when the processor has it.
#include "DensityVoice.h"

namespace zon {

static_assert(rendersLanesOf<LaneSet::Avx2>(), "this source is compiled for AVX2");

void DensityGroups::avx2(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                         int32_t frames) {
    renderDensityGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
