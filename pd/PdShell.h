// What both Pd objects are and do alike: the object's data (the engine, the named arrays, the
// signal inlet, the info outlet and, made with -onset, the onset outlet), making and freeing it,
// the `dsp` method that resolves the arrays and adds the perform routine, and one method per row
// of the voice's message table, registered with Pd's argument type for the row's kind. Pd runs
// messages, clocks, DSP rebuilds and perform on one thread, so the shell needs no locks; the
// engine's atomics are simply used from that thread.
//
// Arrays are read in place. Pd keeps an array's points as t_words, each one float wide in its
// first bytes, so the floats lie sizeof(t_word) / sizeof(t_float) floats apart: the view is one
// channel whose frames lie that many floats apart (its stride). An array is looked up by name
// when a name is bound and every time Pd rebuilds the DSP chain, which it does whenever an array
// used in DSP is resized, and whenever one is created, renamed or deleted: a resized array is
// read at its new place, a deleted one silences the object until a name is bound to an array
// that exists.
#pragma once

#include "BufferView.h"
#include "MessageTable.h"

extern "C" {
#include "m_pd.h"
}

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace zon {

static_assert(sizeof(t_word) % sizeof(t_float) == 0, "an array's floats lie a whole number of floats apart");
static_assert(sizeof(t_float) == sizeof(float), "this build reads 32-bit float arrays");

// One named array of an object, as last looked up.
struct ArraySlot {
    t_symbol* name;
    BufferView view;  // unusable (no samples) while no array of that name exists
    t_word* words;    // the array's points, for a voice that writes into it
};

template <class Voice, int Slots>
struct PdObject {
    t_object header;
    t_float inletValue;  // what the signal inlet carries while no signal is connected to it
    Voice* engine;
    ArraySlot slots[Slots];
    double sampleArrayRate;  // of the array in slot 0, in hertz; 0 for Pd's rate
    t_outlet* infoOutlet;
    bool onsetOutlet;  // made with the flag -onset: a signal outlet on the right
    // four vectors of doubles: the two the engine renders into, the signal input, the onsets
    double* scratch;
    int scratchFrames;
    t_clock* redraw;  // redraws the sample array a while after a vector was written into it
    bool redrawDue;
};

// The flag that asks for an onset outlet, and the error for one that is not understood.
inline constexpr char kOnsetFlag[] = "-onset";
inline constexpr char kFlagError[] =
    "unknown flag: the flag understood is -onset (an onset signal outlet on the right)";

template <class Voice, int Slots>
struct PdShell {
    using Object = PdObject<Voice, Slots>;
    // Hands the engine the views of its slots, in slot order, before a vector is rendered.
    using SetViews = void (*)(Voice&, const ArraySlot (&)[Slots]);
    // After the views and signals are handed over, before the vector is rendered: writes the
    // vector's input into the arrays where the voice records; true when it wrote.
    using Record = bool (*)(Voice&, const ArraySlot (&)[Slots], const double* input, int frames);

    struct ClassInfo {
        const MessageTable* messages;  // the voice's; its class name is the class's
        SetViews setViews;
        bool sampleRateMessage;  // whether slot 0 holds a sample whose rate matters
        Record record;           // null for a voice that records nothing
    };

    static void makeClass(const ClassInfo& own) {
        info = own;
        const MessageTable& table = *info.messages;
        if (table.count > kMaxRows || table.slots != Slots) {
            post("%s: its message table does not fit its shell", table.className);
            return;
        }
        cls = class_new(gensym(table.className), reinterpret_cast<t_newmethod>(make),
                        reinterpret_cast<t_method>(destroy), sizeof(Object), CLASS_DEFAULT, A_GIMME, 0);
        // the left inlet takes the signal that sync (and recording) reads, as well as messages
        CLASS_MAINSIGNALIN(cls, Object, inletValue);
        class_addmethod(cls, reinterpret_cast<t_method>(dsp), gensym("dsp"), A_CANT, 0);
        if (info.sampleRateMessage) {
            class_addmethod(cls, reinterpret_cast<t_method>(setSampleRate), gensym("setSampleRate"), A_FLOAT, 0);
        }
        for (size_t i = 0; i < table.count; ++i) registerRow(table.rows[i], i);
    }

    // Creation arguments: flags first (-onset: an onset outlet), then the arrays' names in slot
    // order, then (for an object with a sample) the sample array's rate. A word of the other kind
    // leaves its slot or the rate as it was.
    static void* make(t_symbol*, int argc, t_atom* argv) {
        Object* x = reinterpret_cast<Object*>(pd_new(cls));
        for (ArraySlot& slot : x->slots) slot = ArraySlot{nullptr, BufferView{}, nullptr};
        x->inletValue = 0;
        x->engine = nullptr;
        x->scratch = nullptr;
        x->scratchFrames = 0;
        x->sampleArrayRate = 0.0;
        x->onsetOutlet = false;
        x->redraw = nullptr;
        x->redrawDue = false;
        try {
            x->engine = new Voice(static_cast<double>(sys_getsr()));
        } catch (const std::bad_alloc&) {
            pd_free(&x->header.ob_pd);
            return nullptr;
        }
        for (; argc > 0 && argv[0].a_type == A_SYMBOL && argv[0].a_w.w_symbol->s_name[0] == '-'; --argc, ++argv) {
            if (std::strcmp(argv[0].a_w.w_symbol->s_name, kOnsetFlag) == 0) {
                x->onsetOutlet = true;
            } else {
                pd_error(x, "%s: %s", info.messages->className, kFlagError);
            }
        }
        outlet_new(&x->header, &s_signal);
        outlet_new(&x->header, &s_signal);
        x->infoOutlet = outlet_new(&x->header, &s_float);
        if (x->onsetOutlet) outlet_new(&x->header, &s_signal);
        if (info.record != nullptr) x->redraw = clock_new(x, reinterpret_cast<t_method>(redrawSample));
        bindPositional(x, argc, argv);
        if (info.sampleRateMessage && argc > Slots && argv[Slots].a_type == A_FLOAT) {
            setSampleRate(x, argv[Slots].a_w.w_float);
        }
        return x;
    }

    static void destroy(Object* x) {
        if (x->redraw != nullptr) clock_free(x->redraw);
        delete x->engine;
        delete[] x->scratch;
    }

    // The recorded sample array shown as it now is, if it still exists.
    static void redrawSample(Object* x) {
        x->redrawDue = false;
        if (x->slots[0].name == nullptr) return;
        auto* array = reinterpret_cast<t_garray*>(pd_findbyclass(x->slots[0].name, garray_class));
        if (array != nullptr) garray_redraw(array);
    }

    // ---- arrays ------------------------------------------------------------------------------

    static double arrayRate(const Object* x, int slot) {
        return slot == 0 && x->sampleArrayRate > 0.0 ? x->sampleArrayRate : static_cast<double>(sys_getsr());
    }

    // Looks the slot's array up by its name; silent when none exists, as a name bound before its
    // array is made resolves once the array appears.
    static void resolve(Object* x, int slot) {
        ArraySlot& s = x->slots[slot];
        s.view = BufferView{};
        s.words = nullptr;
        if (s.name == nullptr || *s.name->s_name == '\0') return;
        auto* array = reinterpret_cast<t_garray*>(pd_findbyclass(s.name, garray_class));
        if (array == nullptr) return;
        int points = 0;
        t_word* words = nullptr;
        if (!garray_getfloatwords(array, &points, &words)) {
            pd_error(x, "%s: %s: bad template", info.messages->className, s.name->s_name);
            return;
        }
        garray_usedindsp(array);  // a resize rebuilds the chain, and so looks the array up again
        s.words = words;
        s.view.samples = &words[0].w_float;
        s.view.frameCount = points;
        s.view.channelCount = 1;
        s.view.stride = static_cast<int32_t>(sizeof(t_word) / sizeof(t_float));
        s.view.bufferRate = arrayRate(x, slot);
    }

    static void bind(Object* x, int slot, t_symbol* name) {
        x->slots[slot].name = name;
        resolve(x, slot);
    }

    static void bindPositional(Object* x, int argc, t_atom* argv) {
        for (int i = 0; i < Slots && i < argc; ++i) {
            if (argv[i].a_type == A_SYMBOL) bind(x, i, argv[i].a_w.w_symbol);
        }
    }

    static void setSampleRate(Object* x, t_floatarg rate) {
        x->sampleArrayRate = rate > 0.0f ? static_cast<double>(rate) : 0.0;
        x->slots[0].view.bufferRate = arrayRate(x, 0);
    }

    // ---- DSP ---------------------------------------------------------------------------------

    static constexpr size_t kScratchVectors = 4;

    static void dsp(Object* x, t_signal** sp) {
        const int frames = sp[0]->s_n;
        if (frames > x->scratchFrames) {
            double* more = new (std::nothrow) double[kScratchVectors * static_cast<size_t>(frames)];
            if (more == nullptr) {
                pd_error(x, "%s: out of memory", info.messages->className);
                return;
            }
            delete[] x->scratch;
            x->scratch = more;
            x->scratchFrames = frames;
        }
        x->engine->setSampleRate(static_cast<double>(sp[0]->s_sr));
        for (int i = 0; i < Slots; ++i) resolve(x, i);
        // signals: the input, the left and right outputs, then the onsets where there is an outlet
        dsp_add(perform, 6, x, sp[0]->s_vec, sp[1]->s_vec, sp[2]->s_vec, x->onsetOutlet ? sp[3]->s_vec : nullptr,
                static_cast<t_int>(frames));
    }

    // Renders into doubles as the Max objects do and hands Pd the nearest floats. Nothing is
    // rendered (and no grain advances) unless every slot holds an array with at least one point.
    // The input is taken as doubles before anything is written: Pd may hand an output the
    // input's own vector.
    static t_int* perform(t_int* w) {
        Object* x = reinterpret_cast<Object*>(w[1]);
        const t_sample* in = reinterpret_cast<const t_sample*>(w[2]);
        t_sample* outLeft = reinterpret_cast<t_sample*>(w[3]);
        t_sample* outRight = reinterpret_cast<t_sample*>(w[4]);
        t_sample* outOnsets = reinterpret_cast<t_sample*>(w[5]);
        const int frames = static_cast<int>(w[6]);
        double* left = x->scratch;
        double* right = x->scratch + frames;
        double* input = x->scratch + 2 * frames;
        double* onsets = x->scratch + 3 * frames;
        for (int k = 0; k < frames; ++k) input[k] = static_cast<double>(in[k]);
        std::memset(left, 0, 2 * static_cast<size_t>(frames) * sizeof(double));
        if (outOnsets != nullptr) std::memset(onsets, 0, static_cast<size_t>(frames) * sizeof(double));
        bool usable = true;
        for (const ArraySlot& slot : x->slots) usable = usable && slot.view.usable();
        if (usable) {
            info.setViews(*x->engine, x->slots);
            x->engine->setSignals(input, outOnsets != nullptr ? onsets : nullptr);
            // the input is written before any grain of the vector reads
            if (info.record != nullptr && info.record(*x->engine, x->slots, input, frames) && !x->redrawDue) {
                x->redrawDue = true;
                clock_delay(x->redraw, kRedrawMilliseconds);
            }
            x->engine->process(left, right, frames);
        }
        for (int k = 0; k < frames; ++k) {
            outLeft[k] = static_cast<t_sample>(left[k]);
            outRight[k] = static_cast<t_sample>(right[k]);
        }
        if (outOnsets != nullptr) {
            for (int k = 0; k < frames; ++k) outOnsets[k] = static_cast<t_sample>(onsets[k]);
        }
        return w + 7;
    }
    // how long after a vector is recorded its array is redrawn (at most this often)
    static constexpr double kRedrawMilliseconds = 250.0;

    // ---- one method per row -------------------------------------------------------------------

    static constexpr size_t kMaxRows = 64;
    static const Message& row(size_t i) { return info.messages->rows[i]; }

    // Posts the row's error text when the value is refused.
    template <size_t I>
    static void onNumber(Object* x, t_floatarg v) {
        if (placeOf(row(I), static_cast<double>(v)) == Beyond::Refused) {
            pd_error(x, "%s", row(I).error);
            return;
        }
        row(I).number(*x->engine, static_cast<double>(v));
    }
    // Pd has no integers: a fraction is truncated toward zero, as Max hands a float to an integer
    // method, and the row's error text is posted when the value is refused.
    template <size_t I>
    static void onInt(Object* x, t_floatarg v) {
        if (!sendIntFromNumber(row(I), *x->engine, static_cast<double>(v))) pd_error(x, "%s", row(I).error);
    }
    template <size_t I>
    static void onName(Object* x, t_symbol* name) {
        bind(x, row(I).slot, name);
    }
    template <size_t I>
    static void onNone(Object* x) {
        const Message& m = row(I);
        if (m.report != nullptr) {
            outlet_float(x->infoOutlet, static_cast<t_float>(m.report(*x->engine)));
        } else if (m.listReport != nullptr) {
            int64_t values[kMaxReportValues];
            const int32_t count = m.listReport(*x->engine, values);
            t_atom list[kMaxReportValues];
            for (int32_t k = 0; k < count; ++k) SETFLOAT(&list[k], static_cast<t_float>(values[k]));
            outlet_list(x->infoOutlet, &s_list, count, list);
        } else {
            m.action(*x->engine);
        }
    }
    static void onNames(Object* x, t_symbol*, int argc, t_atom* argv) { bindPositional(x, argc, argv); }
    // Numbers only, at most kMaxListLength of them; a list the row refuses posts its error text.
    static constexpr int kMaxListLength = 64;
    template <size_t I>
    static void onNumbers(Object* x, t_symbol*, int argc, t_atom* argv) {
        double values[kMaxListLength];
        bool ok = argc >= 0 && argc <= kMaxListLength;
        for (int i = 0; ok && i < argc; ++i) {
            ok = argv[i].a_type == A_FLOAT;
            if (ok) values[i] = static_cast<double>(argv[i].a_w.w_float);
        }
        if (!ok || !sendNumbers(row(I), *x->engine, values, argc)) pd_error(x, "%s", row(I).error);
    }

    template <size_t... I>
    static void registerRow(const Message& m, size_t i, std::index_sequence<I...>) {
        static const t_method numbers[] = {reinterpret_cast<t_method>(onNumber<I>)...};
        static const t_method ints[] = {reinterpret_cast<t_method>(onInt<I>)...};
        static const t_method names[] = {reinterpret_cast<t_method>(onName<I>)...};
        static const t_method nones[] = {reinterpret_cast<t_method>(onNone<I>)...};
        static const t_method lists[] = {reinterpret_cast<t_method>(onNumbers<I>)...};
        t_symbol* selector = gensym(m.selector);
        switch (m.arg) {
            case ArgKind::Number:
                class_addmethod(cls, numbers[i], selector, A_FLOAT, 0);
                break;
            case ArgKind::Int:
                class_addmethod(cls, ints[i], selector, A_FLOAT, 0);
                break;
            case ArgKind::Name:
                class_addmethod(cls, names[i], selector, A_SYMBOL, 0);
                break;
            case ArgKind::Names:
                class_addmethod(cls, reinterpret_cast<t_method>(onNames), selector, A_GIMME, 0);
                break;
            case ArgKind::Numbers:
                class_addmethod(cls, lists[i], selector, A_GIMME, 0);
                break;
            case ArgKind::None:
                class_addmethod(cls, nones[i], selector, A_NULL);
                break;
        }
    }
    static void registerRow(const Message& m, size_t i) { registerRow(m, i, std::make_index_sequence<kMaxRows>{}); }

    static inline t_class* cls = nullptr;
    static inline ClassInfo info{};
};

}  // namespace zon
