// A test object for the host: registers a method of every argument kind and reports what it
// receives on the console, makes an int outlet and two signal outlets, adds perform routines
// and reads a buffer~ through a reference. A second class, "mh.plain", is a control object.
#include "Fixture.h"

#include <cstdio>
#include <ctime>

namespace {

// Defines two classes that let the host's behaviour be observed from outside. ext_main registers
// the handlers with their argument types and then stores the class pointers that the constructors
// allocate from. After that, control messages come back as console posts. dsp64 adds one or more
// copies of the perform routine, which notes its arguments in the object and fills two outputs
// from a counter and from the referenced buffer. Switches in the object, read at each call, make
// it misbehave on demand.
t_class* fixtureClass = nullptr;
t_class* plainClass = nullptr;

// Methods are registered through the catch-all `method` type; casting via void(*)(void)
// says that the function type is changed on purpose.
template <typename F>
method asMethod(F f) {
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(f));
}

void* fixtureNew(t_symbol* /*s*/, long argc, t_atom* argv) {
    auto* x = static_cast<MhFixture*>(object_alloc(fixtureClass));
    if (!x) return nullptr;
    x->createArgc = argc;
    // createArgc keeps the full count although only four atoms fit: six arguments give createArgc
    // 6 and createArgv[0] to [3].
    for (long i = 0; i < argc && i < 4; ++i) x->createArgv[i] = argv[i];
    t_symbol* first = argc > 0 ? atom_getsym(argv) : gensym("");
    if (first == gensym("fail")) {
        object_free(x);
        return nullptr;
    }
    if (first == gensym("leak")) return nullptr;  // a constructor bug the host must clean up
    z_dsp_setup(&x->ob, 2);
    x->ob.z_misc |= Z_NO_INPLACE;  // its routine writes into its inputs
    // Outlets are made from right to left, since each new one goes left of those before it. The
    // int outlet therefore ends up at index 2, and signalOut[1] has to be made before signalOut[0]
    // for their indexes to match.
    x->intOut = intout(x);
    x->signalOut[1] = outlet_new(x, "signal");
    x->signalOut[0] = outlet_new(x, "signal");
    x->ref = buffer_ref_new(&x->ob.z_ob, first);
    return x;
}

void fixtureFree(MhFixture* x) {
    // The object leaves the signal chain first, so no perform routine can use the reference while
    // it is being freed.
    z_dsp_free(&x->ob);
    if (!x->keepRef) object_free(x->ref);
}

void onInt(MhFixture*, t_atom_long n) { post("int %lld", static_cast<long long>(n)); }
void onFloat(MhFixture*, double f) { post("float %.17g", f); }
void onName(MhFixture*, t_symbol* s) { post("name %s", s->s_name); }
void onBang(MhFixture*) { post("bang"); }
void onMixed(MhFixture*, t_symbol* s, double f, t_atom_long n) {
    post("mixed %s %.17g %lld", s->s_name, f, static_cast<long long>(n));
}
void onOptional(MhFixture*, t_atom_long n, t_symbol* s) {
    post("optional %lld '%s'", static_cast<long long>(n), s->s_name);
}

void onGimme(MhFixture*, t_symbol* s, long argc, t_atom* argv) {
    char text[256];
    int used = std::snprintf(text, sizeof text, "gimme %s %ld", s->s_name, argc);
    // snprintf returns the length it wanted to write, so used can pass 256 once the text is cut.
    // The condition then ends the loop before room could turn negative.
    for (long i = 0; i < argc && used > 0 && used < static_cast<int>(sizeof text); ++i) {
        const t_atom& a = argv[i];
        const int room = static_cast<int>(sizeof text) - used;
        if (a.a_type == A_LONG)
            used +=
                std::snprintf(text + used, static_cast<size_t>(room), " l%lld", static_cast<long long>(a.a_w.w_long));
        else if (a.a_type == A_FLOAT)
            used += std::snprintf(text + used, static_cast<size_t>(room), " f%g", a.a_w.w_float);
        else
            used += std::snprintf(text + used, static_cast<size_t>(room), " s%s", atom_getsym(&a)->s_name);
    }
    post("%s", text);
}

void onSet(MhFixture* x, t_symbol* s) { buffer_ref_set(x->ref, s); }
void onEmit(MhFixture* x, t_atom_long n) { outlet_int(x->intOut, n); }
void onWarn(MhFixture* x, t_symbol* s) { object_error(&x->ob.z_ob, "warn %s", s->s_name); }

