// zon.density~ for Pd: the sample voice reading two arrays (sample, window); the sample array's
// rate is given by "setSampleRate" or the third creation argument (Pd's rate until then).
#include "PdShell.h"
#include "zonDensity.h"

namespace {

using zon::zonDensity;
using Shell = zon::PdShell<zonDensity, 2>;

void setViews(zonDensity& voice, const zon::ArraySlot (&slots)[2]) { voice.setViews(slots[0].view, slots[1].view); }

}  // namespace

extern "C" __attribute__((visibility("default"))) void setup_zon0x2edensity_tilde() {
    Shell::makeClass({&zon::densityMessages(), setViews, true});
    post("zon.density~ 1.2 - sample granulation: two arrays (sample, window), up to %d grains",
         static_cast<int>(zonDensity::kPoolCapacity));
}
