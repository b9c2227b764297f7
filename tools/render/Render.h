// Plays a checked score through the objects, one signal vector at a time.
#pragma once

#include "HostLink.h"
#include "Score.h"
#include "Terminal.h"

#include <cstdint>

namespace zonrender {

struct RenderSettings {
    long rate = 44100;
    long vector = 64;
    long long vectors = 0;
    bool seeded = false;
    int32_t seed = 0;
    bool countGrains = false;  // ask every instance for its active grains after each vector
};

// Receives the stereo output, one vector at a time.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void write(const double* left, const double* right, long frames) = 0;
};

// Renders settings.vectors vectors into sink. Returns the most grains that sounded at once,
// summed over the instances, at the end of a vector (0 unless settings.countGrains).
// Shows progress on `progress` unless it is null. Frees every instance and buffer of the host
// when done.
long long renderScore(const Score& score, const RenderSettings& settings, HostLink& host, FrameSink& sink,
                      Terminal* progress);

}  // namespace zonrender
