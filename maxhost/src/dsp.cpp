// The signal chain: dsp64 calls at build time, perform routines with host-owned signal vectors
// at run time, and the sample rate the objects read.
#include "state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

namespace maxhost {
namespace detail {

// The chain held for a change (with the host lock held first); the audio threads let it in
// between vectors.
class ChainChange {
public:
    ChainChange() : s(state()) {
        s.chainWriters.fetch_add(1);
        s.chainMutex.lock();
    }
    ~ChainChange() {
        s.chainMutex.unlock();
        s.chainWriters.fetch_sub(1);
    }
    ChainChange(const ChainChange&) = delete;
    ChainChange& operator=(const ChainChange&) = delete;

private:
    State& s;
};
using ChainRun = std::shared_lock<std::shared_mutex>;

void dropFromChain(Instance* inst) {
    State& s = state();
    ChainChange change;
    s.chain.erase(
        std::remove_if(s.chain.begin(), s.chain.end(), [inst](const ChainEntry& e) { return e.instance == inst; }),
        s.chain.end());
    inst->io.reset();
}

uint64_t oldestVectorInProgress() {
    State& s = state();
    uint64_t oldest = std::numeric_limits<uint64_t>::max();
    for (const auto& slot : s.running) {
        const uint64_t v = slot.load();
        if (v != 0) oldest = std::min(oldest, v - 1);
    }
    return oldest;
}

namespace {

// A chain being built by this thread's buildChain: the routines the dsp64 calls add, with the
// vectors of each instance, installed as the chain once every object has had its call.
struct Build {
    struct Entry {
        t_object* object;
        uint64_t serial;  // the instance's, to tell it from a later one at the same address
        t_perfroutine64 routine;
        long flags;
        void* userparam;
    };
    long vectorSize;
    std::vector<Entry> entries;
    std::map<uint64_t, std::unique_ptr<SignalIO>> io;  // by instance serial
};
thread_local Build* building = nullptr;

// Adds a perform routine for an object while the chain is being built ("dsp_add64").
void addPerform(t_object* x, t_perfroutine64 routine, long flags, void* userparam) {
    Instance* inst = findInstance(x);
    if (!building) {
        hostError(x, "dsp_add64 outside of a dsp64 call");
        return;
    }
    if (!inst || !routine) {
        hostError(x, "dsp_add64 with an unknown object or a null routine");
        return;
    }
    std::unique_ptr<SignalIO>& io = building->io[inst->serial];
    if (!io) {
        // The vectors are made here, at build time, so that running the chain never allocates.
        io = std::make_unique<SignalIO>();
        const size_t length = static_cast<size_t>(building->vectorSize);
        io->inputs.assign(static_cast<size_t>(std::max(inst->signalInlets, 0L)), std::vector<double>(length));
        io->outputs.assign(static_cast<size_t>(inst->signalOutletCount()), std::vector<double>(length));
        for (auto& v : io->inputs) io->inPointers.push_back(v.data());
        for (auto& v : io->outputs) io->outPointers.push_back(v.data());
        // Max computes signals in place unless the object asks it not to: an outlet's vector may
        // be an inlet's, so that writing an output overwrites the input. Here the leftmost outlet
        // gets the leftmost inlet's vector, the sharing an object meets most often.
        // (An object with signal inlets has called z_dsp_setup: it starts with a t_pxobject.)
        if (!io->inPointers.empty() && !io->outPointers.empty() &&
            (reinterpret_cast<const t_pxobject*>(x)->z_misc & Z_NO_INPLACE) == 0) {
            io->outPointers[0] = io->inPointers[0];
        }
    }
    building->entries.push_back(Build::Entry{x, inst->serial, routine, flags, userparam});
}

// Installs a finished build as the chain, leaving out the instances freed or being freed since
// their dsp64 call. Host lock held.
void install(Build& build) {
    State& s = state();
    ChainChange change;
    s.chain.clear();
    std::vector<Instance*> order;
    for (const Build::Entry& e : build.entries) {
        Instance* inst = findInstance(e.object);
        if (!inst || inst->serial != e.serial || inst->freeing) continue;
        if (!inst->io) inst->io = std::move(build.io[e.serial]);
        size_t position = std::find(order.begin(), order.end(), inst) - order.begin();
        if (position == order.size()) order.push_back(inst);
        s.chain.push_back(ChainEntry{inst, e.routine, e.flags, e.userparam, position});
    }
    s.chainVectorSize = build.vectorSize;
}

}  // namespace

void* chainMethod(const t_symbol* selector, void* const* words) {
    State& s = state();
    if (std::strcmp(selector->s_name, "dsp_add64") != 0) return nullptr;
    // dsp_add64: the object, its perform routine, flags, a user parameter; each one word.
    auto* x = static_cast<t_object*>(words[0]);
    auto routine = reinterpret_cast<t_perfroutine64>(reinterpret_cast<void (*)()>(words[1]));
    const long flags = static_cast<long>(reinterpret_cast<t_ptr_int>(words[2]));
    void* userparam = words[3];
    Lock lock(s.mutex);
    addPerform(x, routine, flags, userparam);
    return nullptr;
}

}  // namespace detail
}  // namespace maxhost

