// The sample voice's groups of four built for AVX2 (this file alone is compiled with -mavx2);
// zonDensity picks them when the processor has it.
#include "DensityLanes.h"

namespace zon {

void renderDensityGroupAvx2(const DensityTables& tables, Grain* const* grains, int32_t count, double* left,
                            double* right, int32_t frames) {
    renderDensityGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
