// Symbols, classes, instances, outlets, the console and atoms: the parts of Max that every
// object relies on, and the host's records of them.
#include "ext_critical.h"
#include "state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace maxhost {
namespace detail {

thread_local bool inPerform = false;
thread_local long locksHeldHere = 0;

namespace {
// The objects object_alloc made on this thread while newInstance is calling a new method.
thread_local std::vector<t_object*>* allocatedHere = nullptr;
// What outlet_int sent on this thread, for takeThreadOutletEvents.
thread_local std::vector<OutletEvent> outletEventsHere;
// How many freed objects' memory is kept before it goes back to the heap.
constexpr size_t kFreedKept = 256;
}  // namespace

State::State() {
    bufferClass.name = "buffer~";
    referenceClass.name = "buffer_ref";
    chainClass.name = "dspchain";
    setClass(&chainObject, &chainClass);
}

State& state() {
    static State* const s = new State;
    return *s;
}

std::string formatv(const char* fmt, va_list args) {
    if (!fmt) return std::string();
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), fmt, args);
    text.resize(static_cast<size_t>(n));
    return text;
}

void addConsoleLine(ConsoleLine::Kind kind, t_object* object, std::string text) {
    std::function<void(const ConsoleLine&)> sink;
    ConsoleLine line{kind, object, std::move(text)};
    {
        State& s = state();
        Lock lock(s.mutex);
        s.console.push_back(line);
        sink = s.consoleSink;
    }
    if (sink) sink(line);
}

void hostError(t_object* object, const std::string& text) { addConsoleLine(ConsoleLine::HostError, object, text); }

void checkControlSide(const char* call) {
    if (!inPerform) return;
    // Leave the flag off while recording, so that the record itself is not reported again.
    inPerform = false;
    hostError(nullptr, std::string(call) + " called from a perform routine (audio thread)");
    inPerform = true;
}

Instance* findInstance(const t_object* x) {
    State& s = state();
    auto it = s.byObject.find(x);
    return it == s.byObject.end() ? nullptr : it->second;
}

ObjectCall::ObjectCall(const t_object* x) {
    State& s = state();
    Lock lock(s.mutex);
    Instance* found = findInstance(x);
    if (!found || !found->constructed || found->freeing) return;
    inst = found;
    ++inst->calls;
}

ObjectCall::~ObjectCall() {
    if (!inst) return;
    State& s = state();
    Lock lock(s.mutex);
    if (--inst->calls == 0) s.callsEnded.notify_all();
}

const MethodEntry* ObjectCall::method(const char* selector) const {
    // A class's methods are registered when its module loads, before any instance exists.
    return inst ? inst->cls->find(gensym(selector)) : nullptr;
}

namespace {

// Frees an instance's memory and every record the host keeps for it.
void releaseInstance(Instance* inst) {
    State& s = state();
    t_object* x = inst->object;
    dropFromChain(inst);
    // References the object did not free itself: a leak in Max, reported and released here.
    long leaked = 0;
    for (size_t i = s.references.size(); i-- > 0;) {
        BufferReference* ref = s.references[i].get();
        if (ref->owner == x) {
            freeReference(ref, false);
            ++leaked;
        }
    }
    if (leaked > 0)
        hostError(x, inst->cls->name + ": freed while holding " + std::to_string(leaked) +
                         " buffer reference(s) it did not free");
    for (const auto& o : inst->outlets) s.liveOutlets.erase(o.get());
    s.byObject.erase(x);
    for (auto it = s.instances.begin(); it != s.instances.end(); ++it) {
        if (it->get() == inst) {
            s.instances.erase(it);
            break;
        }
    }
    s.freedObjects.push_back(x);
    if (s.freedObjects.size() > kFreedKept) {
        std::free(s.freedObjects.front());
        s.freedObjects.pop_front();
    }
}

void* newOutlet(void* x, const char* type, bool signal) {
    checkControlSide("outlet_new");
    State& s = state();
    Lock lock(s.mutex);
    Instance* inst = findInstance(static_cast<t_object*>(x));
    if (!inst) {
        hostError(nullptr, std::string("outlet_new: not an object made by object_alloc"));
        return nullptr;
    }
    auto outlet = std::make_unique<Outlet>(Outlet{inst, type ? type : "anything", signal});
    Outlet* raw = outlet.get();
    // Each new outlet goes to the left of those made before it.
    inst->outlets.insert(inst->outlets.begin(), std::move(outlet));
    s.liveOutlets.insert(raw);
    return raw;
}

}  // namespace
}  // namespace detail
}  // namespace maxhost

