// The pulsar voice's groups of eight built for AVX-512 (this file alone is compiled for it);
// zonPulsaret picks them when the processor has it.
#include "PulsaretVoice.h"

namespace zon {

static_assert(rendersLanesOf<LaneSet::Avx512>(), "this source is compiled for AVX-512");

void PulsaretGroups::avx512(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                            int32_t frames) {
    renderPulsaretGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
