// zon.density~ for Pd: the sample voice reading two arrays (sample, window); the sample array's
// rate is given by "setSampleRate" or the third creation argument (Pd's rate until then). With
// "record 1" the signal inlet is recorded into the sample array, round and round.
#include "PdShell.h"
#include "zonDensity.h"

namespace {

using zon::zonDensity;
using Shell = zon::PdShell<zonDensity, 2>;

void setViews(zonDensity& voice, const zon::ArraySlot (&slots)[2]) { voice.setViews(slots[0].view, slots[1].view); }

// Writes the vector's input into the sample array from the frame the voice gives on, wrapping at
// its end, as the Max object writes every channel of its buffer~ (an array has one).
bool record(zonDensity& voice, const zon::ArraySlot (&slots)[2], const double* input, int frames) {
    const int32_t at = voice.recordBlock(static_cast<int32_t>(frames));
    if (at < 0) return false;
    zonDensity::writeInput(&slots[0].words[0].w_float, slots[0].view, at, input, static_cast<int32_t>(frames));
    return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void setup_zon0x2edensity_tilde() {
    Shell::makeClass({&zon::densityMessages(), setViews, true, record});
    post("zon.density~ 1.2 - sample granulation: two arrays (sample, window), up to %d grains",
         static_cast<int>(zonDensity::kPoolCapacity));
}
