// What both Max objects are and do alike: the object's data (the engine, the named buffer~
// slots, the info outlet), making and freeing it, adding its perform routine to the chain, and
// the handlers and table rows of the messages both understand. An object file adds the rows of
// its voice's own messages and its perform routine.
#pragma once

#include "BufferSlots.h"
#include "MessageTable.h"
#include "zonGranulator.h"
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
inline constexpr char kBurstError[] =
    "setBurst message: two whole numbers from 0: grains sounding, then grains muted (0 muted = off)";
inline constexpr char kGainMaskError[] =
    "setGainMask message: up to 32 numbers, a gain for each grain in turn; none = off";
inline constexpr char kChannelMaskError[] =
    "setChannelMask message: up to 32 positions from 0 (left) to 1 (right), one for each grain in turn; none = off";
inline constexpr char kSyncError[] =
    "sync message: 0 = off; 1 = a grain on each rising edge of the input; 2 = also restart the timetable there";
inline constexpr char kStealError[] =
    "setSteal message: 0 = a grain that finds no room is dropped; 1 = it takes the oldest grain's place";
inline constexpr char kNormalizeError[] = "setNormalize message: 0 = off; 1 = level follows the overlap";
inline constexpr char kOnsetError[] = "onset attribute: 0 = no onset outlet; 1 = an onset signal outlet on the right";
inline constexpr char kAttributeError[] = "unknown attribute: the attribute understood is @onset";

// The numbers of a list message (integers and floats, a float to an integer truncated as Max
// does); false if an atom is not a number or there are more than `most`.
inline bool listNumbers(long argc, const t_atom* argv, long most, double* values) {
    if (argc > most) return false;
    for (long i = 0; i < argc; ++i) {
        if (argv[i].a_type == A_LONG) {
            values[i] = static_cast<double>(argv[i].a_w.w_long);
        } else if (argv[i].a_type == A_FLOAT) {
            values[i] = argv[i].a_w.w_float;
        } else {
            return false;
        }
    }
    return true;
}

