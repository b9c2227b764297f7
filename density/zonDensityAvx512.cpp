// The sample voice's groups of eight built for AVX-512 (this file alone is compiled for it);
// zonDensity picks them when the processor has it.
#include "DensityLanes.h"

namespace zon {

void renderDensityGroupAvx512(const DensityTables& tables, Grain* const* grains, int32_t count, double* left,
                            double* right, int32_t frames) {
    renderDensityGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
