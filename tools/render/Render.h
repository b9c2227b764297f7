// Plays a checked score through the objects, one signal vector at a time.
#pragma once

#include "HostLink.h"
#include "Score.h"
#include "Terminal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zonrender {

struct RenderSettings {
    long rate = 44100;
    long vector = 64;
    long long vectors = 0;
    bool seeded = false;
    int32_t seed = 0;
    bool countGrains = false;  // ask every instance for its active grains after each vector
    // Stop with a Failure (bad input) at the end of the first vector in which an instance could
    // not start a grain, unless the score had set its overlap (--strict).
    bool stopAtDroppedGrain = false;
    // The output is a stream, which holds the vectors rendered before a stop (else a stop leaves
    // no file).
    bool outputStreamed = false;
};

// What became of the grains of one instance of the score: those it could not start because its
// pool or overlap was full, read from the instance after every vector.
struct GrainReport {
    std::string name;
    int line = 0;                // where the score creates it
    long long dropped = 0;       // grains not started over the whole render
    long long firstVector = -1;  // the vector in which the first of them was not started, -1 for none
    int cause = 0;               // the last line delivered to the instance at the start of that vector, 0 for none
    // The score had set the instance's overlap by then: grains beyond it are dropped as it asked,
    // which draws no warning.
    bool overlapSet = false;
};

struct RenderReport {
    long long mostGrains = 0;            // see renderScore
    std::vector<GrainReport> instances;  // in creation order
};

// "FILE:LINE: " of the line that reached the instance at the start of the vector of its first
// grain not started, or "FILE: " when no line did, then `label` ("warning: "), then "NAME: N
// grain(s) could not start (...), the first in the vector at T s", T the start of that vector.
std::string droppedGrainsText(const std::string& file, const RenderSettings& settings, const GrainReport& report,
                              const std::string& label);

// Receives the stereo output, one vector at a time.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void write(const double* left, const double* right, long frames) = 0;
};

// Renders settings.vectors vectors into sink. Reports the most grains that sounded at once,
// summed over the instances, at the end of a vector (0 unless settings.countGrains), and every
// instance's grains not started. Shows progress on `progress` unless it is null. Frees every
// instance and buffer of the host when done.
RenderReport renderScore(const Score& score, const RenderSettings& settings, HostLink& host, FrameSink& sink,
                         Terminal* progress);

}  // namespace zonrender
