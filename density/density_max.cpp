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

// Writes the vector's input into every channel of the sample from frame `at` on, wrapping at its
// end (no input vector writes silence).
void writeInput(float* samples, const zon::BufferView& sample, int32_t at, const double* in,
                long frames) ZON_MAX_NONBLOCKING {
    const long channels = sample.channelCount;
    int32_t f = at;
    for (long k = 0; k < frames; ++k) {
        const float value = in != nullptr ? static_cast<float>(in[k]) : 0.0f;
        float* frame = samples + static_cast<ptrdiff_t>(f) * sample.stride;
        for (long c = 0; c < channels; ++c) frame[c] = value;
        if (++f == sample.frameCount) f = 0;
    }
}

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
        writeInput(buffers.writable(0), buffers[0], at, numins > 0 ? ins[0] : nullptr, frames);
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