using namespace maxhost;
using namespace maxhost::detail;

// ---- Max API ---------------------------------------------------------------------------------

extern "C" {

t_symbol* gensym(const char* text) {
    checkControlSide("gensym");
    State& s = state();
    Lock lock(s.mutex);
    auto [it, inserted] = s.symbols.try_emplace(text ? text : "");
    // Max hands out names as char *, never to be written: the key stays as it is.
    if (inserted) it->second = t_symbol{const_cast<char*>(it->first.c_str()), nullptr};
    return &it->second;
}

t_class* class_new(const char* name, method mnew, method mfree, long size, method /*mmenu*/, short type, ...) {
    State& s = state();
    Lock lock(s.mutex);
    auto c = std::make_unique<maxclass>();
    c->name = name ? name : "";
    c->mnew = mnew;
    c->mfree = mfree;
    c->size = size;
    // `type` is the first creation argument type; more may follow, up to a 0.
    if (type != 0) {
        c->newTypes.push_back(type);
        va_list args;
        va_start(args, type);
        for (int i = 0; i < 8; ++i) {
            const int t = va_arg(args, int);
            if (t == 0) break;
            c->newTypes.push_back(static_cast<short>(t));
        }
        va_end(args);
    }
    s.classes.push_back(std::move(c));
    return s.classes.back().get();
}

t_max_err class_addmethod(t_class* c, method m, const char* name, ...) {
    State& s = state();
    Lock lock(s.mutex);
    if (!c || !m || !name) {
        hostError(nullptr, "class_addmethod: null class, method or name");
        return MAX_ERR_GENERIC;
    }
    constexpr int kMaxTypes = 5;  // as many typed arguments as the host can call exactly
    std::vector<short> types;
    va_list args;
    va_start(args, name);
    bool terminated = false;
    for (int i = 0; i <= kMaxTypes; ++i) {
        const int t = va_arg(args, int);
        if (t == 0) {
            terminated = true;
            break;
        }
        types.push_back(static_cast<short>(t));
    }
    va_end(args);

    std::string problem;
    if (!terminated) problem = "more than " + std::to_string(kMaxTypes) + " argument types";
    for (size_t i = 0; i < types.size() && problem.empty(); ++i) {
        const short t = types[i];
        const bool alone = t == A_GIMME || t == A_CANT;
        if (alone && types.size() != 1)
            problem = "A_GIMME and A_CANT must be the only argument type";
        else if (!alone && t != A_LONG && t != A_FLOAT && t != A_SYM && t != A_DEFLONG && t != A_DEFFLOAT &&
                 t != A_DEFSYM)
            problem = "unsupported argument type " + std::to_string(t);
        else if (i > 0 && (types[i - 1] == A_DEFLONG || types[i - 1] == A_DEFFLOAT || types[i - 1] == A_DEFSYM) &&
                 (t == A_LONG || t == A_FLOAT || t == A_SYM))
            problem = "a required argument after an optional one";
    }
    if (!problem.empty()) {
        hostError(nullptr, c->name + ": class_addmethod \"" + name + "\": " + problem);
        return MAX_ERR_GENERIC;
    }
    t_symbol* selector = gensym(name);
    for (MethodEntry& existing : c->methods) {
        if (existing.name == selector) {  // a method added again replaces the first
            existing.fn = m;
            existing.types = std::move(types);
            return MAX_ERR_NONE;
        }
    }
    c->methods.push_back(MethodEntry{selector, m, std::move(types)});
    return MAX_ERR_NONE;
}

t_max_err class_register(t_symbol* name_space, t_class* c) {
    State& s = state();
    Lock lock(s.mutex);
    if (!c || !name_space) return MAX_ERR_GENERIC;
    if (name_space != CLASS_BOX) return MAX_ERR_NONE;  // only boxes are made by name
    auto it = s.boxClasses.find(c->name);
    if (it != s.boxClasses.end() && it->second != c) {
        hostError(nullptr, "class_register: a class named " + c->name + " is registered already");
        return MAX_ERR_GENERIC;
    }
    s.boxClasses[c->name] = c;
    c->boxRegistered = true;
    return MAX_ERR_NONE;
}

void* object_alloc(t_class* c) {
    checkControlSide("object_alloc");
    if (!c) return nullptr;
    State& s = state();
    Lock lock(s.mutex);
    const size_t size = std::max<size_t>(static_cast<size_t>(std::max(c->size, 0L)), sizeof(t_object));
    auto* x = static_cast<t_object*>(std::calloc(1, size));
    if (!x) return nullptr;
    auto inst = std::make_unique<Instance>();
    inst->object = x;
    inst->cls = c;
    inst->serial = s.nextSerial++;
    // made by a new method that newInstance is calling (else, as by any other object, at once)
    inst->constructed = allocatedHere == nullptr;
    if (allocatedHere) allocatedHere->push_back(x);
    setClass(x, c);
    s.byObject[x] = inst.get();
    s.refStats.erase(x);  // counts of an earlier owner at this address
    s.instances.push_back(std::move(inst));
    return x;
}

t_max_err object_free(void* p) {
    checkControlSide("object_free");
    if (!p) return MAX_ERR_GENERIC;
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    auto* x = static_cast<t_object*>(p);
    if (BufferReference* ref = findReference(x)) {
        freeReference(ref, true);
        return MAX_ERR_NONE;
    }
    Instance* inst = findInstance(x);
    if (!inst) {
        hostError(nullptr, "object_free: not a live object (freed twice, or a buffer~ the host owns)");
        return MAX_ERR_GENERIC;
    }
    if (inst->freeing) return MAX_ERR_NONE;  // freed again from its own free method, or elsewhere
    // Max frees an object only between the calls other threads make into it: new calls are
    // refused from here on, and the calls in progress end before its free method runs.
    inst->freeing = true;
    s.callsEnded.wait(lock, [inst] { return inst->calls == 0; });
    lock.unlock();
    if (inst->cls->mfree) reinterpret_cast<void (*)(void*)>(reinterpret_cast<void (*)()>(inst->cls->mfree))(x);
    lock.lock();
    releaseInstance(inst);
    return MAX_ERR_NONE;
}

void post(const char* fmt, ...) {
    checkControlSide("post");
    va_list args;
    va_start(args, fmt);
    std::string text = formatv(fmt, args);
    va_end(args);
    addConsoleLine(ConsoleLine::Post, nullptr, std::move(text));
}

void object_error(t_object* x, const char* fmt, ...) {
    checkControlSide("object_error");
    va_list args;
    va_start(args, fmt);
    std::string text = formatv(fmt, args);
    va_end(args);
    addConsoleLine(ConsoleLine::ObjectError, x, std::move(text));
}

// The global region is one lock for the process; an object's own is made by critical_new.
struct zon_critical_region {
    std::recursive_mutex mutex;
};

void critical_new(t_critical* x) {
    if (x) *x = new zon_critical_region;
}

void critical_enter(t_critical x) {
    checkControlSide("critical_enter");
    (x ? x->mutex : state().critical).lock();
}

void critical_exit(t_critical x) { (x ? x->mutex : state().critical).unlock(); }

void critical_free(t_critical x) { delete x; }

void* outlet_new(void* x, const char* type) {
    const bool signal = type && std::strcmp(type, "signal") == 0;
    return newOutlet(x, type, signal);
}

void* intout(void* x) { return newOutlet(x, "int", false); }

}  // extern "C"

