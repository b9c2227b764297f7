// The end of both zon-render fuzzers: a checked score rendered for a few vectors through the real
// render path (the objects loaded through the stand-in host, buffers defined as zon-render
// defines them), with every buffer lock released afterwards.
#pragma once

#include "HostLink.h"
#include "Render.h"
#include "Score.h"
#include "Terminal.h"

#include "maxhost.h"

#include <cstdio>
#include <cstdlib>

namespace zonfuzz {

class DiscardFrames : public zonrender::FrameSink {
public:
    void write(const double*, const double*, long frames) override { written += frames; }
    long long written = 0;
};

inline void renderBriefly(const zonrender::Score& score, long long vectors) {
    zonrender::Terminal terminal;
    zonrender::HostLink host(terminal);
    zonrender::RenderSettings settings;
    settings.rate = 44100;
    settings.vector = 64;
    settings.vectors = vectors;
    settings.seeded = true;
    settings.seed = 1;
    DiscardFrames sink;
    zonrender::renderScore(score, settings, host, sink, nullptr);
    if (sink.written != vectors * settings.vector || maxhost::outstandingLocks() != 0 ||
        maxhost::lockViolations() != 0 || maxhost::unbalancedUnlocks() != 0) {
        std::fprintf(stderr, "a render wrote %lld frames of %lld, or left a buffer lock behind\n", sink.written,
                     vectors * settings.vector);
        std::abort();
    }
}

}  // namespace zonfuzz
