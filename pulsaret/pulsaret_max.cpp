// zon.pulsaret~: the Max object around the pulsar engine. Messages go straight to the engine;
// once per vector the three buffers are locked, handed over as views, and the engine renders.
#include "ext.h"
#include "ext_buffer.h"
#include "ext_obex.h"
#include "z_dsp.h"

#include "BufferSlots.h"
#include "MaxRealtime.h"
#include "zonPulsaret.h"

#include <atomic>
#include <cstdint>
#include <cstring>

struct t_zonPulsaret {
    t_pxobject header;
    zon::zonPulsaret* engine;
    std::atomic<t_buffer_ref*> wave1Ref;
    std::atomic<t_buffer_ref*> windowingRef;
    std::atomic<t_buffer_ref*> wave2Ref;
    std::atomic<t_symbol*> wave1Name;
    std::atomic<t_symbol*> windowingName;
    std::atomic<t_symbol*> wave2Name;
    void* infoOutlet;
};

static t_class* pulsaret_class = nullptr;

namespace {

constexpr int kSlots = 3;  // wave 1, window, wave 2

struct Slots {
    zon::BufferSlot slot[kSlots];
    explicit Slots(t_zonPulsaret* x)
        : slot{{&x->wave1Ref, &x->wave1Name}, {&x->windowingRef, &x->windowingName}, {&x->wave2Ref, &x->wave2Name}} {}
};

t_object* asObject(t_zonPulsaret* x) { return reinterpret_cast<t_object*>(x); }

}  // namespace

static void* pulsaret_new(t_symbol*, long argc, t_atom* argv);
static void pulsaret_free(t_zonPulsaret* x);
static void pulsaret_dsp64(t_zonPulsaret* x, t_object* dsp64, short* count, double samplerate, long maxvectorsize,
                           long flags);
static void pulsaret_perform64(t_zonPulsaret* x, t_object* dsp64, double** ins, long numins, double** outs,
                               long numouts, long sampleframes, long flags, void* userparam) ZON_MAX_NONBLOCKING;

static t_max_err pulsaret_notify(t_zonPulsaret* x, t_symbol* s, t_symbol* msg, void* sender, void* data) {
    zon::forwardNotify(Slots(x).slot, s, msg, sender, data);
    return 0;
}

static void pulsaret_assist(t_zonPulsaret*, void*, long kind, long index, char* text) {
    static const char* const signalOutlets[] = {"(signal) Output CH1 Signal", "(signal) Output CH2 Signal"};
    zon::writeAssist(kind, index, text, signalOutlets);
}

static void pulsaret_dblclick(t_zonPulsaret* x) { zon::viewSlots(Slots(x).slot); }

static void pulsaret_start(t_zonPulsaret* x, t_atom_long mode) {
    zon::postIfRefused(asObject(x), x->engine->start(static_cast<int32_t>(mode)), zon::zonGranulator::kStartError);
}

static void pulsaret_interp(t_zonPulsaret* x, t_atom_long mode) {
    zon::postIfRefused(asObject(x), x->engine->interp(static_cast<int32_t>(mode)), zon::zonGranulator::kInterpError);
}

static void pulsaret_setPanningMode(t_zonPulsaret* x, t_atom_long mode) {
    zon::postIfRefused(asObject(x), x->engine->setPanningMode(static_cast<int32_t>(mode)), zon::zonGranulator::kPanningModeError);
}

static void pulsaret_setWave1(t_zonPulsaret* x, t_symbol* s) { zon::bindSlot(asObject(x), Slots(x).slot[0], s); }
static void pulsaret_setWindowing(t_zonPulsaret* x, t_symbol* s) { zon::bindSlot(asObject(x), Slots(x).slot[1], s); }
static void pulsaret_setWave2(t_zonPulsaret* x, t_symbol* s) { zon::bindSlot(asObject(x), Slots(x).slot[2], s); }

static void pulsaret_setbuf(t_zonPulsaret* x, t_symbol*, long argc, t_atom* argv) {
    zon::bindPositional(asObject(x), Slots(x).slot, argc, argv);
}

static void pulsaret_setLevel(t_zonPulsaret* x, double v) { x->engine->setLevel(v); }
static void pulsaret_setWidth(t_zonPulsaret* x, double v) { x->engine->setWidth(v); }
static void pulsaret_setAttack(t_zonPulsaret* x, double v) { x->engine->setAttack(v); }
static void pulsaret_setDecay(t_zonPulsaret* x, double v) { x->engine->setDecay(v); }
static void pulsaret_setLength(t_zonPulsaret* x, double v) { x->engine->setLength(v); }
static void pulsaret_setRndLength(t_zonPulsaret* x, double v) { x->engine->setRndLength(v); }
static void pulsaret_setDensity(t_zonPulsaret* x, double v) { x->engine->setDensity(v); }
static void pulsaret_setRndDensity(t_zonPulsaret* x, double v) { x->engine->setRndDensity(v); }
static void pulsaret_setCps(t_zonPulsaret* x, double v) { x->engine->setCps(v); }
static void pulsaret_setRndCps(t_zonPulsaret* x, double v) { x->engine->setRndCps(v); }
static void pulsaret_setGlisson(t_zonPulsaret* x, double v) { x->engine->setGlisson(v); }
static void pulsaret_setRndGlisson(t_zonPulsaret* x, double v) { x->engine->setRndGlisson(v); }
static void pulsaret_setMorph(t_zonPulsaret* x, double v) { x->engine->setMorph(v); }
static void pulsaret_setRndMorph(t_zonPulsaret* x, double v) { x->engine->setRndMorph(v); }
static void pulsaret_info(t_zonPulsaret* x) { outlet_int(x->infoOutlet, x->engine->info()); }
static void pulsaret_grain(t_zonPulsaret* x) { x->engine->grain(); }

