// What both Max objects are and do alike: the object's data (the engine, the named buffer~
// slots, the info outlet), making and freeing it, adding its perform routine to the chain, the
// messages only Max sends, and one handler per row of the voice's message table. An object file
// adds its perform routine.
#pragma once

#include "BufferSlots.h"
#include "MaxMessages.h"
#include "ext.h"
#include "ext_buffer.h"
#include "ext_obex.h"
#include "z_dsp.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace zon {

inline constexpr char kOnsetError[] = "onset attribute: 0 = no onset outlet; 1 = an onset signal outlet on the right";
inline constexpr char kAttributeError[] = "unknown attribute: the attribute understood is @onset";

// The numbers of a list (integers and floats); false if an atom is not a number or there are
// more than `most`.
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

// Where the attribute arguments (@name value) of a creation list begin: at the first symbol that
// starts with @.
inline long attributeOffset(long argc, const t_atom* argv) {
    for (long i = 0; i < argc; ++i) {
        if (argv[i].a_type == A_SYM && argv[i].a_w.w_sym != nullptr && argv[i].a_w.w_sym->s_name[0] == '@') return i;
    }
    return argc;
}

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
    bool onsetOutlet;  // made with "@onset 1": a third signal outlet, rightmost

    t_object* self() { return reinterpret_cast<t_object*>(this); }
};

template <class Voice, int Slots>
struct ObjectShell {
    using Object = MaxObject<Voice, Slots>;
    using Perform = void (*)(Object*, t_object*, double**, long, double**, long, long, long, void*);

    // What ext_main sets up once per class.
    struct ClassInfo {
        const MessageTable* messages;  // the voice's; its class name is the class's
        Perform perform;
        const char* signalOutlets[2];  // assist texts of the two signal outlets
    };