namespace {

// Records a message sent out of an outlet that is not a signal outlet, and shows it to the sink.
void* sendOut(const char* call, void* outlet, t_atom_long n, maxhost::Atoms list) {
    checkControlSide(call);
    OutletEvent event{};
    std::function<void(const OutletEvent&)> sink;
    {
        State& s = state();
        Lock lock(s.mutex);
        auto* o = static_cast<const Outlet*>(outlet);
        if (!o || !s.liveOutlets.count(o)) {
            hostError(nullptr, std::string(call) + ": not a live outlet");
            return nullptr;
        }
        if (o->signal) {
            hostError(o->owner->object, o->owner->cls->name + ": " + call + " on a signal outlet");
            return nullptr;
        }
        if (!list.empty() && o->type != "anything") {
            // Max looks typed outlets' receivers up for their one message when the patch is made
            hostError(o->owner->object, o->owner->cls->name + ": " + call + " on an outlet typed " + o->type);
            return nullptr;
        }
        int index = 0;
        while (o->owner->outlets[static_cast<size_t>(index)].get() != o) ++index;
        event = OutletEvent{o->owner->object, index, n, std::move(list)};
        s.outletEvents.push_back(event);
        sink = s.outletSink;
    }
    outletEventsHere.push_back(event);
    if (sink) sink(event);
    return nullptr;
}

}  // namespace