extern "C" C74_EXPORT void ext_main(void*) {
    t_class* c = class_new("zon.pulsaret~", reinterpret_cast<method>(pulsaret_new),
                           reinterpret_cast<method>(pulsaret_free), static_cast<long>(sizeof(t_zonPulsaret)),
                           nullptr, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_dsp64), "dsp64", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_notify), "notify", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_assist), "assist", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_dblclick), "dblclick", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_start), "start", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setWave1), "setWave1", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setWave2), "setWave2", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setWindowing), "setWindowing", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setbuf), "setbuf", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_interp), "interp", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setLevel), "setLevel", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setWidth), "setWidth", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setPanningMode), "setPanningMode", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setAttack), "setAttack", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setDecay), "setDecay", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setLength), "setLength", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setRndLength), "setRndLength", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setDensity), "setDensity", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setRndDensity), "setRndDensity", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setCps), "setCps", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setRndCps), "setRndCps", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setGlisson), "setGlisson", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setRndGlisson), "setRndGlisson", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setMorph), "setMorph", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_setRndMorph), "setRndMorph", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_info), "info", 0);
    class_addmethod(c, reinterpret_cast<method>(pulsaret_grain), "grain", 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    pulsaret_class = c;
    post("zon.pulsaret~ 1.2 - pulsar synthesis: three buffers (wave 1, window, wave 2), up to %d grains",
         static_cast<int>(zon::zonPulsaret::kPoolCapacity));
}

static void* pulsaret_new(t_symbol*, long argc, t_atom* argv) {
    t_zonPulsaret* x = static_cast<t_zonPulsaret*>(object_alloc(pulsaret_class));
    if (x == nullptr) return nullptr;
    Slots slots(x);
    for (const zon::BufferSlot& slot : slots.slot) zon::initSlot(slot);

    zon::zonPulsaret* engine = new zon::zonPulsaret(static_cast<double>(sys_getsr()));
    engine->setLevel(0.5);
    engine->setWidth(0);
    engine->setPanningMode(0);
    engine->setAttack(0.25);
    engine->setDecay(0.25);
    engine->setLength(85);
    engine->setDensity(10);
    engine->setRndLength(0);
    engine->setRndDensity(0);
    engine->setCps(440);
    engine->setRndCps(0);
    engine->setGlisson(0);
    engine->setRndGlisson(0);
    engine->setMorph(0);
    engine->setRndMorph(0);
    x->engine = engine;

    z_dsp_setup(&x->header, 1);
    // outlets appear right to left: the integer outlet made first ends up rightmost
    x->infoOutlet = intout(x);
    outlet_new(x, "signal");
    outlet_new(x, "signal");

    zon::bindPositional(asObject(x), slots.slot, argc, argv);
    return x;
}

static void pulsaret_free(t_zonPulsaret* x) {
    z_dsp_free(&x->header);  // out of the chain before anything the perform routine uses goes
    zon::freeSlots(Slots(x).slot);
    delete x->engine;
}

static void pulsaret_dsp64(t_zonPulsaret* x, t_object* dsp64, short*, double samplerate, long, long) {
    x->engine->setSampleRate(samplerate);
    zon::repointSlots(Slots(x).slot);
    object_method(dsp64, gensym("dsp_add64"), x, pulsaret_perform64, 0, nullptr);
}

static void pulsaret_perform64(t_zonPulsaret* x, t_object*, double**, long, double** outs, long numouts,
                               long sampleframes, long, void*) ZON_MAX_NONBLOCKING {
    const size_t bytes = static_cast<size_t>(sampleframes) * sizeof(double);
    for (long i = 0; i < numouts; ++i) std::memset(outs[i], 0, bytes);
    if (numouts < 2) return;

    t_buffer_ref* refs[kSlots] = {x->wave1Ref.load(), x->windowingRef.load(), x->wave2Ref.load()};
    t_buffer_obj* buffers[kSlots];
    for (int i = 0; i < kSlots; ++i) {
        if (refs[i] == nullptr) return;
    }
    for (int i = 0; i < kSlots; ++i) {
        buffers[i] = buffer_ref_getobject(refs[i]);
        if (buffers[i] == nullptr) return;
    }

    zon::BufferView views[kSlots];
    bool locked = true;
    bool usable = true;
    for (int i = 0; i < kSlots; ++i) {
        views[i].samples = buffer_locksamples(buffers[i]);
        views[i].frameCount = static_cast<int32_t>(buffer_getframecount(buffers[i]));
        views[i].channelCount = static_cast<int32_t>(buffer_getchannelcount(buffers[i]));
        views[i].bufferRate = buffer_getsamplerate(buffers[i]);
        locked = locked && views[i].samples != nullptr;
        usable = usable && views[i].frameCount > 0 && views[i].channelCount > 0;
    }

    if (locked && usable) {
        zon::zonPulsaret& engine = *x->engine;
        engine.wave1 = views[0];
        engine.windowing = views[1];
        engine.wave2 = views[2];
        engine.process(outs[0], outs[1], static_cast<int32_t>(sampleframes));
    } else if (locked) {
        std::memset(outs[0], 0, bytes);
        std::memset(outs[1], 0, bytes);
    }

    for (int i = 0; i < kSlots; ++i) {
        if (views[i].samples != nullptr) buffer_unlocksamples(buffers[i]);
    }
}
