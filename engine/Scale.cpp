// The scale's steps across threads, and the rounding to them.
#include "Scale.h"

#include <cmath>

namespace zon {

bool Scale::set(const double* values, int32_t n) {
    if (n < 0 || n > kMaxSteps) return false;
    double sorted[kMaxSteps];
    for (int32_t i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) return false;
        double s = std::fmod(values[i], 12.0);
        if (s < 0.0) s += 12.0;
        // a tiny negative step plus 12 may round to 12; each step goes in order among the ones
        // before it (at most 24, all finite: an insertion sort, with nothing to call in the
        // C++ library, which the macOS build links strictly)
        double step = s < 12.0 ? s : 0.0;
        int32_t at = i;
        for (; at > 0 && step < sorted[at - 1]; --at) sorted[at] = sorted[at - 1];
        sorted[at] = step;
    }

    // Every access to the sequence and the shared steps is sequentially consistent: a reader that
    // sees one even count before and after its loads has loaded no step of a write in progress.
    uint32_t s = sequence.load();
    for (;;) {
        if (s & 1u) {
            s = sequence.load();
            continue;
        }
        if (sequence.compare_exchange_weak(s, s + 1u)) break;
    }
    for (int32_t i = 0; i < n; ++i) sharedSteps[i].store(sorted[i]);
    sharedCount.store(n);
    sequence.store(s + 2u);
    return true;
}

void Scale::setRoot(double semitones) {
    if (std::isfinite(semitones)) sharedRoot.exchange(semitones);
}

void Scale::refresh() {
    root = sharedRoot.load(std::memory_order_relaxed);
    const uint32_t before = sequence.load();
    if (before == seen || (before & 1u)) return;
    double read[kMaxSteps];
    const int32_t n = sharedCount.load();
    if (n < 0 || n > kMaxSteps) return;
    for (int32_t i = 0; i < n; ++i) read[i] = sharedSteps[i].load();
    if (sequence.load() != before) return;
    for (int32_t i = 0; i < n; ++i) steps[i] = read[i];
    count = n;
    seen = before;
}

double Scale::nearest(double semitones) const {
    if (!std::isfinite(semitones)) return semitones;
    const double octave = std::floor((semitones - root) / 12.0);
    const double within = (semitones - root) - 12.0 * octave;
    // the last step of the octave below and the first of the octave above are candidates too
    double best = steps[count - 1] - 12.0;
    for (int32_t i = 0; i < count; ++i) {
        if (std::fabs(steps[i] - within) < std::fabs(best - within)) best = steps[i];
    }
    if (std::fabs(steps[0] + 12.0 - within) < std::fabs(best - within)) best = steps[0] + 12.0;
    return root + 12.0 * octave + best;
}

}  // namespace zon