extern "C" {

void* outlet_int(void* outlet, t_atom_long n) { return sendOut("outlet_int", outlet, n, {}); }

void* outlet_list(void* outlet, t_symbol*, short argc, t_atom* argv) {
    if (argc < 1 || argv == nullptr) {
        hostError(nullptr, "outlet_list: an empty list");
        return nullptr;
    }
    return sendOut("outlet_list", outlet, 0, maxhost::Atoms(argv, argv + argc));
}

long atom_gettype(const t_atom* a) { return a ? a->a_type : static_cast<long>(A_NOTHING); }

// The number an atom holds (an integer widened), 0 for anything else, as Max's does.
t_atom_float atom_getfloat(const t_atom* a) {
    if (a && a->a_type == A_FLOAT) return a->a_w.w_float;
    if (a && a->a_type == A_LONG) return static_cast<t_atom_float>(a->a_w.w_long);
    return 0.0;
}

t_symbol* atom_getsym(const t_atom* a) {
    if (a && a->a_type == A_SYM && a->a_w.w_sym) return a->a_w.w_sym;
    return gensym("");
}

}  // extern "C"

// ---- host side -------------------------------------------------------------------------------

namespace maxhost {

t_atom longAtom(t_atom_long v) {
    t_atom a{};
    a.a_type = A_LONG;
    a.a_w.w_long = v;
    return a;
}

t_atom floatAtom(double v) {
    t_atom a{};
    a.a_type = A_FLOAT;
    a.a_w.w_float = v;
    return a;
}

t_atom symAtom(const char* text) {
    t_atom a{};
    a.a_type = A_SYM;
    a.a_w.w_sym = gensym(text);
    return a;
}

bool classRegistered(const std::string& className) {
    State& s = state();
    Lock lock(s.mutex);
    return s.boxClasses.count(className) != 0;
}

t_object* newInstance(const std::string& className, const Atoms& args, std::string* error) {
    State& s = state();
    auto fail = [&](const std::string& text) -> t_object* {
        if (error) *error = text;
        return nullptr;
    };
    t_class* c = nullptr;
    {
        Lock lock(s.mutex);
        auto it = s.boxClasses.find(className);
        if (it == s.boxClasses.end()) return fail(className + ": no such object");
        c = it->second;
    }
    if (!c->mnew) return fail(className + ": class has no new method");
    if (c->newTypes.size() != 1 || c->newTypes[0] != A_GIMME)
        return fail(className + ": only A_GIMME creation arguments are supported");

    // The new method runs without the host lock, as any call into an object; what it allocates
    // answers no other call until it has returned.
    std::vector<t_object*> allocated;
    allocatedHere = &allocated;
    Atoms argv = args;
    using NewFn = void* (*)(t_symbol*, long, t_atom*);
    void* made = reinterpret_cast<NewFn>(reinterpret_cast<void (*)()>(c->mnew))(
        gensym(className.c_str()), static_cast<long>(argv.size()), argv.empty() ? nullptr : argv.data());
    allocatedHere = nullptr;

    Lock lock(s.mutex);
    if (!made) {
        // An instance allocated by the failed constructor and not freed by it would leak in Max.
        for (t_object* x : allocated) {
            Instance* orphan = findInstance(x);
            if (!orphan || orphan->freeing) continue;
            hostError(x, className + ": new returned null without freeing its object");
            releaseInstance(orphan);
        }
        return fail(className + ": could not create the object");
    }
    Instance* inst = findInstance(static_cast<t_object*>(made));
    if (!inst || inst->cls != c) return fail(className + ": new returned something object_alloc did not make");
    for (t_object* x : allocated)
        if (Instance* other = findInstance(x)) other->constructed = true;
    return inst->object;
}

void freeInstance(t_object* x) { object_free(x); }

void callAssist(t_object* x, long kind, long index, char* text) {
    ObjectCall call(x);
    const MethodEntry* m = call.method("assist");
    if (!m) return;
    using AssistFn = void (*)(void*, void*, long, long, char*);
    reinterpret_cast<AssistFn>(reinterpret_cast<void (*)()>(m->fn))(x, nullptr, kind, index, text);
}

t_max_err callNotify(t_object* x, t_symbol* s, t_symbol* msg, void* sender, void* data) {
    return notifyInstance(x, s, msg, sender, data);
}

namespace detail {
t_max_err notifyInstance(t_object* x, t_symbol* s, t_symbol* msg, void* sender, void* data) {
    ObjectCall call(x);
    const MethodEntry* m = call.method("notify");
    if (!m) return MAX_ERR_GENERIC;
    using NotifyFn = t_max_err (*)(void*, t_symbol*, t_symbol*, void*, void*);
    return reinterpret_cast<NotifyFn>(reinterpret_cast<void (*)()>(m->fn))(x, s, msg, sender, data);
}
}  // namespace detail

void callDblclick(t_object* x) {
    ObjectCall call(x);
    const MethodEntry* m = call.method("dblclick");
    if (!m) return;
    reinterpret_cast<void (*)(void*)>(reinterpret_cast<void (*)()>(m->fn))(x);
}

int outletCount(t_object* x) {
    State& s = state();
    Lock lock(s.mutex);
    Instance* inst = findInstance(x);
    return inst ? static_cast<int>(inst->outlets.size()) : 0;
}

std::string outletType(t_object* x, int index) {
    State& s = state();
    Lock lock(s.mutex);
    Instance* inst = findInstance(x);
    if (!inst || index < 0 || static_cast<size_t>(index) >= inst->outlets.size()) return std::string();
    return inst->outlets[static_cast<size_t>(index)]->type;
}

int signalInletCount(t_object* x) {
    State& s = state();
    Lock lock(s.mutex);
    Instance* inst = findInstance(x);
    return inst ? static_cast<int>(inst->signalInlets) : 0;
}

const std::vector<ConsoleLine>& console() { return state().console; }

void clearConsole() {
    State& s = state();
    Lock lock(s.mutex);
    s.console.clear();
}

std::vector<ConsoleLine> takeConsole() {
    State& s = state();
    Lock lock(s.mutex);
    std::vector<ConsoleLine> lines;
    lines.swap(s.console);
    return lines;
}

void setConsoleSink(std::function<void(const ConsoleLine&)> sink) {
    State& s = state();
    Lock lock(s.mutex);
    s.consoleSink = std::move(sink);
}

const std::vector<OutletEvent>& outletEvents() { return state().outletEvents; }

void clearOutletEvents() {
    State& s = state();
    Lock lock(s.mutex);
    s.outletEvents.clear();
}

std::vector<OutletEvent> takeThreadOutletEvents() {
    std::vector<OutletEvent> events;
    events.swap(outletEventsHere);
    return events;
}

void setOutletSink(std::function<void(const OutletEvent&)> sink) {
    State& s = state();
    Lock lock(s.mutex);
    s.outletSink = std::move(sink);
}

void reset() {
    stopAudioThread();
    setPerformObserver(nullptr);
    State& s = state();
    // Newest first, as a patcher closing frees its boxes; each free method runs without the host
    // lock, as every call into an object.
    for (;;) {
        t_object* x = nullptr;
        {
            Lock lock(s.mutex);
            if (s.instances.empty()) break;
            Instance* inst = s.instances.back().get();
            if (inst->freeing) {
                detail::releaseInstance(inst);
                continue;
            }
            x = inst->object;
        }
        object_free(x);
    }
    Lock lock(s.mutex);
    while (!s.references.empty()) freeReference(s.references.back().get(), false);
    dropAllBuffers();
    clearChain();
    s.dsp64Calls.clear();
    s.console.clear();
    s.outletEvents.clear();
    outletEventsHere.clear();
    s.refStats.clear();
    s.retiredBufferStats.clear();
    s.systemSampleRate = 44100.0;
    s.outstandingLocks = 0;
    s.lockViolations = 0;
    s.unbalancedUnlocks = 0;
}

}  // namespace maxhost
