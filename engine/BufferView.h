// A view of one locked sample buffer: the voices read channel 0 of it; the host fills it and
// owns the samples.
#pragma once

#include <cstdint>

namespace zon {

struct BufferView {
    const float* samples = nullptr;  // frames one after another, channels of a frame interleaved
    int32_t frameCount = 0;
    int32_t channelCount = 1;  // distance in samples from one frame to the next
    double bufferRate = 44100.0;

    bool usable() const { return samples != nullptr && frameCount >= 1 && channelCount >= 1; }
};

}  // namespace zon
