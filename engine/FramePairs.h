// Each frame of a table beside its step to the next frame (the first frame after the last), both
// as doubles: what an interpolating read takes from the table at an index, made once for the many
// reads of a block. A read of eight scattered lanes then takes one 16-byte load a lane and no
// conversion, and needs no test for the table's end or its stride.
#pragma once

#include "BufferView.h"
#include "Realtime.h"

#include <cstdint>
#include <memory>

namespace zon {

class FramePairs {
public:
    // the most frames a table may have to be made into pairs (64 KB of pairs)
    static constexpr int32_t kCapacity = 4096;

    FramePairs() : pairs(new double[2 * kCapacity]) {}

    // Audio side: the pairs of channel 0 of the view, or nullptr where it has more frames than
    // kCapacity (or is not usable). Valid until the next call.
    const double* make(const BufferView& view) ZON_NONBLOCKING {
        if (!view.usable() || view.frameCount > kCapacity) return nullptr;
        const float* samples = view.samples;
        const int32_t frames = view.frameCount;
        const ptrdiff_t stride = view.stride;
        double* out = pairs.get();
        const int32_t last = frames - 1;
        if (stride == 1) {
            for (int32_t i = 0; i < last; ++i) pairOf(out + 2 * i, samples[i], samples[i + 1]);
        } else {
            for (int32_t i = 0; i < last; ++i) pairOf(out + 2 * i, samples[i * stride], samples[(i + 1) * stride]);
        }
        pairOf(out + 2 * last, samples[last * stride], samples[0]);
        return out;
    }

private:
    static void pairOf(double* pair, float here, float next) {
        pair[0] = static_cast<double>(here);
        pair[1] = static_cast<double>(next) - static_cast<double>(here);
    }

    std::unique_ptr<double[]> pairs;
};

}  // namespace zon
