// zon.pulsaret~ for Pd: the pulsar voice reading three arrays (wave 1, window, wave 2).
#include "PdShell.h"
#include "zonPulsaret.h"

namespace {

using zon::zonPulsaret;
using Shell = zon::PdShell<zonPulsaret, 3>;

void setViews(zonPulsaret& voice, const zon::ArraySlot (&slots)[3]) {
    voice.setViews(slots[0].view, slots[1].view, slots[2].view);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void setup_zon0x2epulsaret_tilde() {
    Shell::makeClass({&zon::pulsaretMessages(), setViews, false, nullptr});
    post("zon.pulsaret~ 1.2 - pulsar synthesis: three arrays (wave 1, window, wave 2), up to %d grains",
         static_cast<int>(zonPulsaret::kPoolCapacity));
}
