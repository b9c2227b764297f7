// A musical scale that random transpositions are rounded to: steps in semitones within an
// octave, repeating every octave from a root. Set on the control side, read on the audio side.
#pragma once

#include "Realtime.h"

#include <atomic>
#include <cstdint>

namespace zon {

class Scale {
public:
    static constexpr int32_t kMaxSteps = 24;

    // ---- control side ----
    // The steps in semitones, each taken into [0, 12); none switches the rounding off. False
    // (nothing changed) for more than kMaxSteps or a step that is not finite.
    bool set(const double* steps, int32_t count);
    // The octave's origin in semitones (0 at creation); a value that is not finite is ignored.
    void setRoot(double semitones);
    double rootSetting() const { return sharedRoot.load(std::memory_order_relaxed); }

    // ---- audio side ----
    // Takes over the steps and root last set, once per block. Steps still being written are
    // taken at a later block: the audio side never waits.
    void refresh() ZON_NONBLOCKING;
    bool active() const { return count > 0; }
    // The step nearest to `semitones` (the lower of two as near), repeating every octave from the
    // root; only while active. A value that is not finite is returned as it is.
    double nearest(double semitones) const ZON_NONBLOCKING;

private:
    // The steps cross threads under a sequence count: a writer makes it odd, writes every step
    // and the count, and makes it even again; the reader keeps what it read only when the count
    // was the same even number before and after. Writers take turns by making it odd.
    std::atomic<uint32_t> sequence{0};
    std::atomic<int32_t> sharedCount{0};
    std::atomic<double> sharedSteps[kMaxSteps] = {};
    std::atomic<double> sharedRoot{0.0};

    // audio side: the steps in use, ascending
    uint32_t seen = 0;
    int32_t count = 0;
    double steps[kMaxSteps] = {};
    double root = 0.0;
};

}  // namespace zon
