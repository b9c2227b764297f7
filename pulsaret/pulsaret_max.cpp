// zon.pulsaret~: the Max object around the pulsar voice. Messages go straight to the engine;
// once per vector the three buffers are locked, handed over as views, and the engine renders.
#include "ObjectShell.h"
#include "zonPulsaret.h"

namespace {

using zon::zonPulsaret;
// the object's data: the engine, three buffer~ slots (wave 1, window, wave 2), the info outlet
using Shell = zon::ObjectShell<zonPulsaret, 3>;
using Object = Shell::Object;

void perform64(Object* x, t_object*, double** ins, long numins, double** outs, long numouts, long frames, long,
               void*) ZON_MAX_NONBLOCKING {
    if (!zon::clearOutputs(outs, numouts, frames)) return;
    const zon::LockedBuffers<3> buffers(x->slots);
    if (!buffers.usable()) return;
    x->engine->setViews(buffers[0], buffers[1], buffers[2]);
    x->engine->setSignals(numins > 0 ? ins[0] : nullptr, x->onsetOutlet && numouts > 2 ? outs[2] : nullptr);
    x->engine->process(outs[0], outs[1], static_cast<int32_t>(frames));
}

}  // namespace

extern "C" C74_EXPORT void ext_main(void*) {
    Shell::makeClass(
        {&zon::pulsaretMessages(), perform64, {"(signal) Output CH1 Signal", "(signal) Output CH2 Signal"}});
    post("zon.pulsaret~ 1.2 - pulsar synthesis: three buffers (wave 1, window, wave 2), up to %d grains",
         static_cast<int>(zonPulsaret::kPoolCapacity));
}
