// zon.density~: the Max object around the sample-granulation engine. Messages go straight to the
// engine; once per vector the sample and window buffers are locked, handed over as views with
// the sample's duration, and the engine renders.
#include "ext.h"
#include "ext_buffer.h"
#include "ext_obex.h"
#include "z_dsp.h"

#include "BufferSlots.h"
#include "MaxRealtime.h"
#include "zonDensity.h"

#include <atomic>
#include <cstdint>
#include <cstring>

struct t_zonDensity {
    t_pxobject header;
    zon::zonDensity* engine;
    std::atomic<t_buffer_ref*> sampleRef;
    std::atomic<t_buffer_ref*> windowingRef;
    std::atomic<t_symbol*> sampleName;
    std::atomic<t_symbol*> windowingName;
    void* infoOutlet;
};

static t_class* density_class = nullptr;

namespace {

struct Slots {
    zon::BufferSlot slot[2];  // sample, window
    explicit Slots(t_zonDensity* x) : slot{{&x->sampleRef, &x->sampleName}, {&x->windowingRef, &x->windowingName}} {}
};

t_object* asObject(t_zonDensity* x) { return reinterpret_cast<t_object*>(x); }

zon::BufferView viewOf(t_buffer_obj* buffer, float* samples) {
    zon::BufferView view;
    view.samples = samples;
    view.frameCount = static_cast<int32_t>(buffer_getframecount(buffer));
    view.channelCount = static_cast<int32_t>(buffer_getchannelcount(buffer));
    view.bufferRate = buffer_getsamplerate(buffer);
    return view;
}

}  // namespace

static void* density_new(t_symbol*, long argc, t_atom* argv);
static void density_free(t_zonDensity* x);
static void density_dsp64(t_zonDensity* x, t_object* dsp64, short* count, double samplerate, long maxvectorsize,
                          long flags);
static void density_perform64(t_zonDensity* x, t_object* dsp64, double** ins, long numins, double** outs,
                              long numouts, long sampleframes, long flags, void* userparam) ZON_MAX_NONBLOCKING;

static t_max_err density_notify(t_zonDensity* x, t_symbol* s, t_symbol* msg, void* sender, void* data) {
    zon::forwardNotify(Slots(x).slot, s, msg, sender, data);
    return 0;
}

static void density_assist(t_zonDensity*, void*, long kind, long index, char* text) {
    static const char* const signalOutlets[] = {"(signal) Output Left Signal", "(signal) Output Right Signal"};
    zon::writeAssist(kind, index, text, signalOutlets);
}

static void density_dblclick(t_zonDensity* x) { zon::viewSlots(Slots(x).slot); }

static void density_start(t_zonDensity* x, t_atom_long mode) {
    zon::postIfRefused(asObject(x), x->engine->start(static_cast<int32_t>(mode)), zon::zonGranulator::kStartError);
}

static void density_interp(t_zonDensity* x, t_atom_long mode) {
    zon::postIfRefused(asObject(x), x->engine->interp(static_cast<int32_t>(mode)), zon::zonGranulator::kInterpError);
}

static void density_overlap(t_zonDensity* x, t_atom_long count) {
    if (!x->engine->overlap(static_cast<int32_t>(count))) {
        object_error(asObject(x), zon::zonGranulator::kOverlapErrorFormat, static_cast<int>(zon::zonDensity::kPoolCapacity));
    }
}

static void density_reverse(t_zonDensity* x, t_atom_long mode) {
    zon::postIfRefused(asObject(x), x->engine->reverse(static_cast<int32_t>(mode)), zon::zonDensity::kReverseError);
}

static void density_setPanningMode(t_zonDensity* x, t_atom_long mode) {
    zon::postIfRefused(asObject(x), x->engine->setPanningMode(static_cast<int32_t>(mode)), zon::zonGranulator::kPanningModeError);
}

static void density_setSample(t_zonDensity* x, t_symbol* s) { zon::bindSlot(asObject(x), Slots(x).slot[0], s); }
static void density_setWindowing(t_zonDensity* x, t_symbol* s) { zon::bindSlot(asObject(x), Slots(x).slot[1], s); }

static void density_setbuf(t_zonDensity* x, t_symbol*, long argc, t_atom* argv) {
    zon::bindPositional(asObject(x), Slots(x).slot, argc, argv);
}

static void density_setLevel(t_zonDensity* x, double v) { x->engine->setLevel(v); }
static void density_setWidth(t_zonDensity* x, double v) { x->engine->setWidth(v); }
static void density_setLength(t_zonDensity* x, double v) { x->engine->setLength(v); }
static void density_setRndLength(t_zonDensity* x, double v) { x->engine->setRndLength(v); }
static void density_setDensity(t_zonDensity* x, double v) { x->engine->setDensity(v); }
static void density_setRndDensity(t_zonDensity* x, double v) { x->engine->setRndDensity(v); }
static void density_setPitch(t_zonDensity* x, double v) { x->engine->setPitch(v); }
static void density_setRndPitch(t_zonDensity* x, double v) { x->engine->setRndPitch(v); }
static void density_setSamplePosition(t_zonDensity* x, double v) { x->engine->setSamplePosition(v); }
static void density_setPhase(t_zonDensity* x, double v) { x->engine->setPhase(v); }
static void density_info(t_zonDensity* x) { outlet_int(x->infoOutlet, x->engine->info()); }
static void density_grain(t_zonDensity* x) { x->engine->grain(); }