void perform(t_object* xo, t_object* /*dsp64*/, double** ins, long numins, double** outs, long numouts, long frames,
             long flags, void* userparam) {
    auto* x = reinterpret_cast<MhFixture*>(xo);
    ++x->performs;
    x->lastNumIns = numins;
    x->lastNumOuts = numouts;
    x->lastFrames = frames;
    x->lastFlags = flags;
    x->lastUserparam = userparam;
    x->inputsWereZero = 1;
    for (long c = 0; c < numins; ++c) {
        for (long i = 0; i < frames; ++i) {
            // The test comes before the overwrite in the next line. One nonzero sample in any
            // input clears the flag for the whole vector.
            if (ins[c][i] != 0.0) x->inputsWereZero = 0;
            ins[c][i] = 99.0;  // the host must hand the next routine silent inputs again
        }
    }
    if (x->postInPerform) post("from perform");
    if (x->quiet || numouts < 2) return;
    t_buffer_obj* b = buffer_ref_getobject(x->ref);
    float* samples = b ? buffer_locksamples(b) : nullptr;
    // The shape is read only while the samples are claimed. A failed claim gives zero for both
    // counts, which sends -1 to the second output below.
    const t_atom_long n = samples ? buffer_getframecount(b) : 0;
    const t_atom_long ch = samples ? buffer_getchannelcount(b) : 0;
    for (long i = 0; i < frames; ++i) {
        outs[0][i] = static_cast<double>(i + 1);
        // Reads the first channel and wraps at the buffer's end. With 4 frames of 2 channels, i =
        // 5 gives frame 1 and so samples[2].
        outs[1][i] = n > 0 && ch > 0 ? samples[(i % n) * ch] : -1.0;
    }
    if (samples && !x->holdLock) buffer_unlocksamples(b);
}

void dsp64(MhFixture* x, t_object* chain, short* count, double /*rate*/, long /*maxvector*/, long /*flags*/) {
    x->dspCount[0] = count[0];
    x->dspCount[1] = count[1];
    // A new object has routines at 0, which still counts as one routine.
    const long routines = x->routines > 1 ? x->routines : 1;
    for (long r = 0; r < routines; ++r)
        object_method(chain, gensym("dsp_add64"), x, perform, static_cast<long>(MH_FIXTURE_FLAGS), x);
}

void assist(MhFixture*, void* /*box*/, long kind, long index, char* text) {
    std::snprintf(text, 256, "%s %ld", kind == ASSIST_INLET ? "inlet" : "outlet", index);
}

t_max_err notify(MhFixture* x, t_symbol* s, t_symbol* msg, void* sender, void* data) {
    post("notify %s %s", s->s_name, msg->s_name);
    x->lastSender = sender;
    return buffer_ref_notify(x->ref, s, msg, sender, data);
}

void dblclick(MhFixture* x) { buffer_view(buffer_ref_getobject(x->ref)); }

void* plainNew(t_symbol*, long, t_atom*) { return object_alloc(plainClass); }
void plainBang(t_object*) { post("plain bang"); }

}  // namespace

extern "C" C74_EXPORT void ext_main(void*) {
    // The type list after each name has to match the handler's C parameters, because asMethod
    // removes the signature and the compiler can no longer compare them. A_CANT marks methods that
    // a patch can't send.
    t_class* c = class_new("mh.fixture~", asMethod(fixtureNew), asMethod(fixtureFree),
                           static_cast<long>(sizeof(MhFixture)), nullptr, A_GIMME, 0);
    class_addmethod(c, asMethod(onInt), "int", A_LONG, 0);
    class_addmethod(c, asMethod(onFloat), "float", A_FLOAT, 0);
    class_addmethod(c, asMethod(onName), "name", A_SYM, 0);
    class_addmethod(c, asMethod(onBang), "bang", 0);
    class_addmethod(c, asMethod(onMixed), "mixed", A_SYM, A_FLOAT, A_LONG, 0);
    class_addmethod(c, asMethod(onOptional), "optional", A_LONG, A_DEFSYM, 0);
    class_addmethod(c, asMethod(onGimme), "gimme", A_GIMME, 0);
    class_addmethod(c, asMethod(onSet), "set", A_SYM, 0);
    class_addmethod(c, asMethod(onEmit), "emit", A_LONG, 0);
    class_addmethod(c, asMethod(onWarn), "warn", A_SYM, 0);
    class_addmethod(c, asMethod(dsp64), "dsp64", A_CANT, 0);
    class_addmethod(c, asMethod(assist), "assist", A_CANT, 0);
    class_addmethod(c, asMethod(notify), "notify", A_CANT, 0);
    class_addmethod(c, asMethod(dblclick), "dblclick", A_CANT, 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    fixtureClass = c;

    t_class* p =
        class_new("mh.plain", asMethod(plainNew), nullptr, static_cast<long>(sizeof(t_object)), nullptr, A_GIMME, 0);
    class_addmethod(p, asMethod(plainBang), "bang", 0);
    class_register(CLASS_BOX, p);
    plainClass = p;
    post("mh.fixture~ loaded");
}