    // Makes and registers the class: the messages only Max sends, then a handler for every row of
    // the voice's table; the returned class is also the one `make` allocates from.
    static t_class* makeClass(const ClassInfo& own) {
        info = own;
        const MessageTable& table = *info.messages;
        if (table.count > kMaxRows || table.slots != Slots) {
            post("%s: its message table does not fit its shell", table.className);
            return nullptr;
        }
        registrations = hostRows();
        for (size_t i = 0; i < table.count; ++i) {
            const Message& m = table.rows[i];
            registrations.push_back({m.selector, maxArgType(m.arg),
                                     handlerOf(m.arg, i, std::make_index_sequence<kMaxRows>{}), &m, nullptr});
        }
        listing = {registrations.data(), registrations.size()};
        cls = class_new(table.className, asMethod(make), asMethod(destroy), static_cast<long>(sizeof(Object)), nullptr,
                        A_GIMME, 0);
        registerMessages(cls, listing);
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
        // The outputs are cleared before the input is read (sync, record): they must not share
        // its vector.
        x->header.z_misc |= Z_NO_INPLACE;
        const long positional = attributeOffset(argc, argv);
        x->onsetOutlet = onsetAttribute(x, argc - positional, argv + positional);
        // Outlets appear right to left: the one made first ends up rightmost. The info outlet
        // sends a count ("info") or a list ("stats"), so it is made for any message.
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
            if (argv[i].a_type != A_SYM) continue;
            if (std::strcmp(argv[i].a_w.w_sym->s_name, "@onset") != 0) {
                if (argv[i].a_w.w_sym->s_name[0] == '@') object_error(x->self(), "%s", kAttributeError);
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
    static void* describe(Object*) { return const_cast<MaxMessageTable*>(&listing); }
    static void* totals(Object* x, GrainTotals* out) {
        const auto t = x->engine->totals();
        out->dropped = t.dropped;
        out->stolen = t.stolen;
        return out;
    }

    // One handler per row and argument kind; row I of the voice's table is found by its index.
    static constexpr size_t kMaxRows = 64;
    static const Message& row(size_t i) { return info.messages->rows[i]; }

    template <size_t I>
    static void onNumber(Object* x, double v) {
        if (placeOf(row(I), v) == Beyond::Refused) {
            object_error(x->self(), "%s", row(I).error);
            return;
        }
        row(I).number(*x->engine, v);
    }
    // Posts the row's error text when the value is refused.
    template <size_t I>
    static void onInt(Object* x, t_atom_long v) {
        if (!sendInt(row(I), *x->engine, v)) object_error(x->self(), "%s", row(I).error);
    }
    template <size_t I>
    static void onName(Object* x, t_symbol* name) {
        bindSlot(x->self(), x->slots[row(I).slot], name);
    }
    template <size_t I>
    static void onNone(Object* x) {
        const Message& m = row(I);
        if (m.report != nullptr) {
            outlet_int(x->infoOutlet, m.report(*x->engine));
        } else if (m.listReport != nullptr) {
            int64_t values[kMaxReportValues];
            const int32_t count = m.listReport(*x->engine, values);
            t_atom list[kMaxReportValues];
            for (int32_t k = 0; k < count; ++k) {
                list[k].a_type = A_LONG;
                list[k].a_w.w_long = static_cast<t_atom_long>(values[k]);
            }
            outlet_list(x->infoOutlet, nullptr, static_cast<short>(count), list);
        } else {
            m.action(*x->engine);
        }
    }
    // Numbers only, at most kMaxListLength of them; a list the row refuses posts its error text.
    static constexpr long kMaxListLength = 64;
    template <size_t I>
    static void onNumbers(Object* x, t_symbol*, long argc, t_atom* argv) {
        double values[kMaxListLength];
        bool ok = argc >= 0 && argc <= kMaxListLength;
        for (long i = 0; ok && i < argc; ++i) {
            const long type = atom_gettype(argv + i);
            ok = type == A_LONG || type == A_FLOAT;
            if (ok) values[i] = atom_getfloat(argv + i);
        }
        if (!ok || !sendNumbers(row(I), *x->engine, values, static_cast<int32_t>(argc)))
            object_error(x->self(), "%s", row(I).error);
    }
    static void setbuf(Object* x, t_symbol*, long argc, t_atom* argv) {
        bindPositional(x->self(), x->slots, argc, argv);
    }

    template <size_t... I>
    static method handlerOf(ArgKind kind, size_t i, std::index_sequence<I...>) {
        static const method numbers[] = {asMethod(onNumber<I>)...};
        static const method ints[] = {asMethod(onInt<I>)...};
        static const method names[] = {asMethod(onName<I>)...};
        static const method nones[] = {asMethod(onNone<I>)...};
        static const method lists[] = {asMethod(onNumbers<I>)...};
        switch (kind) {
            case ArgKind::Number:
                return numbers[i];
            case ArgKind::Int:
                return ints[i];
            case ArgKind::Name:
                return names[i];
            case ArgKind::Names:
                return asMethod(setbuf);
            case ArgKind::Numbers:
                return lists[i];
            case ArgKind::None:
                break;
        }
        return nones[i];
    }

    // What only Max sends.
    static std::vector<MaxMessage> hostRows() {
        return {
            {"dsp64", A_CANT, asMethod(dsp64), nullptr, "adds the perform routine to the signal chain"},
            {"notify", A_CANT, asMethod(notify), nullptr, "passes a buffer~'s notification to its slots"},
            {"assist", A_CANT, asMethod(assist), nullptr, "describes the inlet and outlets"},
            {"dblclick", A_CANT, asMethod(dblclick), nullptr, "double-click: shows the buffers"},
            {kDescribeSelector, A_CANT, asMethod(describe), nullptr, "hands out this list"},
            {kTotalsSelector, A_CANT, asMethod(totals), nullptr, "hands out the grains not started and stolen"},
        };
    }

    static inline t_class* cls = nullptr;
    static inline ClassInfo info{};
    static inline std::vector<MaxMessage> registrations;  // what the class registers
    static inline MaxMessageTable listing{};
};

}  // namespace zon