extern "C" C74_EXPORT void ext_main(void*) {
    t_class* c = class_new("zon.density~", reinterpret_cast<method>(density_new), reinterpret_cast<method>(density_free),
                           static_cast<long>(sizeof(t_zonDensity)), nullptr, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(density_dsp64), "dsp64", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_notify), "notify", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_assist), "assist", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_dblclick), "dblclick", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_start), "start", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setSample), "setSample", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setWindowing), "setWindowing", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setbuf), "setbuf", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(density_interp), "interp", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(density_overlap), "overlap", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(density_reverse), "reverse", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setLevel), "setLevel", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setWidth), "setWidth", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setPanningMode), "setPanningMode", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setLength), "setLength", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setRndLength), "setRndLength", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setDensity), "setDensity", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setRndDensity), "setRndDensity", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setPitch), "setPitch", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setRndPitch), "setRndPitch", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setSamplePosition), "setSamplePosition", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_setPhase), "setPhase", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(density_info), "info", 0);
    class_addmethod(c, reinterpret_cast<method>(density_grain), "grain", 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    density_class = c;
    post("zon.density~ 1.2 - sample granulation: two buffers (sample, window), up to %d grains",
         static_cast<int>(zon::zonDensity::kPoolCapacity));
}

static void* density_new(t_symbol*, long argc, t_atom* argv) {
    t_zonDensity* x = static_cast<t_zonDensity*>(object_alloc(density_class));
    if (x == nullptr) return nullptr;
    Slots slots(x);
    for (const zon::BufferSlot& slot : slots.slot) zon::initSlot(slot);

    zon::zonDensity* engine = new zon::zonDensity(static_cast<double>(sys_getsr()));
    engine->setLevel(0.5);
    engine->setWidth(0);
    engine->setPanningMode(0);
    engine->setLength(85);
    engine->setDensity(10);
    engine->setRndLength(0);
    engine->setRndDensity(0);
    engine->setPitch(0);
    engine->setRndPitch(0);
    engine->setPhase(0);
    x->engine = engine;

    z_dsp_setup(&x->header, 1);
    // outlets appear right to left: the integer outlet made first ends up rightmost
    x->infoOutlet = intout(x);
    outlet_new(x, "signal");
    outlet_new(x, "signal");

    zon::bindPositional(asObject(x), slots.slot, argc, argv);
    return x;
}

static void density_free(t_zonDensity* x) {
    z_dsp_free(&x->header);  // out of the chain before anything the perform routine uses goes
    zon::freeSlots(Slots(x).slot);
    delete x->engine;
}

static void density_dsp64(t_zonDensity* x, t_object* dsp64, short*, double samplerate, long, long) {
    x->engine->setSampleRate(samplerate);
    zon::repointSlots(Slots(x).slot);
    object_method(dsp64, gensym("dsp_add64"), x, density_perform64, 0, nullptr);
}

static void density_perform64(t_zonDensity* x, t_object*, double**, long, double** outs, long numouts,
                              long sampleframes, long, void*) ZON_MAX_NONBLOCKING {
    const size_t bytes = static_cast<size_t>(sampleframes) * sizeof(double);
    for (long i = 0; i < numouts; ++i) std::memset(outs[i], 0, bytes);
    if (numouts < 2) return;

    t_buffer_ref* sampleRef = x->sampleRef.load();
    t_buffer_ref* windowingRef = x->windowingRef.load();
    if (sampleRef == nullptr || windowingRef == nullptr) return;
    t_buffer_obj* sampleBuffer = buffer_ref_getobject(sampleRef);
    if (sampleBuffer == nullptr) return;
    t_buffer_obj* windowingBuffer = buffer_ref_getobject(windowingRef);
    if (windowingBuffer == nullptr) return;

    float* sampleData = buffer_locksamples(sampleBuffer);
    float* windowingData = buffer_locksamples(windowingBuffer);
    if (sampleData == nullptr) {
        if (windowingData != nullptr) buffer_unlocksamples(windowingBuffer);
        return;
    }
    if (windowingData == nullptr) {
        buffer_unlocksamples(sampleBuffer);
        return;
    }

    const zon::BufferView sample = viewOf(sampleBuffer, sampleData);
    const zon::BufferView windowing = viewOf(windowingBuffer, windowingData);
    if (sample.frameCount < 1 || sample.channelCount < 1 || windowing.frameCount < 1 || windowing.channelCount < 1) {
        std::memset(outs[0], 0, bytes);
        std::memset(outs[1], 0, bytes);
    } else {
        zon::zonDensity& engine = *x->engine;
        engine.sample = sample;
        engine.windowing = windowing;
        const double duration = sample.bufferRate > 0.0 ? static_cast<double>(sample.frameCount) / sample.bufferRate : 0.0;
        engine.sampleDuration.store(duration, std::memory_order_relaxed);
        engine.process(outs[0], outs[1], static_cast<int32_t>(sampleframes));
    }

    buffer_unlocksamples(sampleBuffer);
    buffer_unlocksamples(windowingBuffer);
}
