// The pulsar voice's groups of four built for AVX2 (this file alone is compiled with -mavx2);
// zonPulsaret picks them when the processor has it.
#include "PulsaretVoice.h"

namespace zon {

static_assert(rendersLanesOf<LaneSet::Avx2>(), "this source is compiled for AVX2");

void PulsaretGroups::avx2(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                          int32_t frames) {
    renderPulsaretGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