using namespace maxhost;
using namespace maxhost::detail;

extern "C" {

void class_dspinit(t_class* c) {
    if (c) c->dsp = true;
}

void z_dsp_setup(t_pxobject* x, long nsignals) {
    if (!x) return;
    State& s = state();
    Lock lock(s.mutex);
    x->z_in = nsignals;
    if (Instance* inst = findInstance(&x->z_ob)) inst->signalInlets = std::max(nsignals, 0L);
}

void z_dsp_free(t_pxobject* x) {
    if (!x) return;
    State& s = state();
    Lock lock(s.mutex);
    if (Instance* inst = findInstance(&x->z_ob)) dropFromChain(inst);
}

float sys_getsr(void) { return static_cast<float>(state().systemSampleRate.load()); }

void* object_method_imp(void* x, void* sym, void* p1, void* p2, void* p3, void* p4, void* p5, void* p6, void* p7,
                        void* p8) {
    auto* selector = static_cast<t_symbol*>(sym);
    if (!x || !selector) return nullptr;
    State& s = state();
    auto* object = static_cast<t_object*>(x);
    if (object == &s.chainObject) {
        void* const words[] = {p1, p2, p3, p4, p5, p6, p7, p8};
        return chainMethod(selector, words);
    }
    if (BufferObject* buffer = asBuffer(object)) return bufferMethod(buffer, selector);
    return nullptr;
}

}  // extern "C"