// Where the attribute arguments (@name value) of a creation list begin: the first symbol that
// starts with @.
inline long attributeOffset(long argc, const t_atom* argv) {
    for (long i = 0; i < argc; ++i) {
        if (argv[i].a_type == A_SYM && argv[i].a_w.w_sym != nullptr && argv[i].a_w.w_sym->s_name[0] == '@') return i;
    }
    return argc;
}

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
    bool onsetOutlet;  // made with @onset 1: a third signal outlet, rightmost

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
        const long positional = attributeOffset(argc, argv);
        x->onsetOutlet = onsetAttribute(x, argc - positional, argv + positional);
        // Outlets appear right to left: the one made first ends up rightmost. The info outlet
        // sends counts and lists ("stats"), so it takes any message.
        if (x->onsetOutlet) outlet_new(x, "signal");
        x->infoOutlet = outlet_new(x, nullptr);
        outlet_new(x, "signal");
        outlet_new(x, "signal");
        // Max's caller is C: an exhausted heap ends the object, not the process.
        try {
            x->engine = new Voice(static_cast<double>(sys_getsr()));
        } catch (const std::bad_alloc&) {
            object_free(x);
            return nullptr;
        }
        bindPositional(x->self(), x->slots, positional, argv);
        return x;
    }

    // The attribute arguments of a creation list: "@onset 1" asks for an onset outlet.
    static bool onsetAttribute(Object* x, long argc, const t_atom* argv) {
        bool onset = false;
        for (long i = 0; i < argc; ++i) {
            if (argv[i].a_type != A_SYM || std::strcmp(argv[i].a_w.w_sym->s_name, "@onset") != 0) {
                if (argv[i].a_type == A_SYM && argv[i].a_w.w_sym->s_name[0] == '@')
                    object_error(x->self(), "%s", kAttributeError);
                continue;
            }
            double v = -1.0;
            if (i + 1 < argc && listNumbers(1, argv + i + 1, 1, &v) && (v == 0.0 || v == 1.0)) {
                onset = v == 1.0;
                ++i;
            } else {
                object_error(x->self(), "%s", kOnsetError);
            }
        }
        return onset;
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

    static void infoMessage(Object* x) { outlet_int(x->infoOutlet, x->engine->info()); }

    static void stats(Object* x) {
        const typename Voice::Stats s = x->engine->stats();
        t_atom list[4];
        const t_atom_long values[4] = {s.sounding, s.most, static_cast<t_atom_long>(s.dropped),
                                       static_cast<t_atom_long>(s.stolen)};
        for (int k = 0; k < 4; ++k) {
            list[k].a_type = A_LONG;
            list[k].a_w.w_long = values[k];
        }
        outlet_list(x->infoOutlet, nullptr, 4, list);
    }

    static void burst(Object* x, t_symbol*, long argc, t_atom* argv) {
        double v[2];
        if (argc != 2 || !listNumbers(argc, argv, 2, v) || !(v[0] >= 0.0 && v[0] <= INT32_MAX) ||
            !(v[1] >= 0.0 && v[1] <= INT32_MAX) ||
            !x->engine->setBurst(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]))) {
            object_error(x->self(), "%s", kBurstError);
        }
    }

    template <bool (zonGranulator::*Set)(const double*, int32_t), const char* Text>
    static void maskList(Object* x, t_symbol*, long argc, t_atom* argv) {
        double v[zonGranulator::kMaxMaskValues];
        if (!listNumbers(argc, argv, zonGranulator::kMaxMaskValues, v) ||
            !(x->engine->*Set)(v, static_cast<int32_t>(argc))) {
            object_error(x->self(), "%s", Text);
        }
    }

    // A number message that posts its text when the engine refuses the value.
    template <auto Set, const char* Text>
    static void checkedNumber(Object* x, double v) {
        if (!(x->engine->*Set)(v)) object_error(x->self(), "%s", Text);
    }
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
    template <auto Set, const char* Text>
    static MessageSpec checkedNumberRow(const char* selector, const char* description, const char* range,
                                        const char* byDefault) {
        return {selector, A_FLOAT, asMethod(checkedNumber<Set, Text>), Text, description, range, byDefault};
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
            {"seed", A_LONG, asMethod(seed), kSeedError, "Set the random state that the next grains draw from",
             "-2147483648 to 2147483647", "the clock, apart for each object"},
            {"info", A_NOTHING, asMethod(infoMessage), nullptr, "Report the number of grains sounding", nullptr,
             nullptr},
            {"grain", A_NOTHING, asMethod(grain), nullptr, "Start one grain now", nullptr, nullptr},
            {"setBurst", A_GIMME, asMethod(burst), kBurstError,
             "Sound ON grains, then mute OFF, repeating (two whole numbers)", "0 or more, 0 or more", "0 0 (off)"},
            numberRow<&Voice::setMask>("setMask", "Set the probability that a grain is muted", "0 to 1", "0"),
            {"setGainMask", A_GIMME, asMethod(maskList<&zonGranulator::setGainMask, kGainMaskError>), kGainMaskError,
             "Give successive grains these gains in turn (0 mutes, negative inverts)", "up to 32 numbers",
             "none (off)"},
            {"setChannelMask", A_GIMME, asMethod(maskList<&zonGranulator::setChannelMask, kChannelMaskError>),
             kChannelMaskError, "Place successive grains at these positions in turn", "up to 32 numbers, 0 to 1",
             "none (off)"},
            modeRow<&Voice::sync, kSyncError>("sync", "Start grains on rising edges of the signal input", "0, 1 or 2",
                                              "0"),
            modeRow<&Voice::setSteal, kStealError>(
                "setSteal", "Let a new grain take the oldest grain's place when full", "0 or 1", "0"),
            modeRow<&Voice::setNormalize, kNormalizeError>("setNormalize", "Scale new grains' level by their overlap",
                                                           "0 or 1", "0"),
            {"stats", A_NOTHING, asMethod(stats), nullptr,
             "Report grains sounding, most at once, not started, stolen (since the last stats)", nullptr, nullptr},
        };
    }

    static inline t_class* cls = nullptr;
    static inline ClassInfo info{};
    static inline std::vector<MessageSpec> rows;  // the class's whole table
};

}  // namespace zon
