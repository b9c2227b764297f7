// A view of one locked sample buffer: the voices read one channel of it; the host fills it and
// owns the samples.
#pragma once

#include <cstdint>

namespace zon {

struct BufferView {
    // frames one after another, `stride` floats apart, the channels of a frame side by side from
    // its first float
    const float* samples = nullptr;
    int32_t frameCount = 0;
    int32_t channelCount = 1;
    // Distance in floats from one frame to the next: the channel count for an interleaved buffer,
    // more where each frame carries other data after its channels (a Pd array's points).
    int32_t stride = 1;
    double bufferRate = 44100.0;

    bool usable() const { return samples != nullptr && frameCount >= 1 && channelCount >= 1 && stride >= channelCount; }
};

// Two views of the same frames: every read of one equals that of the other.
inline bool sameFrames(const BufferView& a, const BufferView& b) {
    return a.samples == b.samples && a.frameCount == b.frameCount && a.stride == b.stride;
}

}  // namespace zon