namespace maxhost {

void setSystemSampleRate(double rate) { state().systemSampleRate = rate; }

void clearChain() {
    State& s = state();
    Lock lock(s.mutex);
    ChainChange change;
    s.chain.clear();
    for (auto& inst : s.instances) inst->io.reset();
    s.chainVectorSize = 0;
}

void buildChain(double sampleRate, long vectorSize) {
    State& s = state();
    std::lock_guard<std::mutex> oneBuild(s.buildMutex);
    // The chain is empty while it is rebuilt: the audio threads run silent vectors meanwhile.
    clearChain();
    if (vectorSize < 1) {
        hostError(nullptr, "buildChain: the vector size must be at least 1");
        return;
    }
    // The dsp64 calls are made without the host lock, as every call into an object: other
    // threads may send the objects messages meanwhile, and make or free objects. Walk a snapshot
    // and skip the dead.
    std::vector<t_object*> order;
    {
        Lock lock(s.mutex);
        for (auto& inst : s.instances) order.push_back(inst->object);
    }
    Build build{vectorSize, {}, {}};
    building = &build;
    for (t_object* x : order) {
        ObjectCall call(x);
        Instance* inst = call.instance();
        if (!inst || !inst->cls->dsp) continue;
        const MethodEntry* m = call.method("dsp64");
        if (!m) {
            hostError(x, inst->cls->name + ": signal class without a dsp64 method");
            continue;
        }
        // No patch cords here: every signal inlet is unconnected.
        std::vector<short> count(static_cast<size_t>(std::max(inst->signalInlets, 1L)), 0);
        {
            Lock lock(s.mutex);
            s.dsp64Calls.push_back(Dsp64Call{x, sampleRate, vectorSize});
        }
        using Dsp64Fn = void (*)(void*, t_object*, short*, double, long, long);
        reinterpret_cast<Dsp64Fn>(reinterpret_cast<void (*)()>(m->fn))(x, &s.chainObject, count.data(), sampleRate,
                                                                       vectorSize, 0);
    }
    building = nullptr;
    Lock lock(s.mutex);
    install(build);
}

namespace {

// Reports a frame count the chain cannot run; called with the chain lock released, since the
// console is control-side state.
bool framesFit(const char* call, long frames, long vectorSize) {
    if (frames >= 1 && frames <= vectorSize) return true;
    hostError(nullptr, std::string(call) + ": " + std::to_string(frames) + " frames with a chain of vector size " +
                           std::to_string(vectorSize));
    return false;
}

// Calls one routine with the instance's silent inputs (zeroed first, in case a routine wrote
// into them) and the given outputs, then shows the outputs to the observer, if any.
void perform(const ChainEntry& e, double** outs, long numouts, long frames) {
    State& s = state();
    SignalIO& io = *e.instance->io;
    const size_t bytes = static_cast<size_t>(s.chainVectorSize) * sizeof(double);
    for (double* in : io.inPointers) std::memset(in, 0, bytes);
    if (e.instance->input && !io.inPointers.empty()) e.instance->input(io.inPointers[0], frames);
    inPerform = true;
    e.routine(e.instance->object, &s.chainObject, io.inPointers.data(), static_cast<long>(io.inPointers.size()), outs,
              numouts, frames, e.flags, e.userparam);
    inPerform = false;
    if (s.performObserver) s.performObserver(e.instance->object, outs, numouts, frames);
}

// A vector in progress on this thread, from its start to its end: recorded in the thread's
// runner slot, so that a deleted buffer is kept while the vector may still claim it.
class VectorInProgress {
public:
    VectorInProgress() : s(state()), slot(s.running[runnerSlot()]) {
        // A lower bound of this vector's number first, then the number: a deletion that reads the
        // slot before it is set counted its vectors before this one began.
        slot.store(s.vectorsStarted.load() + 1);
        s.vectorsStarted.fetch_add(1);
    }
    ~VectorInProgress() {
        if (locksHeldHere > 0) ++s.lockViolations;
        s.vectorsFinished.fetch_add(1);
        slot.store(0);
    }
    VectorInProgress(const VectorInProgress&) = delete;
    VectorInProgress& operator=(const VectorInProgress&) = delete;

private:
    // The slot this thread took the first time it ran a vector, given back when it ends.
    static int runnerSlot() {
        struct Taken {
            int index = -1;
            ~Taken() {
                if (index >= 0) state().runnerTaken[index].store(false);
            }
        };
        thread_local Taken taken;
        if (taken.index < 0) {
            State& st = state();
            for (int k = 0; k < State::kRunners && taken.index < 0; ++k) {
                bool expected = false;
                if (st.runnerTaken[k].compare_exchange_strong(expected, true)) taken.index = k;
            }
            if (taken.index < 0) std::abort();  // more threads running the chain than slots
        }
        return taken.index;
    }

    State& s;
    std::atomic<uint64_t>& slot;
};

// One vector of the chain, or of the part of it that audio thread `group` of `groups` runs (the
// instances whose position in the chain leaves that remainder), with the chain held; `clip` shortens `frames`
// to the chain's vector size. False (nothing run) if the frame count does not fit; *vectorSize
// tells the size.
bool runChain(long frames, bool clip, long* vectorSize, size_t group = 0, size_t groups = 1) {
    State& s = state();
    ChainRun chainRun(s.chainMutex);
    *vectorSize = s.chainVectorSize;
    if (clip) frames = std::min(frames, s.chainVectorSize);
    if (frames < 1 || frames > s.chainVectorSize) return false;
    VectorInProgress vector;
    const size_t bytes = static_cast<size_t>(s.chainVectorSize) * sizeof(double);
    auto ours = [&](const ChainEntry& e) { return e.position % groups == group; };
    for (const ChainEntry& e : s.chain)
        if (ours(e))
            for (double* out : e.instance->io->outPointers) std::memset(out, 0, bytes);
    for (const ChainEntry& e : s.chain) {
        if (!ours(e)) continue;
        SignalIO& io = *e.instance->io;
        perform(e, io.outPointers.data(), static_cast<long>(io.outPointers.size()), frames);
    }
    return true;
}

struct AudioThreads {
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};
};

AudioThreads& audioThreads() {
    static AudioThreads* const t = new AudioThreads;
    return *t;
}

}  // namespace

