// zon.density~: the Max object around the sample-granulation voice. Messages go straight to the
// engine; once per vector the sample and window buffers are locked, handed over as views, and
// the engine renders.
#include "ObjectShell.h"
#include "zonDensity.h"

namespace {

using zon::zonDensity;
// the object's data: the engine, two buffer~ slots (sample, window), the info outlet
using Shell = zon::ObjectShell<zonDensity, 2>;
using Object = Shell::Object;

void perform64(Object* x, t_object*, double** ins, long numins, double** outs, long numouts, long frames, long,
               void*) ZON_MAX_NONBLOCKING {
    if (!zon::clearOutputs(outs, numouts, frames)) return;
    const zon::LockedBuffers<2> buffers(x->slots);
    if (!buffers.usable()) return;
    x->engine->setViews(buffers[0], buffers[1]);
    x->engine->setSignals(numins > 0 ? ins[0] : nullptr, x->onsetOutlet && numouts > 2 ? outs[2] : nullptr);
    // the live input is written while the sample's lock is held, before any grain of the vector reads
    const int32_t at = x->engine->recordBlock(static_cast<int32_t>(frames));
    if (at >= 0) {
        zonDensity::writeInput(buffers.writable(0), buffers[0], at, numins > 0 ? ins[0] : nullptr,
                               static_cast<int32_t>(frames));
        buffer_setdirty(buffers.object(0));
    }
    x->engine->process(outs[0], outs[1], static_cast<int32_t>(frames));
}

}  // namespace

extern "C" C74_EXPORT void ext_main(void*) {
    Shell::makeClass(
        {&zon::densityMessages(), perform64, {"(signal) Output Left Signal", "(signal) Output Right Signal"}});
    post("zon.density~ 1.2 - sample granulation: two buffers (sample, window), up to %d grains",
         static_cast<int>(zonDensity::kPoolCapacity));
}
