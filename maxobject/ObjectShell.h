// What both Max objects are and do alike: the object's data (the engine, the named buffer~
// slots, the info outlet), making and freeing it, adding its perform routine to the chain, and
// the handlers and table rows of the messages both understand. An object file adds the rows of
// its voice's own messages and its perform routine.
#pragma once

#include "BufferSlots.h"
#include "MessageTable.h"
#include "Scale.h"
#include "ext.h"
#include "ext_buffer.h"
#include "ext_obex.h"
#include "z_dsp.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace zon {

// What the objects post when a message refuses its argument.
inline constexpr char kStartError[] = "start message: 0 = off; 1 = on";
inline constexpr char kInterpError[] = "interp message: 0 = no interp; 1 = two point interp.";
inline constexpr char kPanningModeError[] =
    "setPanningMode message: 0 = random width (use setWidth) 1 = manual (0 = L 1 = R)";
inline constexpr char kSeedError[] = "seed message: from -2147483648 to 2147483647";
inline constexpr char kScaleError[] = "setScale message: up to 24 steps, in semitones";

// Max hands integer arguments over as 64-bit values; the engine takes 32. A value that does not
// fit is refused rather than narrowed into one that would be taken.
inline bool fitsInt32(t_atom_long v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Clears every output vector of the vector; false when there are fewer than the two signal
// outlets to render into.
inline bool clearOutputs(double** outs, long numouts, long frames) {
    for (long i = 0; i < numouts; ++i) std::memset(outs[i], 0, static_cast<size_t>(frames) * sizeof(double));
    return numouts >= 2;
}

template <class Voice, int Slots>
struct MaxObject {
    t_pxobject header;
    Voice* engine;
    BufferSlot slots[Slots];
    void* infoOutlet;

    t_object* self() { return reinterpret_cast<t_object*>(this); }
};

template <class Voice, int Slots>
struct ObjectShell {
    using Object = MaxObject<Voice, Slots>;
    using Perform = void (*)(Object*, t_object*, double**, long, double**, long, long, long, void*);

    // What ext_main sets up once per class.
    struct ClassInfo {
        const char* name;
        MessageTable messages;
        Perform perform;
        const char* signalOutlets[2];  // assist texts of the two signal outlets
    };

    // Makes and registers the class with the messages both objects understand followed by the
    // object's own; the returned class is also the one `make` allocates from.
    static t_class* makeClass(const ClassInfo& own) {
        rows = commonRows();
        rows.insert(rows.end(), own.messages.rows, own.messages.rows + own.messages.count);
        info = own;
        info.messages = {rows.data(), rows.size()};
        cls = class_new(info.name, asMethod(make), asMethod(destroy), static_cast<long>(sizeof(Object)), nullptr,
                        A_GIMME, 0);
        registerMessages(cls, info.messages);
        class_dspinit(cls);
        class_register(gensym("box"), cls);
        return cls;
    }

    static void* make(t_symbol*, long argc, t_atom* argv) {
        Object* x = static_cast<Object*>(object_alloc(cls));
        if (x == nullptr) return nullptr;
        initSlots(x->slots);
        x->engine = nullptr;
        z_dsp_setup(&x->header, 1);
        // outlets appear right to left: the integer outlet made first ends up rightmost
        x->infoOutlet = intout(x);
        outlet_new(x, "signal");
        outlet_new(x, "signal");
        // Max's caller is C: an exhausted heap ends the object, not the process.
        try {
            x->engine = new Voice(static_cast<double>(sys_getsr()));
        } catch (const std::bad_alloc&) {
            object_free(x);
            return nullptr;
        }
        bindPositional(x->self(), x->slots, argc, argv);
        return x;
    }

    static void destroy(Object* x) {
        z_dsp_free(&x->header);  // out of the chain before anything the perform routine uses goes
        freeSlots(x->slots);
        delete x->engine;
    }

    // ---- handlers ------------------------------------------------------------------------------

    static void dsp64(Object* x, t_object* chain, short*, double samplerate, long, long) {
        x->engine->setSampleRate(samplerate);
        repointSlots(x->slots);
        object_method(chain, gensym("dsp_add64"), x, info.perform, 0, nullptr);
    }

    static t_max_err notify(Object* x, t_symbol* s, t_symbol* msg, void* sender, void* data) {
        forwardNotify(x->slots, s, msg, sender, data);
        return 0;
    }

    // The inlet's text for any inlet index, one text per outlet, nothing for an outlet index past
    // the last. Texts go into the host's buffer as snprintf writes them, at most 500 bytes.
    static void assist(Object*, void*, long kind, long index, char* text) {
        const char* chosen = "(message) Configure Granulator";
        if (kind == ASSIST_OUTLET) {
            if (index < 0 || index > 2) return;
            chosen = index < 2 ? info.signalOutlets[index] : "(message) Output Granulator Informations";
        }
        std::snprintf(text, 500, "%s", chosen);
    }

    static void dblclick(Object* x) { viewSlots(x->slots); }
    static void* describe(Object*) { return const_cast<MessageTable*>(&info.messages); }

    template <auto Set>
    static void number(Object* x, double v) {
        (x->engine->*Set)(v);
    }

    // A mode message posts its text when the engine refuses the value, or when the value does not
    // fit the engine's 32 bits.
    template <auto Set, const char* Text>
    static void mode(Object* x, t_atom_long v) {
        if (!fitsInt32(v) || !(x->engine->*Set)(static_cast<int32_t>(v))) object_error(x->self(), "%s", Text);
    }

    template <int Slot>
    static void bind(Object* x, t_symbol* name) {
        bindSlot(x->self(), x->slots[Slot], name);
    }

    static void setbuf(Object* x, t_symbol*, long argc, t_atom* argv) {
        bindPositional(x->self(), x->slots, argc, argv);
    }

    static void seed(Object* x, t_atom_long v) {
        if (!fitsInt32(v)) {
            object_error(x->self(), "%s", kSeedError);
            return;
        }
        x->engine->seed(static_cast<int32_t>(v));
    }

    // Numbers only, at most the scale's steps; anything else leaves the scale as it was.
    static void setScale(Object* x, t_symbol*, long argc, t_atom* argv) {
        double steps[Scale::kMaxSteps];
        bool ok = argc >= 0 && argc <= Scale::kMaxSteps;
        for (long i = 0; ok && i < argc; ++i) {
            const short type = atom_gettype(argv + i);
            ok = type == A_LONG || type == A_FLOAT;
            if (ok) steps[i] = atom_getfloat(argv + i);
        }
        if (!ok || !x->engine->setScale(steps, static_cast<int32_t>(argc))) object_error(x->self(), "%s", kScaleError);
    }

    static void infoMessage(Object* x) { outlet_int(x->infoOutlet, x->engine->info()); }
    static void grain(Object* x) { x->engine->grain(); }

    // ---- table rows ----------------------------------------------------------------------------

    template <auto Set>
    static MessageSpec numberRow(const char* selector, const char* description, const char* range,
                                 const char* byDefault) {
        return {selector, A_FLOAT, asMethod(number<Set>), nullptr, description, range, byDefault};
    }
    template <auto Set, const char* Text>
    static MessageSpec modeRow(const char* selector, const char* description, const char* range,
                               const char* byDefault) {
        return {selector, A_LONG, asMethod(mode<Set, Text>), Text, description, range, byDefault};
    }
    template <int Slot>
    static MessageSpec bindRow(const char* selector, const char* description) {
        return {selector, A_SYM, asMethod(bind<Slot>), nullptr, description, nullptr, nullptr};
    }

    // What Max calls (A_CANT), then what both objects understand.
    static std::vector<MessageSpec> commonRows() {
        return {
            {"dsp64", A_CANT, asMethod(dsp64), nullptr, "adds the perform routine to the signal chain", nullptr,
             nullptr},
            {"notify", A_CANT, asMethod(notify), nullptr, "passes a buffer~'s notification to its slots", nullptr,
             nullptr},
            {"assist", A_CANT, asMethod(assist), nullptr, "describes the inlet and outlets", nullptr, nullptr},
            {"dblclick", A_CANT, asMethod(dblclick), nullptr, "double-click: shows the buffers", nullptr, nullptr},
            {kDescribeSelector, A_CANT, asMethod(describe), nullptr, "hands out this table", nullptr, nullptr},
            modeRow<&Voice::start, kStartError>("start", "Start or stop the grain timetable", "0 or 1", "0"),
            modeRow<&Voice::interp, kInterpError>("interp", "Switch table interpolation on or off", "0 or 1", "0"),
            modeRow<&Voice::setPanningMode, kPanningModeError>(
                "setPanningMode", "Choose random width (0) or a manual position (1)", "0 or 1", "0"),
            {"setbuf", A_GIMME, asMethod(setbuf), nullptr, "Name the buffers at once, in slot order", nullptr, nullptr},
            numberRow<&Voice::setLevel>("setLevel", "Set the amplitude of new grains", nullptr, "0.5"),
            numberRow<&Voice::setWidth>("setWidth", "Set the stereo width, or the position in manual mode",
                                        "0 to 1 (magnitude)", "0"),
            numberRow<&Voice::setLength>("setLength", "Set the grain length in milliseconds", nullptr, "85"),
            numberRow<&Voice::setRndLength>("setRndLength", "Set the random deviation of the grain length",
                                            "0 to 1 (magnitude)", "0"),
            numberRow<&Voice::setDensity>("setDensity", "Set the grain rate in grains per second", "above 0.00001",
                                          "10"),
            numberRow<&Voice::setRndDensity>("setRndDensity", "Set the random deviation of the grain rate",
                                             "0 to 1 (magnitude)", "0"),
            numberRow<&Voice::setRndLevel>("setRndLevel", "Set the random deviation of the level in decibels",
                                           "0 to 1000 (magnitude)", "0"),
            {"setScale", A_GIMME, asMethod(setScale), kScaleError,
             "Round random transpositions to scale steps, in semitones within an octave", "up to 24 numbers",
             "none (off)"},
            numberRow<&Voice::setScaleRoot>("setScaleRoot", "Set the semitone the scale's octaves start from", nullptr,
                                            "0"),
            {"seed", A_LONG, asMethod(seed), kSeedError, "Set the random state that the next grains draw from",
             "-2147483648 to 2147483647", "the clock, apart for each object"},
            {"info", A_NOTHING, asMethod(infoMessage), nullptr, "Report the number of grains sounding", nullptr,
             nullptr},
            {"grain", A_NOTHING, asMethod(grain), nullptr, "Start one grain now", nullptr, nullptr},
        };
    }

    static inline t_class* cls = nullptr;
    static inline ClassInfo info{};
    static inline std::vector<MessageSpec> rows;  // the class's whole table
};

}  // namespace zon