void runVector(long frames) {
    long vectorSize = 0;
    if (!runChain(frames, false, &vectorSize)) framesFit("runVector", frames, vectorSize);
}

bool performWith(t_object* x, double** outs, long numouts, long frames) {
    State& s = state();
    long vectorSize = 0;
    {
        Lock lock(s.mutex);
        ChainRun chainRun(s.chainMutex);
        Instance* inst = findInstance(x);
        if (!inst || !inst->io || numouts < 0) return false;
        vectorSize = s.chainVectorSize;
        if (frames >= 1 && frames <= vectorSize) {
            VectorInProgress vector;
            for (const ChainEntry& e : s.chain)
                if (e.instance == inst) perform(e, outs, numouts, frames);
            return true;
        }
    }
    return framesFit("performWith", frames, vectorSize);
}

bool setSignalInput(t_object* x, std::function<void(double*, long)> fill) {
    State& s = state();
    Lock lock(s.mutex);
    ChainChange change;
    Instance* inst = findInstance(x);
    if (!inst) return false;
    inst->input = std::move(fill);
    return true;
}

bool startAudioThread(long frames, int threads) {
    State& s = state();
    AudioThreads& t = audioThreads();
    if (threads < 1 || s.audioThreadRunning.exchange(true)) return false;
    t.stop = false;
    const auto groups = static_cast<size_t>(threads);
    for (size_t group = 0; group < groups; ++group) {
        t.threads.emplace_back([frames, group, groups, &s, &t] {
            while (!t.stop.load()) {
                long vectorSize = 0;
                // a change of the chain waiting goes first; with none, no chain yet
                if (s.chainWriters.load() > 0 || !runChain(frames, true, &vectorSize, group, groups)) {
                    std::this_thread::yield();
                    continue;
                }
                std::this_thread::yield();  // let the control side in between vectors
            }
        });
    }
    return true;
}

void stopAudioThread() {
    State& s = state();
    AudioThreads& t = audioThreads();
    if (!s.audioThreadRunning.load()) return;
    t.stop = true;
    for (std::thread& thread : t.threads) thread.join();
    t.threads.clear();
    s.audioThreadRunning = false;
}

bool audioThreadRunning() { return state().audioThreadRunning.load(); }

uint64_t vectorsRun() { return state().vectorsFinished.load(); }

void waitForVectors(uint64_t count) {
    State& s = state();
    const uint64_t target = s.vectorsFinished.load() + count;
    while (s.vectorsFinished.load() < target && s.audioThreadRunning.load()) std::this_thread::yield();
}

void setPerformObserver(std::function<void(t_object*, double* const*, long, long)> observer) {
    State& s = state();
    ChainChange change;
    s.performObserver = std::move(observer);
}

const double* signalOutput(t_object* x, int outlet) {
    State& s = state();
    Lock lock(s.mutex);
    Instance* inst = findInstance(x);
    if (!inst || !inst->io || outlet < 0 || static_cast<size_t>(outlet) >= inst->io->outPointers.size()) return nullptr;
    return inst->io->outPointers[static_cast<size_t>(outlet)];
}

std::vector<t_object*> chainObjects() {
    State& s = state();
    Lock lock(s.mutex);
    std::vector<t_object*> objects;
    for (const ChainEntry& e : s.chain)
        if (std::find(objects.begin(), objects.end(), e.instance->object) == objects.end())
            objects.push_back(e.instance->object);
    return objects;
}

const std::vector<Dsp64Call>& dsp64Calls() { return state().dsp64Calls; }

int performCount(t_object* x) {
    State& s = state();
    Lock lock(s.mutex);
    return static_cast<int>(
        std::count_if(s.chain.begin(), s.chain.end(), [x](const ChainEntry& e) { return e.instance->object == x; }));
}

}  // namespace maxhost
